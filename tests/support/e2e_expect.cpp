#include "tests/support/e2e_expect.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test_support {

void expect_run(const RunResult& result, const std::string& console, int status,
                const std::string& errors) {
  EXPECT_FALSE(result.timed_out) << describe(result);
  EXPECT_EQ(result.signal, 0) << describe(result);
  EXPECT_EQ(result.exit_status, status) << describe(result);
  EXPECT_EQ(escaped(result.console), escaped(console));
  EXPECT_EQ(escaped(result.errors), escaped(errors));
}

void expect_files(const std::string& folder, const std::vector<FileImage>& expected) {
  for (const FileImage& f : expected) {
    bool exists = false;
    const std::string bytes = read_file(folder, f.name, &exists);
    EXPECT_TRUE(exists) << f.name << " is missing";
    if (exists) {
      EXPECT_EQ(bytes.size(), f.bytes.size()) << "size of " << f.name;
      EXPECT_TRUE(bytes == f.bytes) << "bytes of " << f.name << ":\n"
                                    << escaped(bytes) << "\nexpected:\n"
                                    << escaped(f.bytes);
    }
  }
}

void expect_file_names(const std::string& folder, std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  EXPECT_EQ(list_files(folder), names);
}

}  // namespace test_support

namespace test_support {

void run_case(const E2eCase& row) {
  SCOPED_TRACE(row.title);
  ScratchFolder folder;
  place_files(folder.path, row.files_in);
  const RunResult result = run_program(folder.path, row.typed);
  expect_run(result, row.console, row.status, row.errors);
  expect_files(folder.path, row.files_out);
  expect_file_names(folder.path, row.names);
}

}  // namespace test_support
