// CSV and TSV read back as dump writes them and as other tools do: quoted
// fields holding separators, line feeds, CRs, NULs and doubled quotes;
// blanks around fields trimmed, blank lines passed over but counted; a
// byte order mark; the line a row begins on; an unclosed quote; and the
// bounds on a row, which end the run.
#include "navtool/formats/csv_in.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navtool/formats/csv_out.h"
#include "navtool/formats/text_lines.h"
#include "tests/support/run_program.h"

namespace navtool {
namespace {

using test_support::ScratchFolder;
using test_support::write_file;

using Rows = std::vector<std::vector<std::string>>;

// The rows of text read with separator, each with the line it begins on.
struct Read {
  Rows rows;
  std::vector<std::uint32_t> lines;
  CsvRead last = CsvRead::end;
};

Read read_text(const std::string& text, char separator = ',') {
  ScratchFolder folder;
  write_file(folder.path, "in.csv", text);
  open_csv(folder.path + "/in.csv", separator);
  Read read;
  std::span<const std::string_view> fields;
  while ((read.last = next_csv_row(fields)) == CsvRead::row) {
    read.rows.emplace_back(fields.begin(), fields.end());
    read.lines.push_back(csv_row_line());
  }
  if (read.last == CsvRead::not_closed) read.lines.push_back(csv_row_line());
  close_csv();
  return read;
}

TEST(CsvIn, SplitsRowsAsTheyAreWritten) {
  using namespace std::string_literals;
  const struct {
    std::string what;
    std::string text;
    char separator;
    Rows rows;
    std::vector<std::uint32_t> lines;
  } cases[] = {
      {"plain", "a,b,c\nd,e,f\n", ',', {{"a", "b", "c"}, {"d", "e", "f"}}, {1, 2}},
      {"empty fields", ",a,,\n", ',', {{"", "a", "", ""}}, {1}},
      {"CR LF and no LF at the end", "a,b\r\nc,d", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"blanks trimmed, kept inside quotes", " a\t, \" b \" ,c \n", ',', {{"a", " b ", "c"}}, {1}},
      {"quotes doubled", "\"say \"\"hi\"\"\",\"\"\"\"\n", ',', {{"say \"hi\"", "\""}}, {1}},
      {"a quote inside a field is its own", "ab\"c,d\n", ',', {{"ab\"c", "d"}}, {1}},
      {"separators, LF, CR LF inside quotes",
       "\"a,b\nc\r\nd\",e\nf,g\n",
       ',',
       {{"a,b\nc\r\nd", "e"}, {"f", "g"}},
       {1, 4}},
      {"NULs and other bytes",
       "a\0b,\"\0\"\n\x80\xff,\x14\n"s,
       ',',
       {{"a\0b"s, "\0"s}, {"\x80\xff", "\x14"}},
       {1, 2}},
      {"blank lines passed over but counted", "a\n\n \t\r\nb\n", ',', {{"a"}, {"b"}}, {1, 4}},
      {"a byte order mark",
       "\xEF\xBB\xBF"
       "a,b\n",
       ',',
       {{"a", "b"}},
       {1}},
      {"TSV keeps tabs as separators", "a\t b \t\"c\td\"\n", '\t', {{"a", "b", "c\td"}}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = read_text(c.text, c.separator);
    EXPECT_EQ(read.last, CsvRead::end);
    EXPECT_EQ(read.rows, c.rows);
    EXPECT_EQ(read.lines, c.lines);
  }
}

TEST(CsvIn, ReadsBackEveryByteCsvOutWrites) {
  for (const char separator : {',', '\t'}) {
    std::string text;
    std::vector<std::string> row;
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      // The byte alone, at each end of a field, and between others.
      for (const std::string& field : {std::string(1, c), std::string(1, c) + "x",
                                       "x" + std::string(1, c), "x" + std::string(1, c) + "y"}) {
        row.push_back(field);
      }
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += separator;
      append_csv_field(text, row[i], separator);
    }
    text += '\n';
    const Read read = read_text(text + text, separator);
    ASSERT_EQ(read.rows.size(), 2u);
    for (std::size_t i = 0; i < row.size(); ++i)
      EXPECT_EQ(read.rows[1][i], row[i]) << "field " << i << " separator " << int(separator);
  }
}

TEST(CsvIn, AQuoteNotClosedIsToldWithTheLineItsRowBeginsOn) {
  const Read read = read_text("a,b\n\"c,d\ne,f\n");
  EXPECT_EQ(read.last, CsvRead::not_closed);
  EXPECT_EQ(read.rows, (Rows{{"a", "b"}}));
  EXPECT_EQ(read.lines, (std::vector<std::uint32_t>{1, 2}));
}

TEST(CsvIn, HeaderColumnsByNameInAnyOrder) {
  const std::vector<std::string_view> names = {"ident", "lat", "lon"};
  const std::vector<std::string_view> header = {"lon", "name", "ident", "lat", "ident"};
  const CsvColumns columns = csv_columns(header, names);
  EXPECT_EQ(columns.field_of, (std::vector<std::size_t>{2, 3, 0}));
  EXPECT_EQ(columns.unknown, 1u);
  EXPECT_EQ(columns.twice, 0u);
  const std::vector<std::string_view> row = {"1", "N", "K", "2"};
  EXPECT_EQ(csv_field(row, columns, 1), "2");
  const CsvColumns short_header = csv_columns(std::vector<std::string_view>{"lat"}, names);
  EXPECT_EQ(short_header.field_of[0], kNoField);
  EXPECT_EQ(csv_field(row, short_header, 0), "");
  EXPECT_EQ(short_header.unknown, kNoField);
}

TEST(CsvInDeathTest, ARowBeyondTheBoundsEndsTheRunWithItsLine) {
  const std::string quoted_lines = "\"" + std::string(kMaxLineBytes / 2, 'x') + "\n" +
                                   std::string(kMaxLineBytes / 2, 'x') + "\"\n";
  const struct {
    std::string what;
    std::string text;
    std::string message;
  } cases[] = {
      {"a line", "a\n" + std::string(kMaxLineBytes + 1, 'x') + "\n",
       "in.csv:2: line too long \\(more than 16 MiB\\)"},
      {"a row of lines", "a\n" + quoted_lines, "in.csv:2: line too long \\(more than 16 MiB\\)"},
      {"its fields", "a\n" + std::string(kMaxCsvFields, ',') + "\n",
       "in.csv:2: more than 4096 fields"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    write_file(folder.path, "in.csv", c.text);
    EXPECT_EXIT(
        {
          open_csv(folder.path + "/in.csv", ',');
          std::span<const std::string_view> fields;
          while (next_csv_row(fields) == CsvRead::row) {
          }
          std::exit(0);
        },
        testing::ExitedWithCode(2), "^navtool: .*" + c.message + "\n$");
  }
  // At the bounds, a row is read.
  const Read read = read_text(std::string(kMaxCsvFields - 1, ',') + "\n" +
                              std::string(kMaxLineBytes, 'x') + "\n");
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.rows[0].size(), kMaxCsvFields);
  EXPECT_EQ(read.rows[1][0].size(), kMaxLineBytes);
}

}  // namespace
}  // namespace navtool
