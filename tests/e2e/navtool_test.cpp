// navtool seen from outside: bad CSV refused with its line and field and no
// file left behind; dump and load giving back the same bytes, through CSV
// and TSV; JSON and GeoJSON read back with a JSON parser and compared with
// the CSV field by field; check naming every kind of damage; stats; index
// and diff on small files; the command lines, their status and messages.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "records/navaid_record.h"
#include "records/real_encoder.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/run_tool.h"

namespace test_support {
namespace {

namespace rf = record_field;

const std::string kHeader = "ident,type,freq,name,lat,lon,var,var_dir,elev\n";
const std::string kGoodRow = "KSEA,A,0,\"SEATTLE,WA\",47.449,-122.309306,17,E,433\n";

// A record from the CSV point of view: positions as degrees and minutes.
NavaidRecord record(const std::string& ident, const std::string& types, double freq,
                    const std::string& name, int lat_deg, double lat_min, int lon_deg,
                    double lon_min, double var, char var_dir, int elev) {
  return make_record(
      {ident, types, freq, name, lat_deg, lat_min, lon_deg, lon_min, var, var_dir, elev});
}

TEST(NavtoolLoad, RefusesABadRowNamingLineAndFieldAndLeavesNoFile) {
  const struct {
    std::string csv;
    std::string message;
  } rows[] = {
      {kHeader + kGoodRow + ",A,0,N,1,2,0,E,0\n", "in.csv:3: ident: empty"},
      {kHeader + kGoodRow + "ABCDEF,A,0,N,1,2,0,E,0\n", "in.csv:3: ident: more than 5 characters"},
      // Records the program would pass over without a word.
      {kHeader + kGoodRow + "\" CD\",A,0,N,1,2,0,E,0\n",
       "in.csv:3: ident: begins with a space, which the sort skips"},
      {kHeader + kGoodRow + "\"   \",A,0,N,1,2,0,E,0\n",
       "in.csv:3: ident: begins with a space, which the sort skips"},
      {kHeader + kGoodRow +
           "\x14"
           "AB,A,0,N,1,2,0,E,0\n",
       "in.csv:3: ident: begins with 0x14, which the program's record reader skips"},
      {kHeader + kGoodRow + "ABC,\"  \",0,N,1,2,0,E,0\n", "in.csv:3: type: blank"},
      {kHeader + kGoodRow + "ABC,,0,N,1,2,0,E,0\n", "in.csv:3: type: must be 1 or 2 characters"},
      {kHeader + kGoodRow + "ABC,VAN,0,N,1,2,0,E,0\n", "in.csv:3: type: must be 1 or 2 characters"},
      {kHeader + kGoodRow + "ABC,A,12x,N,1,2,0,E,0\n", "in.csv:3: freq: not a number"},
      {kHeader + kGoodRow + "ABC,A,,N,1,2,0,E,0\n", "in.csv:3: freq: empty"},
      {kHeader + kGoodRow + "ABC,A,1e39,N,1,2,0,E,0\n", "in.csv:3: freq: too large to store"},
      {kHeader + kGoodRow + "ABC,A,1e400,N,1,2,0,E,0\n", "in.csv:3: freq: too large to store"},
      {kHeader + kGoodRow + "ABC,A,1e-400,N,1,2,0,E,0\n",
       "in.csv:3: freq: too small to store (it would be 0)"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2,1e-45,E,0\n",
       "in.csv:3: var: too small to store (it would be 0)"},
      {kHeader + kGoodRow + "ABC,A,nan,N,1,2,0,E,0\n", "in.csv:3: freq: not a finite number"},
      {kHeader + kGoodRow + "ABC,A,0,ABCDEFGHIJKLMNOPQRSTU,1,2,0,E,0\n",
       "in.csv:3: name: more than 20 characters"},
      {kHeader + kGoodRow + "ABC,A,0,N,90.0001,2,0,E,0\n", "in.csv:3: lat: outside -90 to 90"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,-180.5,0,E,0\n", "in.csv:3: lon: outside -180 to 180"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2 3,0,E,0\n", "in.csv:3: lon: not a number"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2,east,E,0\n", "in.csv:3: var: not a number"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2,0,EW,0\n", "in.csv:3: var_dir: more than 1 character"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2,0,Q,0\n", "in.csv:3: var_dir: must be E, W or empty"},
      {kHeader + kGoodRow + "kab,A,0,N,1,2,0,E,0\n",
       "in.csv:3: ident: lower-case letters (write them in capitals, or load with --upper-case)"},
      {kHeader + kGoodRow + "KAB,Va,0,N,1,2,0,E,0\n",
       "in.csv:3: type: lower-case letters (write them in capitals, or load with --upper-case)"},
      {kHeader + kGoodRow + "KAB,V,0,N,1,2,0,w,0\n",
       "in.csv:3: var_dir: lower-case letters (write them in capitals, or load with --upper-case)"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2,0,E,32768\n", "in.csv:3: elev: outside -32768 to 32767"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2,0,E,1.5\n", "in.csv:3: elev: not a whole number"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2,0,E\n", "in.csv:3: row: fewer than 9 fields"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2,0,E,0,9\n", "in.csv:3: row: more than 9 fields"},
      {kHeader + kGoodRow + "ABC,A,0,\"N,1,2,0,E,0\n",
       "in.csv:3: row: a quoted field is not closed"},
      {kHeader + kGoodRow + "\n" + kGoodRow + "ABC,A,0,N,1,2,0,E,x\n",
       "in.csv:5: elev: not a whole number"},  // a blank line still counts
      {"", "in.csv:1: header: missing (expected ident,type,freq,name,lat,lon,var,var_dir,elev)"},
      {"ident,type,freq,name,lat,lon,var,var_dir\n" + kGoodRow,
       "in.csv:1: header: no column elev (expected ident,type,freq,name,lat,lon,var,var_dir,elev)"},
      {"ident,type,freq,name,lat,lon,var,var_dir,elev,notes\n" + kGoodRow,
       "in.csv:1: header: unknown column notes"},
      // Lines and fields of any length: a clear message, the value cut short.
      {"ident," + std::string(17 << 20, 'x') + "\n" + kGoodRow,
       "in.csv:1: line too long (more than 16 MiB)"},
      {"ident,type,freq,name,lat,lon,var,var_dir,elev," + std::string(5000, 'n') + "\n" + kGoodRow,
       "in.csv:1: header: unknown column " + std::string(40, 'n') + "..."},
      {kHeader + kGoodRow + std::string(5000, ',') + "\n", "in.csv:3: more than 4096 fields"},
      // Records in doubt, which --lenient would load.
      {kHeader + kGoodRow + "ABC,9,0,N,1,2,0,E,0\n",
       "in.csv:3: type: must be one or two capital letters (a facility code each)"},
      {kHeader + kGoodRow + "ABC,\" V\",110,N,1,2,0,E,0\n",
       "in.csv:3: type: must be one or two capital letters (a facility code each)"},
      {kHeader + kGoodRow + "ABC,VV,110,N,1,2,0,E,0\n", "in.csv:3: type: the same letter twice"},
      {kHeader + kGoodRow + "ABC,V,11680,N,1,2,0,E,0\n",
       "in.csv:3: freq: outside 108.00-117.95 MHz, the band of a VOR, DME or TACAN"},
      {kHeader + kGoodRow + "ABC,VD,118,N,1,2,0,E,0\n",
       "in.csv:3: freq: outside 108.00-117.95 MHz, the band of a VOR, DME or TACAN"},
      {kHeader + kGoodRow + "ABC,N,116.8,N,1,2,0,E,0\n",
       "in.csv:3: freq: outside 150-1750 kHz, the band of an NDB"},
      {kHeader + kGoodRow + "ABC,A,122.8,N,1,2,0,E,0\n",
       "in.csv:3: freq: not 0, the frequency of an airport"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2,400,E,0\n", "in.csv:3: var: beyond 180 degrees"},
      {kHeader + kGoodRow + "ABC,A,0,N,1,2,-5,,0\n",
       "in.csv:3: var_dir: E or W is needed for a variation other than 0"},
  };
  const std::string before = "old contents";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    ScratchFolder folder;
    write_file(folder.path, "in.csv", row.csv);
    ToolRun run = navtool(folder.path, {"load", "in.csv", "OUT.DAT"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "navtool: " + row.message + "\n");
    EXPECT_EQ(list_files(folder.path), std::vector<std::string>{"in.csv"});

    write_file(folder.path, "OUT.DAT", before);
    run = navtool(folder.path, {"load", "in.csv", "OUT.DAT"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(read_file(folder.path, "OUT.DAT"), before);
    EXPECT_EQ(list_files(folder.path), (std::vector<std::string>{"OUT.DAT", "in.csv"}));
  }
}

TEST(NavtoolLoad, LenientLoadsRecordsInDoubtWarningOfEachAndCheckReportsThem) {
  ScratchFolder folder;
  write_file(folder.path, "in.csv",
             kHeader + "VOR,V,11680,N,1,2,400,,0\n" + kGoodRow + "X,W,5,N,1,2,-5,,0\n");
  const ToolRun run = navtool(folder.path, {"load", "--lenient", "in.csv", "OUT.DAT"});
  EXPECT_EQ(run.status, 0);
  const std::string band = "freq: outside 108.00-117.95 MHz, the band of a VOR, DME or TACAN";
  const std::string beyond = "var: beyond 180 degrees";
  const std::string no_dir = "var_dir: E or W is needed for a variation other than 0";
  EXPECT_EQ(run.err, "navtool: in.csv:2: " + band + " (loaded: --lenient)\n" +
                         "navtool: in.csv:2: " + beyond + " (loaded: --lenient)\n" +
                         "navtool: in.csv:2: " + no_dir + " (loaded: --lenient)\n" +
                         "navtool: in.csv:4: " + no_dir + " (loaded: --lenient)\n" +
                         "navtool: 3 records written to OUT.DAT\n");
  EXPECT_EQ(read_file(folder.path, "OUT.DAT"),
            written_data_file(
                {record("VOR", "V", 11680, "N", 1, 0, 2, 0, 400, ' ', 0),
                 record("KSEA", "A", 0, "SEATTLE,WA", 47, 26.94, -122, -18.55836, 17, 'E', 433),
                 record("X", "W", 5, "N", 1, 0, 2, 0, -5, ' ', 0)}));
  // check holds the file to the same rules.
  const ToolRun check = navtool(folder.path, {"check", "OUT.DAT"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "OUT.DAT: block 1, slot 1: " + band + "\n" + "OUT.DAT: block 1, slot 1: " +
                           beyond + "\n" + "OUT.DAT: block 1, slot 1: " + no_dir + "\n" +
                           "OUT.DAT: block 1, slot 3: " + no_dir + "\n" +
                           "OUT.DAT: 1 block, 3 records, 2 empty slots\n"
                           "OUT.DAT: 4 problems\n");
  // What the program would pass over, or what would not load again, is no doubt.
  write_file(folder.path, "in.csv", kHeader + "\" CD\",A,0,N,1,2,0,E,0\n");
  EXPECT_EQ(navtool(folder.path, {"load", "--lenient", "in.csv", "OUT.DAT"}).err,
            "navtool: in.csv:2: ident: begins with a space, which the sort skips\n");
}

// One run lists every bad field of every row, in line and column order, as
// a compiler lists its errors, and writes nothing.
TEST(NavtoolLoad, ListsEveryBadFieldOfEveryRowAndWritesNothing) {
  const std::string band = "freq: outside 108.00-117.95 MHz, the band of a VOR, DME or TACAN";
  const std::string beyond = "var: beyond 180 degrees";
  const std::string no_dir = "var_dir: E or W is needed for a variation other than 0";
  const std::string csv = kHeader + "ABCDEF,A,x,N,1,2,0,E,0\n" + kGoodRow +
                          "ABC,A,0,N,1,2,0,E\n"
                          "ABC,V,11680,N,91,2,400,,0\n"
                          "ABC,V,x,N,1,2,400,,0\n"  // no doubt rests on a freq that did not read
                          "\"ABC,A,0,N,1,2,0,E,0\n" +
                          kGoodRow;
  ScratchFolder folder;
  write_file(folder.path, "in.csv", csv);
  write_file(folder.path, "OUT.DAT", "earlier");
  ToolRun run = navtool(folder.path, {"load", "in.csv", "OUT.DAT"});
  EXPECT_EQ(run.status, 2);
  const std::string at5 = "navtool: in.csv:5: ";
  EXPECT_EQ(run.err,
            "navtool: in.csv:2: ident: more than 5 characters\n"
            "navtool: in.csv:2: freq: not a number\n"
            "navtool: in.csv:4: row: fewer than 9 fields\n" +
                at5 + band + "\n" + at5 + "lat: outside -90 to 90\n" + at5 + beyond + "\n" + at5 +
                no_dir + "\n" +
                "navtool: in.csv:6: freq: not a number\n"
                "navtool: in.csv:7: row: fewer than 9 fields (a quoted field runs on to line 8)\n");
  EXPECT_EQ(read_file(folder.path, "OUT.DAT"), "earlier");
  EXPECT_EQ(list_files(folder.path), (std::vector<std::string>{"OUT.DAT", "in.csv"}));

  // --lenient warns of the doubts, and the bad fields still write nothing.
  run = navtool(folder.path, {"load", "--lenient", "in.csv", "-"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("navtool: in.csv:5: " + band +
                         " (loaded: --lenient)\n"
                         "navtool: in.csv:5: lat: outside -90 to 90\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 9) << run.err;
}

// Beyond 100 the rest are counted: the first 100 lines, then one that says
// how many there were in how many rows.
TEST(NavtoolLoad, AfterAHundredBadFieldsTheRestAreCounted) {
  std::string csv = kHeader;
  std::string expected;
  for (int row = 0; row < 150; ++row) {
    csv += "ABC,A,x,N,1,2,0,E,0\n";
    if (row < 100)
      expected += "navtool: in.csv:" + std::to_string(row + 2) + ": freq: not a number\n";
  }
  csv += "ABC,A,x,N,1,2,0,E,y\n" + kGoodRow;
  ScratchFolder folder;
  write_file(folder.path, "in.csv", csv);
  const ToolRun run = navtool(folder.path, {"load", "in.csv", "OUT.DAT"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, expected + "navtool: in.csv: 152 errors in 151 rows, the first 100 shown\n");
  EXPECT_EQ(list_files(folder.path), std::vector<std::string>{"in.csv"});
}

TEST(NavtoolLoad, StoresTruncatedDegreesAndSignedMinutesAndReadsStandardInput) {
  ScratchFolder folder;
  const std::string csv = kHeader +
                          "LAX,VD,108,\"SAN \"\"X\"\",CA\",-33.5,-0.25,-1.5,W,-10\n"
                          "  K1 ,W ,12.25,\" *D,TX\",0.5,179.75,0,,0\n";
  const ToolRun run = navtool(folder.path, {"load", "-", "OUT.DAT"}, csv);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string expected = written_data_file({
      record("LAX", "VD", 108, "SAN \"X\",CA", -33, -30, 0, -15, -1.5, 'W', -10),
      record("K1", "W", 12.25, " *D,TX", 0, 30, 179, 45, 0, ' ', 0),
  });
  EXPECT_EQ(read_file(folder.path, "OUT.DAT"), expected);
}

TEST(NavtoolLoad, UpperCaseFoldsIdentTypeAndVarDirAndDashWritesStandardOutput) {
  ScratchFolder folder;
  const std::string csv = kHeader + "kab,vd,110,\"Seattle,wa\",1,2,3,w,4\n";
  ToolRun run = navtool(folder.path, {"load", "--upper-case", "-", "-"}, csv);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            written_data_file({record("KAB", "VD", 110, "Seattle,wa", 1, 0, 2, 0, 3, 'W', 4)}));
  EXPECT_EQ(list_files(folder.path), std::vector<std::string>{});

  // A bad row writes nothing on standard output.
  run = navtool(folder.path, {"load", "-", "-"}, csv);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("navtool: stdin:2: ident: lower-case letters", 0), 0u) << run.err;
}

// A real of random bytes whose exponent lies in [low, high]; the sign as asked.
PackedReal random_real(std::mt19937& random, int low, int high, bool negative) {
  PackedReal p;
  const std::uint32_t bits = random();
  p.bytes[0] = static_cast<std::uint8_t>(bits);
  p.bytes[1] = static_cast<std::uint8_t>(bits >> 8);
  p.bytes[2] = static_cast<std::uint8_t>(((bits >> 16) & 0x7F) | (negative ? 0x80 : 0));
  p.bytes[3] = static_cast<std::uint8_t>(low + random() % (high - low + 1));
  return p;
}

// Text of 0 to width characters that does not end in a space (trailing
// spaces are the padding), including commas, quotes and leading spaces.
std::string random_text(std::mt19937& random, std::size_t min, std::size_t width) {
  static const std::string chars = "ABCXYZ09 ,\"*-.abz'";
  std::string text(min + random() % (width - min + 1), ' ');
  for (char& c : text) c = chars[random() % chars.size()];
  while (!text.empty() && text.back() == ' ') text.back() = 'Q';
  return text;
}

// A position as the writers of real data store it: minutes below 60 with
// the sign of the degrees.
void random_position(std::mt19937& random, NavaidRecord& rec, std::size_t offset, int limit) {
  const int whole = static_cast<int>(random() % (2 * limit - 1)) - (limit - 1);
  const bool negative = whole < 0 || (whole == 0 && (random() & 1));
  // Half of them of everyday size, half of any exponent down to the smallest.
  const int low = (random() & 1) ? 120 : 1;
  PackedReal minutes = random_real(random, low, 134, negative);
  while (std::abs(packed_real_value(minutes)) >= 60)
    minutes = random_real(random, low, 134, negative);
  if (random() % 8 == 0) minutes = PackedReal{};
  set_record_int16(rec, offset, static_cast<std::int16_t>(whole));
  set_record_real(rec, offset + 2, minutes);
}

NavaidRecord random_record(std::mt19937& random) {
  NavaidRecord rec;
  auto put = [&rec](std::size_t offset, std::size_t width, const std::string& text) {
    for (std::size_t i = 0; i < width; ++i)
      rec.bytes[offset + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
  };
  std::string ident = random_text(random, 1, 5);
  if (ident[0] == ' ') ident[0] = 'K';
  for (char& c : ident)
    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;  // load refuses a to z
  put(rf::kIdent, rf::kIdentWidth, ident);
  put(rf::kFacilityType, 2, random() % 3 == 0 ? "VA" : "A");
  set_record_real(rec, rf::kFrequency,
                  random() % 4 == 0 ? PackedReal{} : random_real(random, 1, 255, false));
  put(rf::kName, rf::kNameWidth, random_text(random, 0, 20));
  random_position(random, rec, rf::kLatDegrees, 90);
  random_position(random, rec, rf::kLonDegrees, 180);
  set_record_real(rec, rf::kVariation, random_real(random, 110, 140, random() & 1));
  rec.bytes[rf::kVariationDir] = "EW "[random() % 3];
  set_record_int16(rec, rf::kElevation, static_cast<std::int16_t>(random()));
  return rec;
}

// Line slot + 2 of a dump (after the header), for failure messages.
std::string dump_row(const std::string& csv, std::size_t slot) {
  std::size_t at = 0;
  for (std::size_t line = 0; line <= slot && at != std::string::npos; ++line)
    at = csv.find('\n', at + 1);
  return at == std::string::npos ? "" : csv.substr(at + 1, csv.find('\n', at + 1) - at - 1);
}

TEST(NavtoolRoundTrip, LoadOfADumpGivesBackTheSameBytes) {
  std::mt19937 random(4242);
  std::vector<NavaidRecord> many;
  many.push_back(record("LAX", "VA", 108, "SAN \"X\",CA", -33, -30, 0, -15, -1.5, 'W', -10));
  many.push_back(record("SP", "A", 0, " LEADING,XX", 0, -0.5, -179, -59.75, 0, ' ', -32768));
  for (int i = 0; i < 3000; ++i) many.push_back(random_record(random));

  const std::vector<std::vector<NavaidRecord>> files = {{}, {many[0]}, many};
  for (const auto& records : files)
    for (const std::string format : {"csv", "tsv"}) {
      SCOPED_TRACE(std::to_string(records.size()) + " records, " + format);
      ScratchFolder folder;
      const std::string image = written_data_file(records);
      write_file(folder.path, "IN.DAT", image);
      const ToolRun dump = navtool(folder.path, {"dump", "--format", format, "IN.DAT"});
      ASSERT_EQ(dump.status, 0) << dump.err;
      write_file(folder.path, "dump." + format, dump.out);
      // Random frequencies and variations are out of band: --lenient takes them.
      const ToolRun load = navtool(folder.path, {"load", "--lenient", "dump." + format, "OUT.DAT"});
      ASSERT_EQ(load.status, 0) << load.err;
      const std::string again = read_file(folder.path, "OUT.DAT");
      ASSERT_EQ(again.size(), image.size());
      for (std::size_t slot = 0; slot < records.size(); ++slot) {
        const NavaidRecord back = record_at(again, slot);
        for (std::size_t b = 0; b < kRecordBytes; ++b)
          ASSERT_EQ(back.bytes[b], records[slot].bytes[b])
              << "slot " << slot << " byte " << b << " row " << dump_row(dump.out, slot);
      }
      EXPECT_EQ(again, image);
    }
}

// What dump writes, load reads, for every byte in every text field: each
// of the 256 byte values alone, after another character, between two and
// filling the field (a name padded with NULs), in CSV and TSV. Left out are
// only the values load refuses by its rules (lower-case letters, an ident
// that the program would pass over, a blank type, a var_dir other than E,
// W or none), which the table of bad rows above covers.
TEST(NavtoolRoundTrip, EveryByteOfEveryTextFieldLoadsBackAsDumped) {
  const struct {
    std::size_t offset, width;
    bool letters;  // only capitals load
  } fields[] = {{rf::kIdent, rf::kIdentWidth, true},
                {rf::kFacilityType, rf::kFacilityTypeWidth, true},
                {rf::kName, rf::kNameWidth, false},
                {rf::kVariationDir, 1, true}};
  const NavaidRecord base = record("KSEA", "A", 0, "SEATTLE,WA", 47, 26.94, -122, -18.5, 0, ' ', 1);
  std::vector<NavaidRecord> records;
  for (const auto& field : fields)
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      std::vector<std::string> texts = {std::string(1, c), std::string("Q") + c};
      if (field.width > 2) {
        texts.push_back(std::string("Q") + c + "Q");
        texts.push_back("QQ" + std::string(field.width - 2, c));
      }
      for (std::string text : texts) {
        text.resize(field.width, ' ');
        const std::string_view shown(text.data(), text.find_last_not_of(' ') + 1);
        const bool refused =
            (field.letters &&
             std::any_of(text.begin(), text.end(), [](char l) { return l >= 'a' && l <= 'z'; })) ||
            (field.offset == rf::kIdent &&
             (text[0] == '\0' || text[0] == ' ' || text[0] == 0x14)) ||
            (field.offset == rf::kFacilityType && shown.empty()) ||
            (field.offset == rf::kVariationDir && text != "E" && text != "W" && text != " ");
        if (refused) continue;
        NavaidRecord rec = base;
        std::copy(text.begin(), text.end(), rec.bytes.begin() + field.offset);
        records.push_back(rec);
      }
    }
  ScratchFolder folder;
  const std::string image = written_data_file(records);
  write_file(folder.path, "IN.DAT", image);
  for (const std::string format : {"csv", "tsv"}) {
    SCOPED_TRACE(format);
    const ToolRun dump = navtool(folder.path, {"dump", "--format", format, "IN.DAT"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    write_file(folder.path, "dump." + format, dump.out);
    // Types of a digit or a letter twice are in doubt: --lenient takes them.
    const ToolRun load = navtool(folder.path, {"load", "--lenient", "dump." + format, "OUT.DAT"});
    ASSERT_EQ(load.status, 0) << load.err.substr(0, 2000);
    const std::string again = read_file(folder.path, "OUT.DAT");
    ASSERT_EQ(again.size(), image.size());
    for (std::size_t slot = 0; slot < records.size(); ++slot)
      ASSERT_EQ(record_at(again, slot).bytes, records[slot].bytes)
          << "slot " << slot << " row " << dump_row(dump.out, slot);
  }
}

// Records whose fields dump must quote, sign or pass through with care.
std::string awkward_file() {
  return written_data_file(
      {record("LAX", "VA", 108, "SAN \"X\",CA", -33, -30, 0, -15, -1.5, 'W', -10),
       record(" SP", "A", 117.95, "X", 47, 26.94, 122, 0, 0, ' ', 0),
       record("TAB", "A", 0, "X\t", 0, 0, 0, 0, 0, ' ', 0)});
}

TEST(NavtoolDump, WritesSignedDegreesShortestRealsAndQuotesWhereNeeded) {
  ScratchFolder folder;
  write_file(folder.path, "IN.DAT", awkward_file());
  const ToolRun run = navtool(folder.path, {"dump", "IN.DAT"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kHeader +
                         "LAX,VA,108,\"SAN \"\"X\"\",CA\",-33.5,-0.25,-1.5,W,-10\n"
                         "\" SP\",A,117.95,X,47.449,122,0,,0\n"
                         "TAB,A,0,\"X\t\",0,0,0,,0\n");
}

// -f table: the columns aligned for people, two spaces apart, numbers to
// the right, fields unquoted and a control byte as '?'; no records, the
// names and the rule alone.
TEST(NavtoolDump, TableAlignsTheColumnsForPeople) {
  ScratchFolder folder;
  write_file(folder.path, "IN.DAT", awkward_file());
  write_file(folder.path, "NONE.DAT", written_data_file({}));
  ToolRun run = navtool(folder.path, {"dump", "-f", "table", "IN.DAT"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "ident  type    freq  name           lat    lon   var  var_dir  elev\n"
            "-----  ----  ------  ----------  ------  -----  ----  -------  ----\n"
            "LAX    VA       108  SAN \"X\",CA   -33.5  -0.25  -1.5  W         -10\n"
            " SP    A     117.95  X           47.449    122     0              0\n"
            "TAB    A          0  X?               0      0     0              0\n");
  run = navtool(folder.path, {"find", "--format", "table", "NONE.DAT"});
  EXPECT_EQ(run.out,
            "ident  type  freq  name  lat  lon  var  var_dir  elev\n"
            "-----  ----  ----  ----  ---  ---  ---  -------  ----\n");
}

// Each object holds the CSV row's fields: texts as strings, numbers as the
// double the CSV text reads as, elev as an integer.
void expect_objects_hold_rows(const std::vector<nlohmann::json>& objects,
                              const std::vector<std::vector<std::string>>& rows) {
  ASSERT_EQ(objects.size() + 1, rows.size());
  const std::vector<std::string>& names = rows[0];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const nlohmann::json& object = objects[i];
    ASSERT_EQ(object.size(), names.size()) << object;
    for (std::size_t f = 0; f < names.size(); ++f) {
      SCOPED_TRACE("row " + std::to_string(i + 1) + " " + names[f]);
      const std::string& text = rows[i + 1][f];
      const nlohmann::json& value = object.at(names[f]);
      if (names[f] == "elev")
        EXPECT_EQ(value.get<long>(), std::stol(text));
      else if (names[f] == "freq" || names[f] == "lat" || names[f] == "lon" || names[f] == "var")
        EXPECT_EQ(value.get<double>(), std::strtod(text.c_str(), nullptr)) << text;
      else
        EXPECT_EQ(value.get<std::string>(), text);
    }
  }
}

TEST(NavtoolDump, JsonNdjsonAndGeoJsonHoldWhatTheCsvHolds) {
  std::mt19937 random(77);
  std::vector<NavaidRecord> records = {
      record("LAX", "VA", 108, "SAN \"X\",CA", -33, -30, 0, -15, -1.5, 'W', -10)};
  for (int i = 0; i < 300; ++i) records.push_back(random_record(random));
  ScratchFolder folder;
  write_file(folder.path, "IN.DAT", written_data_file(records));
  const ToolRun csv = navtool(folder.path, {"dump", "IN.DAT"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = csv_rows(csv.out);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"ident", "type", "freq", "name", "lat", "lon", "var",
                                               "var_dir", "elev"}));

  const ToolRun json = navtool(folder.path, {"dump", "--format", "json", "IN.DAT"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json array = nlohmann::json::parse(json.out);
  ASSERT_TRUE(array.is_array());
  expect_objects_hold_rows(std::vector<nlohmann::json>(array.begin(), array.end()), rows);

  const ToolRun ndjson =
      navtool(folder.path, {"dump", "-f", "ndjson", "-"}, written_data_file(records));
  ASSERT_EQ(ndjson.status, 0) << ndjson.err;
  std::vector<nlohmann::json> lines;
  std::istringstream in(ndjson.out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  expect_objects_hold_rows(lines, rows);

  const ToolRun geojson = navtool(folder.path, {"dump", "-f", "geojson", "IN.DAT"});
  ASSERT_EQ(geojson.status, 0) << geojson.err;
  const nlohmann::json collection = nlohmann::json::parse(geojson.out);
  EXPECT_EQ(collection.at("type"), "FeatureCollection");
  std::vector<nlohmann::json> properties;
  for (const nlohmann::json& feature : collection.at("features")) {
    EXPECT_EQ(feature.at("type"), "Feature");
    EXPECT_EQ(feature.at("geometry").at("type"), "Point");
    const nlohmann::json& properties_of = feature.at("properties");
    EXPECT_EQ(feature.at("geometry").at("coordinates"),
              nlohmann::json::array({properties_of.at("lon"), properties_of.at("lat")}));
    properties.push_back(properties_of);
  }
  expect_objects_hold_rows(properties, rows);

  // No records: still a document.
  write_file(folder.path, "EMPTY.DAT", written_data_file({}));
  EXPECT_EQ(nlohmann::json::parse(navtool(folder.path, {"dump", "-f", "json", "EMPTY.DAT"}).out),
            nlohmann::json::array());
  EXPECT_EQ(nlohmann::json::parse(navtool(folder.path, {"dump", "-f", "geojson", "EMPTY.DAT"}).out),
            nlohmann::json::parse(R"({"type":"FeatureCollection","features":[]})"));
}

TEST(NavtoolDump, JsonNumbersCarryTheDigitsOfTheCsv) {
  ScratchFolder folder;
  write_file(
      folder.path, "IN.DAT",
      written_data_file(
          {record("SEA", "VT", 116.8, "SEATTLE,WA", 47, 26.12166, -122, -16.6699998, 19, 'E', 354),
           record("3P", "N", 242, "MUDDY LAKE,AK", 58, 14.21664, -132, -11.73336, 17.9, 'E', 0)}));
  const ToolRun csv = navtool(folder.path, {"dump", "IN.DAT"});
  const ToolRun json = navtool(folder.path, {"dump", "-f", "json", "IN.DAT"});
  const ToolRun seq = navtool(folder.path, {"dump", "-f", "geojsonseq", "IN.DAT"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto rows = csv_rows(csv.out);
  std::istringstream lines(seq.out);
  std::vector<std::string> features;
  for (std::string line; std::getline(lines, line);) features.push_back(line);
  ASSERT_EQ(features.size(), 2u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i][0]);
    for (const char* column : {"freq", "lat", "lon", "var", "elev"}) {
      const std::size_t c = std::find(rows[0].begin(), rows[0].end(), column) - rows[0].begin();
      const std::string member = std::string("\"") + column + "\":" + rows[i][c];
      EXPECT_NE(json.out.find(member + (c + 1 < rows[0].size() ? "," : "}")), std::string::npos)
          << member;
      EXPECT_NE(features[i - 1].find(member), std::string::npos) << member;
    }
    // RFC 8142: each text begins with RS (0x1E) and ends with a line feed.
    EXPECT_EQ(features[i - 1][0], '\x1E');
    const nlohmann::json feature = nlohmann::json::parse(features[i - 1].substr(1));
    EXPECT_EQ(feature.at("type"), "Feature");
    EXPECT_EQ(feature.at("properties").at("ident"), rows[i][0]);
  }
}

// The records the find tests search: two files, one across the date line.
std::vector<NavaidRecord> us_records() {
  return {record("SEA", "VT", 116.8, "SEATTLE,WA", 47, 26.1, -122, -18.6, 19, 'E', 354),
          record("KSEA", "A", 0, "SEATTLE,WA", 47, 27, -122, -18.5, 15, 'E', 433),
          record("SPI", "VT", 116.3, "SPRINGFIELD,IL", 39, 50, -89, -40, 2, 'W', 600),
          record("SGF", "VD", 116.9, "SPRINGFIELD,MO", 37, 21.3, -93, -20.1, 1, 'E', 1200),
          record("AA", "N", 365, "KENIE,ND", 47, 0.5, -96, -48.9, 4, 'E', 0)};
}

std::vector<NavaidRecord> aleutian_records() {
  return {record("NUD", "T", 113, "ADAK,AK", 51, 52.3, -176, -40.4, 3.4, 'E', 379),
          record("SYA", "VT", 109, "SHEMYA,AK", 52, 43.1, 174, 3.7, 3, 'E', 67),
          record("ALT", "VD", 113.8, "ALICANTE,ES", 38, 16.1, 0, -34.2, 0, 'E', 138)};
}

// The idents of the rows of a CSV, header left out.
std::string idents_of(const std::string& csv) {
  std::string idents;
  const auto rows = csv_rows(csv);
  for (std::size_t i = 1; i < rows.size(); ++i) idents += (i > 1 ? " " : "") + rows[i][0];
  return idents;
}

TEST(NavtoolFind, FiltersSelectTheRecordsOfEveryFileAndTheCountGoesToStandardError) {
  ScratchFolder folder;
  write_file(folder.path, "US.DAT", written_data_file(us_records()));
  write_file(folder.path, "AK.DAT", written_data_file(aleutian_records()));
  const struct {
    std::vector<std::string> filters;
    std::string idents;
  } rows[] = {
      {{}, "SEA KSEA SPI SGF AA NUD SYA ALT"},
      {{"--ident", "SEA"}, "SEA"},
      {{"--ident", "s*"}, "SEA SPI SGF SYA"},
      {{"--ident", "SEA,AA,nud"}, "SEA AA NUD"},
      {{"--ident", "SEA", "--ident", "sg?,ALT"}, "SEA SGF ALT"},
      {{"--type", "VT,N"}, "SEA SPI AA SYA"},
      {{"--type", "V*"}, "SEA SPI SGF SYA ALT"},
      {{"--type", "V"}, "SEA SPI SGF SYA ALT"},
      {{"--type", "D,T"}, "SEA SPI SGF NUD SYA ALT"},
      {{"--state", "wa,AK"}, "SEA KSEA NUD SYA"},
      {{"--name", "springfield"}, "SPI SGF"},
      {{"--name", "*field,mo"}, "SGF"},
      {{"--freq", "116.8"}, "SEA"},
      {{"--freq", "108.0-116.3"}, "SPI NUD SYA ALT"},
      {{"--freq", "300-400"}, "AA"},
      {{"--box", "45,48,-123,-96"}, "SEA KSEA AA"},
      // Edges at SEA's own CSV position, 47.435,-122.31, which its stored
      // minutes put a hair's breadth outside.
      {{"--box", "47,47.435,-122.31,-122"}, "SEA"},
      {{"--box", "50,55,170,-170"}, "NUD SYA"},
      {{"--box", "30,50,-100,0", "--type", "VT,VD"}, "SPI SGF ALT"},
      {{"--state", "ZZ"}, ""},
      // Positions as the listing shows them or with hemisphere letters, and
      // distances in each unit: KSEA lies 0.9 nm (1.7 km) from SEA.
      {{"--box", "N45,N48,W123,W96"}, "SEA KSEA AA"},
      {{"--box", "47:26,47:26.1,-122:-18.7,-122:-18.5"}, "SEA"},
      {{"--box", "N50,N55,E170,W170"}, "NUD SYA"},
      {{"--near", "47:26.1,-122:-18.6", "--radius", "1km"}, "SEA"},
      {{"--near", "N47 26.1 W122 18.6", "--radius", "1nm"}, "SEA KSEA"},
      {{"--near", "47.435N,122.31W", "--radius", "1.2 mi"}, "SEA KSEA"},
      {{"--near", "47 27N 122 18.5W", "--radius", "0.5MI"}, "KSEA"},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = {"find", "US.DAT", "AK.DAT"};
    args.insert(args.end(), row.filters.begin(), row.filters.end());
    std::string line;
    for (const auto& a : row.filters) line += " " + a;
    SCOPED_TRACE(line);
    const ToolRun run = navtool(folder.path, args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(idents_of(run.out), row.idents);
    const std::size_t found =
        row.idents.empty() ? 0 : std::count(row.idents.begin(), row.idents.end(), ' ') + 1;
    EXPECT_EQ(run.err, "navtool: " + std::to_string(found) +
                           (found == 1 ? " record found\n" : " records found\n"));
  }
  // Each --ident takes one word: the files after it stay files.
  const ToolRun mixed =
      navtool(folder.path, {"find", "--ident", "SEA", "US.DAT", "--ident", "NUD", "AK.DAT"});
  EXPECT_EQ(mixed.status, 0) << mixed.err;
  EXPECT_EQ(idents_of(mixed.out), "SEA NUD");
  // dump takes the same filters and says nothing more.
  const ToolRun dump =
      navtool(folder.path, {"dump", "AK.DAT", "--box", "50,55,170,-170", "-f", "ndjson"});
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.err, "");
  EXPECT_EQ(std::count(dump.out.begin(), dump.out.end(), '\n'), 2);
}

// After U a VORTAC is two records, T and V; find, stats and the --near
// query show them as the one record they were, --halves and dump apart.
TEST(NavtoolFind, TheHalvesOfAStationAreShownAsTheRecordTheyWere) {
  const NavaidRecord vortac =
      record("SEA", "VT", 116.8, "SEATTLE,WA", 47, 26.1, -122, -18.6, 19, 'E', 354);
  const NavaidRecord airport = us_records()[1];
  NavaidRecord tacan = vortac, vor = vortac;
  tacan.bytes[rf::kFacilityType] = 'T';
  vor.bytes[rf::kFacilityType] = 'V';
  tacan.bytes[rf::kFacilityType + 1] = vor.bytes[rf::kFacilityType + 1] = ' ';
  ScratchFolder folder;
  write_file(folder.path, "WHOLE.DAT", written_data_file({vortac, airport}));
  write_file(folder.path, "HALVES.DAT", written_data_file({tacan, airport, vor}));
  const std::string whole = navtool(folder.path, {"dump", "WHOLE.DAT"}).out;
  const std::string halves = navtool(folder.path, {"dump", "HALVES.DAT"}).out;
  EXPECT_EQ(idents_of(halves), "SEA KSEA SEA");
  const std::string station = whole.substr(0, whole.find("\nKSEA") + 1);
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string in = "";  // standard input, read as the named file is not
  } rows[] = {
      {{"find", "HALVES.DAT"}, whole},
      {{"find", "HALVES.DAT", "--halves"}, halves},
      {{"find", "HALVES.DAT", "--type", "VT"}, station},
      {{"find", "HALVES.DAT", "--type", "VT", "--halves"}, kHeader},
      // The filters but the type's pass both halves or neither.
      {{"find", "HALVES.DAT", "--type", "VT", "--box", "47,48,-123,-122"}, station},
      {{"find", "HALVES.DAT", "--box", "47,48,-123,-122", "--freq", "116-117"}, station},
      {{"find", "HALVES.DAT", "--ident", "SEA", "--state", "WA"}, station},
      {{"find", "HALVES.DAT", "--box", "40,41,-123,-122"}, kHeader},
      {{"find", "-"}, whole, written_data_file({tacan, airport, vor})},
      {{"find", "HALVES.DAT", "-", "--type", "V"},
       station + station.substr(kHeader.size()),
       written_data_file({vor, airport, tacan})},
  };
  for (const auto& row : rows) {
    std::string line;
    for (const auto& a : row.args) line += " " + a;
    SCOPED_TRACE(line);
    const ToolRun run = navtool(folder.path, row.args, row.in);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, row.out);
  }
  const ToolRun near = navtool(folder.path, {"find", "HALVES.DAT", "--near", "47.4,-122.3"});
  EXPECT_EQ(idents_of(near.out), "SEA KSEA");
  EXPECT_EQ(csv_rows(near.out)[1][1], "VT");

  ToolRun stats = navtool(folder.path, {"stats", "HALVES.DAT"});
  EXPECT_NE(stats.out.find("records         2\njoined halves   1\nempty slots     2\n"),
            std::string::npos)
      << stats.out;
  EXPECT_NE(stats.out.find("facility codes  A 1, T 1, V 1\nstate codes     WA 2\n"),
            std::string::npos)
      << stats.out;
  stats = navtool(folder.path, {"stats", "--halves", "HALVES.DAT"});
  EXPECT_NE(stats.out.find("records         3\nempty slots     2\n"), std::string::npos)
      << stats.out;
  const nlohmann::json json =
      nlohmann::json::parse(navtool(folder.path, {"stats", "-f", "json", "HALVES.DAT"}).out);
  EXPECT_EQ(json[0].at("records"), 2);
  EXPECT_EQ(json[0].at("joined_halves"), 1);
}

TEST(NavtoolFind, NearOrdersByDistanceAndGivesTheBearingFromEachRecord) {
  // A degree of a great circle on the sphere of 6371.0088 km is 60.04 nm.
  // From EAST, a degree east of the point, the point lies due west (270),
  // on its 260 radial with 10 E; from NORTH, two degrees north, due south
  // (180), 185 magnetic with 5 W.
  ScratchFolder folder;
  write_file(folder.path, "N.DAT",
             written_data_file({record("FAR", "N", 300, "", 3, 0, 0, 0, 0, 'E', 0),
                                record("NORTH", "A", 0, "", 2, 0, 0, 0, 5, 'W', 0),
                                record("EAST", "V", 110, "", 0, 0, 1, 0, 10, 'E', 0),
                                record("HERE", "A", 0, "", 0, 0, 0, 0, 0, 'E', 0)}));
  const std::string header =
      "ident,type,freq,name,lat,lon,var,var_dir,elev,distance_nm,bearing_true,bearing_mag\n";
  ToolRun run = navtool(folder.path, {"find", "N.DAT", "--near", "0,0", "--radius", "150"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, header +
                         "HERE,A,0,,0,0,0,E,0,0.0,0.0,0.0\n"
                         "EAST,V,110,,0,1,10,E,0,60.0,270.0,260.0\n"
                         "NORTH,A,0,,2,0,5,W,0,120.1,180.0,185.0\n");
  EXPECT_EQ(run.err, "navtool: 3 records found\n");
  run = navtool(folder.path, {"find", "N.DAT", "--near", "here", "--nearest", "2", "--type", "V,N",
                              "-f", "json"});
  EXPECT_EQ(run.status, 0) << run.err;
  const nlohmann::json rows = nlohmann::json::parse(run.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("ident"), "EAST");
  EXPECT_EQ(rows[0].at("bearing_mag"), 260.0);
  EXPECT_EQ(rows[1].at("ident"), "FAR");
  EXPECT_EQ(rows[1].at("distance_nm"), 180.1);
  EXPECT_EQ(rows[1].at("bearing_true"), 180.0);
}

// The index file and a CSV of whole blocks, which read as data would give
// garbage.
TEST(NavtoolReaders, RefuseAFileThatIsNoDataFileBeforeWritingAnything) {
  ScratchFolder folder;
  write_file(folder.path, "X.NDX", index_file(us_records()));
  std::string csv = kHeader;
  while (csv.size() < 3 * 255) csv += kGoodRow;
  csv.resize(3 * 255 - 1);
  csv += '\n';
  write_file(folder.path, "m.csv", csv);
  write_file(folder.path, "GOOD.DAT", written_data_file(us_records()));
  const std::string index = "looks like an index file, not a data file";
  const std::string text =
      "looks like a text file (a CSV? navtool load makes a data file of it), not a data file";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } rows[] = {
      {{"dump", "X.NDX"}, "X.NDX: " + index},
      {{"dump", "-f", "kml", "m.csv"}, "m.csv: " + text},
      {{"find", "GOOD.DAT", "X.NDX"}, "X.NDX: " + index},
      {{"find", "GOOD.DAT", "m.csv", "--near", "0,0"}, "m.csv: " + text},
      {{"stats", "GOOD.DAT", "X.NDX"}, "X.NDX: " + index},
      {{"map", "m.csv", "-o", "m.svg"}, "m.csv: " + text},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args[0] + " " + row.args[1]);
    const ToolRun run = navtool(folder.path, row.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "navtool: " + row.message + "\n");
  }
  EXPECT_FALSE(file_exists(folder.path, "m.svg"));
}

// Three records in block 1 (slots 4 and 5 empty), the file check starts from.
std::vector<NavaidRecord> clean_records() {
  return {record("AAA", "VD", 108, "ONE,WA", 47, 26.5, -122, -18.5, 17, 'E', 1),
          record("BBB", "A", 0, "TWO,CA", -33, -30, 0, -15, 0, ' ', 2),
          record("CCC", "A", 0, "THREE,TX", 0, 0, 0, 0, 0, ' ', 3)};
}

// The clean file with slot (0-based) replaced by rec.
std::string with_record(std::size_t slot, const NavaidRecord& rec) {
  std::vector<NavaidRecord> records = clean_records();
  records[slot] = rec;
  return written_data_file(records);
}

std::string with_byte(std::size_t offset, std::uint8_t value) {
  std::string image = written_data_file(clean_records());
  set_byte(image, offset, value);
  return image;
}

TEST(NavtoolCheck, PassesACleanFileAndNamesEachKindOfDamage) {
  const std::string summary = "F: 1 block, 3 records, 2 empty slots\n";
  const struct {
    std::string title;
    std::string image;
    std::string problems;  // the problem lines; "" for none
  } rows[] = {
      {"clean", written_data_file(clean_records()), ""},
      {"reader skips", with_byte(kRecordBytes, 0x14),
       "F: block 1, slot 2: begins with 0x14, which the program's record reader skips"},
      {"sort skips", with_byte(2 * kRecordBytes, ' '),
       "F: block 1, slot 3: begins with a space, which the sort skips"},
      {"bytes after the slots", with_byte(252, 7),
       "F: block 1: non-zero bytes after the five slots"},
      {"incomplete block", written_data_file(clean_records()) + "xy",
       "F: 2 bytes after the last whole block (the size is not a multiple of 255)"},
      {"a key, state and position twice (the V of a VD)",
       with_record(2, record("AAA", "V", 108, "ONE,wa", 47, 26.5, -122, -18.5, 0, ' ', 0)),
       "F: block 1, slot 3: key \"AAA  V\", state WA and position are also those at block 1, slot "
       "1"},
      {"beyond the pole", with_record(1, record("BBB", "A", 0, "", -95, -30, 0, 0, 0, ' ', 0)),
       "F: block 1, slot 2: lat: -95.5 degrees is beyond 90"},
      {"sixty minutes", with_record(1, record("BBB", "A", 0, "", 0, 0, -122, -75, 0, ' ', 0)),
       "F: block 1, slot 2: lon: minutes -75 are not below 60"},
      {"signs differ", with_record(1, record("BBB", "A", 0, "", 47, -26.5, 0, 0, 0, ' ', 0)),
       "F: block 1, slot 2: lat: degrees 47 and minutes -26.5 differ in sign"},
      // What load would doubt, each in column order among the positions' faults.
      {"load's doubts", with_record(1, record("BBB", "9A", 122.8, "", -95, -30, 0, 0, 5, ' ', 0)),
       "F: block 1, slot 2: type: must be one or two capital letters (a facility code each)\n"
       "F: block 1, slot 2: freq: not 0, the frequency of an airport\n"
       "F: block 1, slot 2: lat: -95.5 degrees is beyond 90\n"
       "F: block 1, slot 2: var_dir: E or W is needed for a variation other than 0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    ScratchFolder folder;
    write_file(folder.path, "F", row.image);
    const ToolRun run = navtool(folder.path, {"check", "F"});
    if (row.problems.empty()) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, summary + "F: no problems\n");
    } else {
      const auto lines = std::count(row.problems.begin(), row.problems.end(), '\n') + 1;
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, row.problems + "\n" + summary + "F: " + std::to_string(lines) +
                             (lines == 1 ? " problem\n" : " problems\n"));
    }
    EXPECT_EQ(run.err, "");
  }
}

TEST(NavtoolCheck, ListsUpToMaxProblemsAFileAndKnowsAnIndexFile) {
  std::vector<NavaidRecord> records;
  for (int i = 0; i < 30; ++i)
    records.push_back(record("A" + std::to_string(i), "A", 0, "", 95, 0, 0, 0, 0, ' ', 0));
  ScratchFolder folder;
  write_file(folder.path, "POLES", written_data_file(records));
  write_file(folder.path, "CLEAN", written_data_file(clean_records()));
  write_file(folder.path, "X.NDX", index_file(records));
  const struct {
    std::vector<std::string> args;
    int listed;           // problem lines of POLES
    std::string summary;  // its last line
  } rows[] = {
      {{"check", "POLES", "CLEAN"}, 20, "POLES: 30 problems, 10 not listed (see --max-problems)"},
      {{"check", "-m", "5", "POLES", "CLEAN"},
       5,
       "POLES: 30 problems, 25 not listed (see --max-problems)"},
      {{"check", "--max-problems=30", "POLES", "CLEAN"}, 30, "POLES: 30 problems"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args[1]);
    const ToolRun run = navtool(folder.path, row.args);
    EXPECT_EQ(run.status, 1);
    std::string expected;
    for (int i = 0; i < row.listed; ++i)
      expected += "POLES: block " + std::to_string(i / 5 + 1) + ", slot " +
                  std::to_string(i % 5 + 1) + ": lat: 95 degrees is beyond 90\n";
    expected += "POLES: 6 blocks, 30 records, 0 empty slots\n" + row.summary + "\n" +
                "CLEAN: 1 block, 3 records, 2 empty slots\nCLEAN: no problems\n";
    EXPECT_EQ(run.out, expected);
  }
  const ToolRun index = navtool(folder.path, {"check", "-", "CLEAN"}, index_file(records));
  EXPECT_EQ(index.status, 1);
  EXPECT_EQ(index.out.substr(0, index.out.find('\n')),
            "stdin: looks like an index file (only idents, 51 to a block), not a data file");
  EXPECT_NE(index.out.find("stdin: 1 problem\nCLEAN:"), std::string::npos) << index.out;
}

// The program's sort takes at most 32,767 items, a record of two codes
// being two: load, check and stats say so of a file beyond it, one line on
// standard error, their status as it was; of a file at the limit, nothing.
TEST(NavtoolSortCapacity, AFileBeyondTheSortIsSaidWithWhatToDo) {
  const auto rows = [](int two_code_records, int one_code_records) {
    std::string csv = kHeader;
    const auto ident = [](int n) {
      std::string text = "X";
      for (int i = 0; i < 4; ++i, n /= 36) text += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36];
      return text;
    };
    for (int i = 0; i < two_code_records; ++i)
      csv += ident(i) + ",VT,113,\"MANY,WA\",47,-122,0,,0\n";
    for (int i = 0; i < one_code_records; ++i)
      csv += ident(two_code_records + i) + ",A,0,\"MANY,WA\",47,-122,0,,0\n";
    return csv;
  };
  const std::string beyond =
      "navtool: BIG holds 32,768 sort items, more than the 32,767 that S, L and U sort: extract a "
      "part with E and sort that, or import a part (--country, --box)\n";
  ScratchFolder folder;
  write_file(folder.path, "big.csv", rows(16384, 0));
  write_file(folder.path, "full.csv", rows(16383, 1));
  const struct {
    std::vector<std::string> args;
    std::string err;
  } runs[] = {
      {{"load", "big.csv", "BIG"}, beyond + "navtool: 16384 records written to BIG\n"},
      {{"load", "full.csv", "FULL"}, "navtool: 16384 records written to FULL\n"},
      {{"check", "BIG", "FULL"}, beyond},
      {{"stats", "BIG", "FULL"}, beyond},
      {{"stats", "--type", "A", "BIG"}, beyond},  // the file's items, whatever is counted
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.args[0] + " " + run.args[1]);
    const ToolRun done = navtool(folder.path, run.args);
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.err, run.err);
    if (run.args[0] == "check") {
      EXPECT_EQ(done.out,
                "BIG: 3277 blocks, 16384 records, 1 empty slot\nBIG: no problems\n"
                "FULL: 3277 blocks, 16384 records, 1 empty slot\nFULL: no problems\n");
    }
  }
}

TEST(NavtoolStats, CountsByFacilityAndStateWithTheBoxAndRepeatedKeys) {
  ScratchFolder folder;
  std::vector<NavaidRecord> records = {
      record("SEA", "VA", 116.8, "SEATTLE,WA", 47, 26.5, -122, -18, 0, ' ', 0),
      record("LAX", "A", 0, "LOS ANGELES,CA", 33, 56, -118, -24, 0, ' ', 0),
      record("SEA", "V", 0, "SEATTLE,wa", 47, 0, -122, 0, 0, ' ', 0),
      record("XX", "N", 0, "NOWHERE", -10, -30, 20, 15, 0, ' ', 0),
      record("LAX", "A", 0, "AGAIN,CA", 34, 0, -118, 0, 0, ' ', 0),
      record("LAX", "AV", 0, "THIRD,CA", 34, 0, -118, 0, 0, ' ', 0),
  };
  std::string image = written_data_file(records);
  image += std::string(255, '\0');  // a block of five empty slots
  write_file(folder.path, "S.DAT", image);
  ToolRun run = navtool(folder.path, {"stats", "S.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "file            S.DAT\n"
            "blocks          3\n"
            "records         6\n"
            "empty slots     9\n"
            "facility codes  A 4, N 1, V 3\n"
            "state codes     (none) 1, CA 3, WA 2\n"
            "box             lat -10.5 to 47.4417, lon -122.3 to 20.25\n"
            "repeated keys   2\n"
            "                \"LAX  A\" 3 times, \"SEA  V\" 2 times\n");

  run = navtool(folder.path, {"stats", "--format", "json", "S.DAT", "-"}, written_data_file({}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json stats = nlohmann::json::parse(run.out);
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[0].at("records"), 6);
  EXPECT_EQ(stats[0].at("empty_slots"), 9);
  EXPECT_EQ(stats[0].at("facility_codes"), nlohmann::json::parse(R"({"A":4,"N":1,"V":3})"));
  EXPECT_EQ(stats[0].at("state_codes"), nlohmann::json::parse(R"({"":1,"CA":3,"WA":2})"));
  EXPECT_EQ(stats[0].at("box").at("lat_min"), -10.5);
  EXPECT_EQ(stats[0].at("box").at("lon_max"), 20.25);
  EXPECT_EQ(stats[0].at("repeated_keys"),
            nlohmann::json::parse(R"([{"key":"LAX  A","count":3},{"key":"SEA  V","count":2}])"));
  EXPECT_EQ(stats[1].at("file"), "stdin");
  EXPECT_EQ(stats[1].at("records"), 0);
  EXPECT_TRUE(stats[1].at("box").is_null());
}

// The box's ends are the values of the CSV texts of the records that hold
// them, also where two records lie a step of the minutes apart (2^-19
// minutes at 26.5: stored values closer than any rounding of a text).
TEST(NavtoolStats, TheBoxEndsAreTheValuesOfTheTextsOfTheirRecords) {
  ScratchFolder folder;
  const double step = std::ldexp(1.0, -19);
  write_file(folder.path, "S.DAT",
             written_data_file({
                 record("A", "V", 0, "", 47, 26.5, -122, -18, 0, ' ', 0),
                 record("B", "V", 0, "", 47, 26.5 + step, -122, -18 - step, 0, ' ', 0),
                 record("C", "V", 0, "", 47, 26.5 - step, -122, -18 + step, 0, ' ', 0),
             }));
  const ToolRun dump = navtool(folder.path, {"dump", "S.DAT"});
  ASSERT_EQ(dump.status, 0) << dump.err;
  std::vector<std::vector<std::string>> rows;  // the CSV's rows, no field quoted
  std::istringstream lines(dump.out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  ASSERT_EQ(rows.size(), 4u);
  ASSERT_NE(rows[1][4], rows[2][4]);  // the texts tell the three apart
  ASSERT_NE(rows[1][4], rows[3][4]);
  const ToolRun run = navtool(folder.path, {"stats", "--format", "json", "S.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json box = nlohmann::json::parse(run.out)[0].at("box");
  EXPECT_EQ(box.at("lat_max"), std::stod(rows[2][4]));  // B
  EXPECT_EQ(box.at("lat_min"), std::stod(rows[3][4]));  // C
  EXPECT_EQ(box.at("lon_max"), std::stod(rows[3][5]));  // C
  EXPECT_EQ(box.at("lon_min"), std::stod(rows[2][5]));  // B
}

TEST(NavtoolIndexAndDiff, ListIdentsAndTheChangesBetweenTwoFiles) {
  ScratchFolder folder;
  std::vector<NavaidRecord> idents;
  for (int i = 0; i < 52; ++i)
    idents.push_back(record("I" + std::to_string(i), "A", 0, "", 0, 0, 0, 0, 0, ' ', 0));
  write_file(folder.path, "X.NDX", index_file(idents));
  ToolRun run = navtool(folder.path, {"index", "X.NDX"});
  EXPECT_EQ(run.status, 0);
  std::string expected;
  for (int i = 0; i < 52; ++i) expected += "I" + std::to_string(i) + "\n";
  EXPECT_EQ(run.out, expected);

  std::vector<NavaidRecord> old_records = clean_records(), new_records = clean_records();
  new_records.erase(new_records.begin());  // AAA (VD: two records) removed
  new_records[0] = record("BBB", "A", 0, "TWO,NV", -33, -30, 0, -15, 0, ' ', 9);  // name, elev
  new_records.push_back(record("DDD", "V", 0, "", 0, 0, 0, 0, 0, ' ', 0));        // added
  write_file(folder.path, "OLD", written_data_file(old_records));
  write_file(folder.path, "NEW", written_data_file(new_records));
  // Each row names its record and gives its position as dump writes them.
  const auto dumped = csv_rows(navtool(folder.path, {"dump", "OLD"}).out);
  const std::string one = "\"ONE,WA\"," + dumped[1][4] + "," + dumped[1][5];
  run = navtool(folder.path, {"diff", "OLD", "NEW"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "change,ident,type,name,lat,lon,field,old,new\n"
            "removed,AAA,D," +
                one +
                ",,,\n"
                "removed,AAA,V," +
                one +
                ",,,\n"
                "changed,BBB,A,\"TWO,CA\",-33.5,-0.25,name,\"TWO,CA\",\"TWO,NV\"\n"
                "changed,BBB,A,\"TWO,CA\",-33.5,-0.25,elev,2,9\n"
                "added,DDD,V,,0,0,,,\n");
  run = navtool(folder.path, {"diff", "OLD", "-"}, read_file(folder.path, "OLD"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "change,ident,type,name,lat,lon,field,old,new\n");
}

TEST(NavtoolUsage, CommandLinesGiveTheirStatusAndMessage) {
  ScratchFolder folder;
  write_file(folder.path, "SHORT.DAT", std::string(300, '\0'));
  write_file(folder.path, "GOOD.DAT", written_data_file(clean_records()));
  write_file(folder.path, "good.csv", kHeader + kGoodRow);
  // Outlines that crashed the reader: too deep for its stack, and members
  // of the wrong type.
  std::string deep;
  for (int i = 0; i < 50000; ++i) deep += R"({"type":"GeometryCollection","geometries":[)";
  for (int i = 0; i < 50000; ++i) deep += "]}";
  write_file(folder.path, "deep.geojson", deep);
  write_file(folder.path, "type.geojson", R"({"type":1})");
  write_file(folder.path, "features.geojson", R"({"type":"FeatureCollection","features":{}})");
  write_file(
      folder.path, "feature.geojson",
      R"({"type":"FeatureCollection","features":[{"type":"Feature","geometry":null},)"
      R"({"type":"Feature","geometry":{"type":"Polygon","coordinates":[[[0,0],[1,"1"]]]}}]})");
  write_file(folder.path, "kind.geojson", R"({"type":"Feature","geometry":{"type":"Circle"}})");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string words;  // the start of the message after "navtool: ", or of the output
  } rows[] = {
      {{"--help"}, 0, "Make, import, show"},
      {{"load", "--help"}, 0, "Build a"},
      {{"dump", "--help"}, 0, "Write the"},
      {{"--version"}, 0, "navtool 0"},
      {{"-V"}, 0, "navtool 0"},
      {{}, 2, "A subcommand"},
      {{"frob"}, 2, "unknown command 'frob' (see navtool --help)\n"},
      {{"dmup", "GOOD.DAT"},
       2,
       "unknown command 'dmup': did you mean dump? (see navtool --help)\n"},
      {{"-x"}, 2, "unknown option '-x' (see navtool --help)\n"},
      {{"--verison"}, 2, "unknown option '--verison': did you mean --version?"},
      {{"dump", "-x", "GOOD.DAT"}, 2, "dump: unknown option '-x' (see navtool dump --help)\n"},
      {{"dump", "--nera", "SEA", "GOOD.DAT"},
       2,
       "dump: unknown option '--nera': did you mean --near? (see navtool dump --help)\n"},
      {{"check", "--max=3", "GOOD.DAT"},
       2,
       "check: unknown option '--max=3': did you mean --max-problems?"},
      {{"import", "navdta", "-o", "X.DAT"},
       2,
       "import: unknown command 'navdta': did you mean navdat? (see navtool import --help)\n"},
      {{"import", "navdat", "--outptu", "X.DAT"},
       2,
       "import navdat: unknown option '--outptu': did you mean --output?"},
      // Values of any length, cut short in the message; an endless line.
      {{std::string(100000, 'f')},
       2,
       "unknown command '" + std::string(40, 'f') + "...' (see navtool --help)\n"},
      {{"dump", "--" + std::string(100000, 'x'), "GOOD.DAT"},
       2,
       "dump: unknown option '--" + std::string(38, 'x') + "...' (see navtool dump --help)\n"},
      {{"find", "GOOD.DAT", "--near", "1,2", "--nearest", std::string(100000, '9') + "x"},
       2,
       "find: Could not convert: --nearest = " + std::string(40, '9') +
           "... (see navtool find --help)\n"},
      {{"load", "/dev/zero", "OUT.DAT"}, 2, "/dev/zero:1: line too long (more than 16 MiB)\n"},
      {{"find", "GOOD.DAT", "--near", "1,2", "--radius", "nan"},
       2,
       "find: --radius: expected a distance"},
      {{"dump"}, 2, "dump: FILE is"},
      {{"dump", "-f", "xml", "GOOD.DAT"}, 2, "dump: --format: xml"},
      {{"load", "only-one"}, 2, "load: OUT is"},
      {{"dump", "missing.dat"}, 2, "missing.dat: cannot open:"},
      {{"dump", "SHORT.DAT"}, 2, "SHORT.DAT: 45 bytes after"},
      {{"diff", "-", "-"}, 2, "diff: standard input (-)"},
      {{"check", "GOOD.DAT", "-", "-"}, 2, "check: standard input (-)"},
      {{"check", "--master", "-", "-"}, 2, "check: standard input (-)"},
      {{"check", "--master", "missing.dat", "GOOD.DAT"}, 2, "missing.dat: cannot open:"},
      {{"check", "-m", "-1", "GOOD.DAT"}, 2, "check: --max-problems: must"},
      {{"check", "GOOD.DAT", "missing.dat"}, 2, "missing.dat: cannot open:"},
      {{"check", "GOOD.DAT", "SHORT.DAT"}, 1, "GOOD.DAT: 1 block,"},
      {{"diff", "GOOD.DAT", "GOOD.DAT"}, 0, "change,ident,type,name,lat,lon,field,old,new\n"},
      {{"diff", "GOOD.DAT", "SHORT.DAT"}, 2, "SHORT.DAT: 45 bytes after"},
      {{"map", "GOOD.DAT"}, 2, "map: --output is"},
      {{"map", "GOOD.DAT", "-o", "m.svg", "--box", "30,50,-125"}, 2, "map: --box: expected"},
      {{"map", "GOOD.DAT", "-o", "m.svg", "--box", "50,30,-125,-100"}, 2, "map: --box: latitudes"},
      // A box of no height or width: a map of no size, nothing to look in.
      {{"map", "GOOD.DAT", "-o", "m.svg", "--box", "10,10,20,20"},
       2,
       "map: --box: no height: LAT1 and LAT2 are one latitude\n"},
      {{"find", "GOOD.DAT", "--box", "10,20,180,-180"},
       2,
       "find: --box: no width: LON1 and LON2 are one meridian\n"},
      {{"map", "GOOD.DAT", "-o", "m.svg", "--outline", "good.csv"}, 2, "good.csv: not JSON"},
      {{"map", "GOOD.DAT", "-o", "m.svg", "--outline", "deep.geojson"},
       2,
       "deep.geojson: arrays and objects nested deeper than 64\n"},
      {{"map", "GOOD.DAT", "-o", "m.svg", "--outline", "type.geojson"},
       2,
       "type.geojson: type: not a string\n"},
      {{"map", "GOOD.DAT", "-o", "m.svg", "--outline", "features.geojson"},
       2,
       "features.geojson: features: not an array\n"},
      {{"map", "GOOD.DAT", "-o", "m.svg", "--outline", "feature.geojson"},
       2,
       "feature.geojson: features[1].geometry.coordinates[0][1]: not a position (an array of two "
       "numbers or more)\n"},
      {{"map", "GOOD.DAT", "-o", "m.svg", "--outline", "kind.geojson"},
       2,
       "kind.geojson: geometry.type: \"Circle\" is no GeoJSON geometry\n"},
      {{"find", "GOOD.DAT", "-", "-"}, 2, "find: standard input (-)"},
      {{"find", "GOOD.DAT", "--radius", "5"}, 2, "find: --radius needs --near"},
      {{"find", "GOOD.DAT", "--near", "1,2", "--nearest", "0"},
       2,
       "find: --nearest: must be 1 or more"},
      {{"find", "GOOD.DAT", "--near", "1,2", "--radius", "-1"},
       2,
       "find: --radius: must be 0 or more"},
      {{"find", "GOOD.DAT", "--near", "1,2", "--radius", "60 furlongs"},
       2,
       "find: --radius: expected a distance, as in 60 (nautical miles), 60nm, 110km or 70mi\n"},
      {{"find", "GOOD.DAT", "--near", "1,2", "--radius", "nan"}, 2, "find: --radius: expected"},
      {{"find", "GOOD.DAT", "--near", "N1 2"}, 2, "find: --near: expected LAT,LON"},
      {{"map", "GOOD.DAT", "-o", "m.svg", "--box", "N30,S50,W125,W100"},
       2,
       "map: --box: latitudes"},
      {{"find", "GOOD.DAT", "--freq", "x"}, 2, "find: --freq: expected LOW-HIGH"},
      {{"dump", "GOOD.DAT", "--near", "91,0"}, 2, "dump: --near: latitude -90 to 90"},
      {{"stats", "GOOD.DAT", "--type", ","}, 2, "stats: --type: expected"},
      {{"find", "GOOD.DAT", "--type", "VOR"}, 2, "find: --type: a facility type has one or two"},
      {{"find", "GOOD.DAT", "--near", "ZZZ"}, 2, "--near ZZZ: no record has this ident"},
      {{"completion", "zsh"}, 2, "completion: SHELL: zsh"},
      {{"completion", "bash"}, 0, "# bash completion"},
      {{"index", "--help"}, 0, "Write the idents"},
  };
  for (const auto& row : rows) {
    std::string line;
    for (const auto& a : row.args) line += " " + a;
    SCOPED_TRACE(line.substr(0, 200));
    const ToolRun run = navtool(folder.path, row.args);
    EXPECT_EQ(run.status, row.status);
    if (run.status == 2) {
      EXPECT_EQ(run.err.rfind("navtool: ", 0), 0u) << run.err;
    }
    const std::string words = run.err.rfind("navtool: ", 0) == 0 ? run.err.substr(9) : run.out;
    EXPECT_EQ(words.substr(0, row.words.size()), row.words) << run.out << run.err;
  }
  // A command's help ends with its own words, not those of the tool.
  const ToolRun index_help = navtool(folder.path, {"index", "--help"});
  EXPECT_TRUE(index_help.out.ends_with("255-byte blocks).\n")) << index_help.out;
  EXPECT_EQ(index_help.out.find("diff"), std::string::npos) << index_help.out;
  // Standard output that takes nothing: help is status 1, as other tools
  // have it; a command's output is trouble.
  for (const auto& [args, status] : {std::pair{std::vector<std::string>{"--help"}, 1},
                                     std::pair{std::vector<std::string>{"dump", "GOOD.DAT"}, 2}}) {
    SCOPED_TRACE(args[0] + " > /dev/full");
    const ToolRun run =
        navtool(folder.path, args, "", {.append_to = "/dev/full", .plain_user = false});
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.err, "navtool: standard output: cannot write: No space left on device\n");
  }
}

// What bash offers after the words typed so far (bash's words: it parts
// --format=json into --format, = and json), with the script navtool writes
// loaded; the words offered are joined by "|".
std::string bash_completes(const std::string& folder, const std::string& words, int current) {
  write_file(folder, "complete.sh",
             "source <('" + navtool_path() +
                 "' completion bash)\n"
                 "COMP_WORDS=(" +
                 words + "); COMP_CWORD=" + std::to_string(current) +
                 "; _navtool; (IFS='|'; echo \"${COMPREPLY[*]}\")\n");
  const std::string command = "cd '" + folder + "' && bash complete.sh >completed 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << read_file(folder, "completed");
  std::string out = read_file(folder, "completed");
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(NavtoolCompletion, BashCompletesCommandsOptionsFormatsAndFiles) {
  ScratchFolder folder;
  write_file(folder.path, "MASTER.DAT", "");
  write_file(folder.path, "my old.dat", "");
  const struct {
    std::string words;
    int current;
    std::string offered;
  } rows[] = {
      {"navtool d", 1, "dump|diff|delta"},
      {"navtool diff --s", 2, "--summary"},
      {"navtool delta -", 2, "-o|--output|-h|--help"},
      {"navtool find -f g", 3, "geojson|geojsonseq|gpx"},
      {"navtool dump --n", 2, "--name|--near|--nearest"},
      {"navtool find --type N,V", 3, "N,V|N,VD|N,VT"},
      {"navtool load -f ''", 3, "csv|tsv"},
      {"navtool stats --format ''", 3, "table|json"},
      {"navtool dump --format =", 3, "csv|tsv|table|json|ndjson|geojson|geojsonseq|kml|gpx"},
      {"navtool stats --format = j", 4, "json"},
      {"navtool map --o", 2, "--output|--outline"},
      {"navtool check MAS", 2, "MASTER.DAT"},
      {"navtool check my", 2, "my old.dat"},
      {"navtool map --outline = my", 4, "my old.dat"},
      {"navtool i", 1, "index|import"},
      {"navtool import n", 2, "navdat"},
      {"navtool import ourairports --air", 3, "--airports|--airport-types"},
      {"navtool import navdat --air", 3, ""},
      {"navtool import ourairports --airport-types me", 4, "medium_airport"},
      {"navtool import ourairports --airport-types large_airport,s", 4,
       "large_airport,small_airport|large_airport,seaplane_base"},
      {"navtool import navdat --d", 3, "--date|--data"},
      {"navtool map --n", 2, "--no-outline|--name|--near|--nearest"},
      {"navtool load --l", 2, "--lenient"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(bash_completes(folder.path, row.words, row.current), row.offered) << row.words;
  }
}

}  // namespace
}  // namespace test_support
