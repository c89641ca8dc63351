/*
 * Checks which fields record_doubts questions and in what order, and how file_kind classes whole
 * files from their bytes and records. The first test spells the doubted fields as one string, so a
 * missing, extra or misplaced doubt shows; the second builds one sample for each kind of file.
 */
#include "navtool/access/record_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "navtool/access/file_kind.h"
#include "tests/support/navaid_fixtures.h"

namespace navtool {
namespace {

using test_support::make_record;

TEST(RecordRules, TypesBandsAndVariationsEachDoubtInColumnOrder) {
  // AN at 0 is doubted once, as 0 suits A but not N. VV at 11680 also gets one freq, both codes
  // giving the same doubt.
  const struct {
    const char* types;
    double freq, var;
    char dir;
    const char* fields;  // the fields in doubt; "" when the record is sound
  } cases[] = {
      {"V", 108.0, 0, ' ', ""},          {"VD", 117.95, 18.5, 'E', ""},
      {"T", 112.3, 3, 'W', ""},          {"N", 150, 0, 'E', ""},
      {"N", 1750, 0, 'E', ""},           {"A", 0, 180, 'W', ""},
      {"W", 12345, 0, ' ', ""},          {"AN", 0, 0, 'E', "freq"},
      {"V", 107.95, 0, 'E', "freq"},     {"D", 118, 0, 'E', "freq"},
      {"VD", 118, 0, 'E', "freq"},  // one band, one doubt
      {"VN", 5000, 0, 'E', "freq freq"}, {"V", 11680, 0, 'E', "freq"},
      {"N", 149, 0, 'E', "freq"},        {"N", 1751, 0, 'E', "freq"},
      {"A", 122.8, 0, 'E', "freq"},      {"9", 0, 0, 'E', "type"},
      {"VV", 110, 0, 'E', "type"},       {" V", 110, 0, 'E', "type"},
      {"V ", 110, 0, 'E', ""},           {"V", 110, 400, 'E', "var"},
      {"V", 110, -181, 'W', "var"},      {"V", 110, -5, ' ', "var_dir"},
      {"V", 110, 5, ' ', "var_dir"},     {"VV", 11680, 400, ' ', "type freq var var_dir"},
  };
  for (const auto& c : cases) {
    const NavaidRecord rec = make_record({"X", c.types, c.freq, "", 0, 0, 0, 0, c.var, c.dir, 0});
    const RecordDoubts doubts = record_doubts(rec);
    std::string fields;
    for (std::size_t i = 0; i < doubts.count; ++i)
      fields += (i > 0 ? " " : "") + std::string(field_name(doubts.list[i].field));
    EXPECT_EQ(fields, c.fields) << c.types << " " << c.freq << " " << c.var << c.dir;
  }
}

// Feeds the counts twice, with all the bytes and then with each record that is not empty. Only
// whole blocks of 255 bytes and five slots are read: 1,020 bytes give slots 0 to 19.
FileKind kind_of(const std::string& bytes) {
  FileKindCounts counts;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  count_file_bytes(counts, data, bytes.size());
  for (std::size_t slot = 0; (slot / 5 + 1) * 255 <= bytes.size(); ++slot) {
    NavaidRecord rec = test_support::record_at(bytes, slot);
    if (rec.bytes[0] != 0) count_file_record(counts, rec);
  }
  return file_kind(counts);
}

TEST(FileKind, DataIndexTextAndOtherBytes) {
  std::vector<NavaidRecord> records;
  for (int i = 0; i < 12; ++i)
    records.push_back(make_record(
        {"K" + std::to_string(i), "A", 0, "TOWN,WA", 47, 12.5, -122, -30, 17, 'E', 400}));
  std::string csv;
  while (csv.size() < 255 * 4) csv += "KSEA,A,0,\"SEATTLE,WA\",47.449,-122.309306,17,E,433\n";
  // Cut to four whole blocks, so the text is also read as records; the cut falls inside a row.
  csv.resize(255 * 4);
  std::string binary(255 * 4, '\0');
  // 151 is odd, so any 256 bytes in a row take every value once, unlike text.
  for (std::size_t i = 0; i < binary.size(); ++i)
    binary[i] = static_cast<char>((i * 151 + 17) % 256);
  EXPECT_EQ(kind_of(test_support::written_data_file(records)), FileKind::data);
  EXPECT_EQ(kind_of(test_support::written_data_file({})), FileKind::data);
  EXPECT_EQ(kind_of(test_support::index_file(records)), FileKind::index);
  EXPECT_EQ(kind_of(csv), FileKind::text);
  EXPECT_EQ(kind_of(binary), FileKind::unknown);
}

}  // namespace
}  // namespace navtool
