// The console wording of each result code.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "sort/sort_engine.h"

namespace {

struct MessageRow {
  std::int16_t code;
  const char* text;  // the whole console output, line ends included
};

const MessageRow kMessages[] = {
    {0, "\r\nSort Completed\r\n"},
    {3, "\r\nSort Error: Insufficient Memory\r\n"},
    {8, "\r\nSort Error: Illegal item length\r\n"},
    {9, "\r\nSort Error: can only sort 32767 records\r\n"},
    {10, "\r\nSort Error: Disk Full or I/O error\r\n"},
    {11, "\r\nSort Error: Disk Error during Read\r\n"},
    {12, "\r\nSort Error: Invalid Path Name or Directory Full\r\n"},
    {1, "\r\n"},
    {-1, "\r\n"},
    {13, "\r\n"},
};

TEST(SortMessages, EachCodeHasItsLine) {
  for (const MessageRow& row : kMessages) {
    SCOPED_TRACE(row.code);
    platform::console_flush();
    testing::internal::CaptureStdout();
    report_sort_result(row.code);
    platform::console_flush();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), row.text);
  }
}

}  // namespace
