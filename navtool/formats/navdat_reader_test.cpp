// nav.dat and fix.dat read as their formats' documentation lays them out:
// the rows kept with their facility codes, frequencies and towns, the rows
// left out by reason, the 810 and the 1100 column layouts of nav.dat and
// the 600, 1101 and 1200 ones of fix.dat, plain and gzip, DMEs and TACANs
// folded into their VORs, and malformed lists refused with their line.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "navtool/formats/import_report.h"
#include "navtool/formats/import_rows.h"
#include "navtool/formats/navdat_reader.h"
#include "navtool/formats/text_lines.h"
#include "navtool/formats/vor_folding.h"
#include "tests/support/run_program.h"

namespace navtool {
namespace {

using test_support::ScratchFolder;
using test_support::write_file;

// Rows of each code in the 810 layout (after the list of the navaids of
// Seattle in the format's documentation, and others of the same form).
const std::string kNav810 =
    "I\r\n"
    "810 Version - data cycle 2013.10, build 20131334, metadata NavXP810.\r\n"
    "2  47.63169444 -122.38819444      0   362  25    0.0 BF   NOLLA NDB\r\n"
    "3  47.43536111 -122.30961111    354 11680 130   19.0 SEA  SEATTLE VORTAC\r\n"
    "12  47.43536111 -122.30961111    354 11680 130    0.0 SEA  SEATTLE VORTAC\r\n"
    "3  41.98766667 -087.90488889    650 11390  40    2.0 ORD  CHICAGO O'HARE IN VOR-DME\r\n"
    "12  41.98767222 -087.90488611    650 11390  40    0.0 ORD  CHICAGO O'HARE IN VOR-DME\r\n"
    "3  46.38222222 -105.95352778   2641 11210 130   15.0 MLS  MILES CITY VOR-DME\r\n"
    "13  57.10393300  009.99280800     57 11670 199    0.0 AAL  AALBORG TACAN\r\n"
    "3  57.10371900  009.99557800     57 11670 100    1.0 AAL  AALBORG VOR-DME\r\n"
    "13  50.13513900  001.85469400    223 10845  80    0.0 ABB  ABBEVILLE DME\r\n"
    "3  38.58883333 -085.63600000    710 11240  40    1.0 ABB  NABB VORTAC\r\n"
    "13  53.26639938 -114.95500183   2785 11060  25    0.0 3M   DRAYTON VALLEY NDB-DME\r\n"
    "2  53.26639938 -114.95500183   2785   385  25    0.0 3M   DRAYTON VALLEY NDB-DME\r\n"
    "4  47.42939200 -122.30805600    338 11030  18    180.343 ISNQ KSEA 16L ILS-cat-III\r\n"
    "6  47.46081400 -122.30939400    425 11030  10 300180.343 ISNQ KSEA 16L GS\r\n"
    "7  47.54003900 -122.31103200      0     0   0    180.343 ---- KSEA 16L OM\r\n"
    "12  47.43433300 -122.30630000    369 11030  18      0.000 ISNQ KSEA 16L DME-ILS\r\n"
    "13  53.12233000  006.58760600     17 10990  18    0.0 GRO  EHGG 23 DME\r\n"
    "2  41.94555556 -087.86805556      0   332  25    0.0 OR   NOLAN LOM\r\n"
    "2  38.10000000 -077.10000000     99   396  50    0.0 ZZA  ZZZ TEST A NDB\r\n"
    "2  38.80033333 -090.64141667      0   126  50    0.0 LM   OBLIO NDB\r\n"
    "3  40.00000000 -100.00000000      0 10790  40    5.0 LOW  LOW BAND VOR\r\n"
    "2  55.15277778  038.28861111    514   732  80    0.0 \xc0\xce AKSINYINO NDB\r\n"
    "2  68.55583333  146.23166667    125   153  50    0.0 BG   BELAYA GORA NDB\r\n"
    "99\r\n";

struct Kept {
  std::string ident;
  std::string type;
  double frequency;
  std::string town;
  bool has_variation;
  double variation;
};

std::vector<Kept> kept_rows() {
  std::vector<Kept> out;
  for (const ImportRow& row : import_rows)
    if (row.kept)
      out.push_back({std::string(row.ident_view()), std::string(row.type.data(), 2), row.frequency,
                     std::string(row.town.view()), row.has_variation, row.variation});
  return out;
}

void read_fixture(const std::string& name, const std::string& text) {
  ScratchFolder folder;
  write_file(folder.path, name, text);
  reset_import_rows();
  reset_import_report();
  read_navdat(folder.path + "/" + name);
}

void expect_rows(const std::vector<Kept>& want) {
  const std::vector<Kept> got = kept_rows();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].ident + " " + want[i].type);
    EXPECT_EQ(got[i].ident, want[i].ident);
    EXPECT_EQ(got[i].type, want[i].type);
    EXPECT_DOUBLE_EQ(got[i].frequency, want[i].frequency);
    EXPECT_EQ(got[i].town, want[i].town);
    EXPECT_EQ(got[i].has_variation, want[i].has_variation);
    if (want[i].has_variation) {
      EXPECT_DOUBLE_EQ(got[i].variation, want[i].variation);
    }
  }
}

// Writes text gzip-compressed as folder/name and returns its path.
std::string gzip_file(const ScratchFolder& folder, const std::string& name,
                      const std::string& text) {
  const std::string path = folder.path + "/" + name;
  gzFile gz = gzopen(path.c_str(), "wb");
  EXPECT_NE(gz, nullptr);
  gzwrite(gz, text.data(), static_cast<unsigned>(text.size()));
  gzclose(gz);
  return path;
}

TEST(NavdatReader, KeepsNavaidsByRowCodeAndLeavesOutTheRestByReason) {
  read_fixture("nav.dat", kNav810);
  expect_rows({
      {"BF", "N ", 362, "NOLLA", false, 0},
      {"SEA", "VT", 116.80, "SEATTLE", true, 19},
      {"SEA", "T ", 116.80, "SEATTLE", false, 0},
      {"ORD", "VD", 113.90, "CHICAGO O'HARE IN", true, 2},
      {"ORD", "D ", 113.90, "CHICAGO O'HARE IN", false, 0},
      {"MLS", "VD", 112.10, "MILES CITY", true, 15},
      {"AAL", "T ", 116.70, "AALBORG", false, 0},
      {"AAL", "VD", 116.70, "AALBORG", true, 1},
      {"ABB", "D ", 108.45, "ABBEVILLE", false, 0},
      {"ABB", "VT", 112.40, "NABB", true, 1},
      {"3M", "D ", 110.60, "DRAYTON VALLEY", false, 0},
      {"3M", "N ", 385, "DRAYTON VALLEY", false, 0},
      {"BG", "N ", 153, "BELAYA GORA", false, 0},  // a long-wave NDB
  });
  EXPECT_EQ(reported_rows(ImportReason::ils_and_markers),
            5u);  // 4, 6, 7, a DME-ILS, a runway's DME
  EXPECT_EQ(reported_rows(ImportReason::locators), 1u);
  EXPECT_EQ(reported_rows(ImportReason::test_stations), 1u);
  EXPECT_EQ(reported_rows(ImportReason::ndb_band), 1u);
  EXPECT_EQ(reported_rows(ImportReason::vor_band), 1u);
  EXPECT_EQ(reported_rows(ImportReason::bad_ident), 1u);
  EXPECT_EQ(import_summary(),
            "10 rows left out: 5 ILS parts and markers, 1 locator at an outer marker (LOM), 1 test "
            "station, 1 outside the NDB band (150-1750 kHz), 1 outside the VOR band "
            "(108.00-117.95 MHz), 1 with an ident not of 1 to 5 capitals and digits");

  // The DMEs and the TACAN of the same idents within 0.05 degrees are their
  // VORs': Aalborg's TACAN turns its VOR-DME into a VORTAC; Abbeville's DME
  // is an ocean away from the Nabb VORTAC, and Drayton Valley's has no VOR.
  fold_dmes_into_vors();
  expect_rows({
      {"BF", "N ", 362, "NOLLA", false, 0},
      {"SEA", "VT", 116.80, "SEATTLE", true, 19},
      {"ORD", "VD", 113.90, "CHICAGO O'HARE IN", true, 2},
      {"MLS", "VD", 112.10, "MILES CITY", true, 15},
      {"AAL", "VT", 116.70, "AALBORG", true, 1},
      {"ABB", "D ", 108.45, "ABBEVILLE", false, 0},
      {"ABB", "VT", 112.40, "NABB", true, 1},
      {"3M", "D ", 110.60, "DRAYTON VALLEY", false, 0},
      {"3M", "N ", 385, "DRAYTON VALLEY", false, 0},
      {"BG", "N ", 153, "BELAYA GORA", false, 0},  // a long-wave NDB
  });
  EXPECT_EQ(reported_rows(ImportReason::folded_into_vor), 3u);
}

// A row the list gives twice (the same ident, code, frequency and place)
// makes one record; the same ident elsewhere is another navaid.
TEST(NavdatReader, KeepsARowGivenTwiceOnce) {
  read_fixture("nav.dat",
               "I\n810 Version\n"
               "2  33.28694445 -081.94688886 0 208 25 0.0 AG   BUSHY PARK NDB\n"
               "2  33.28694445 -081.94688886 0 208 25 0.0 AG   BUSHY PARK NDB\n"
               "2 -34.00000000  151.00000000 0 208 25 0.0 AG   SOMEWHERE ELSE NDB\n"
               "99\n");
  drop_repeated_rows();
  expect_rows(
      {{"AG", "N ", 208, "BUSHY PARK", false, 0}, {"AG", "N ", 208, "SOMEWHERE ELSE", false, 0}});
  EXPECT_EQ(reported_rows(ImportReason::repeated), 1u);
  EXPECT_FALSE(import_rows[1].kept);  // the second of the two
}

// The 1100 and 1200 layouts: two region columns between the ident and the
// name, new row codes for approach points; gzip-compressed as shipped.
TEST(NavdatReader, ReadsThe1100And1200LayoutsPlainAndCompressed) {
  const std::string rows =
      "2  47.63169444 -122.38819444      0   362  25      0.000 BF   ENRT K1 NOLLA NDB\n"
      "3  47.43536111 -122.30961111    354 11680 130     19.000 SEA  ENRT K1 SEATTLE VORTAC\n"
      "12 47.43536111 -122.30961111    354 11680 130      0.000 SEA  ENRT K1 SEATTLE VORTAC DME\n"
      "12 47.43433300 -122.30630000    369 11030  18      0.000 ISNQ KSEA K1 16L DME-ILS\n"
      "14 47.46375400 -122.31077300    433     0   0    180.343 FA16 KSEA K1 16L GLS\n"
      "15 47.44400000 -122.30900000    433 20351   0      0.000 GBAS KSEA K1 KSEA GLS\n"
      "16 47.46375400 -122.31077300    433     0   0    180.343 RW16 KSEA K1 16L LTP\n"
      "99\n";
  for (const char* version : {"1100", "1200"}) {
    SCOPED_TRACE(version);
    const std::string list =
        std::string("A\n") + version + " Version - data cycle 2401.\n\n" + rows;
    read_fixture("earth_nav.dat", list);
    expect_rows({{"BF", "N ", 362, "NOLLA", false, 0},
                 {"SEA", "VT", 116.80, "SEATTLE", true, 19},
                 {"SEA", "T ", 116.80, "SEATTLE", false, 0}});
    EXPECT_EQ(reported_rows(ImportReason::ils_and_markers), 1u);
    EXPECT_EQ(reported_rows(ImportReason::approach_aids), 3u);
    EXPECT_EQ(import_rows[1].line, 5u);  // a blank line counts
  }

  ScratchFolder folder;
  // The mark line blank, as in some copies.
  const std::string path = gzip_file(folder, "nav.dat.gz", "\r\n1100 Version\n" + rows);
  reset_import_rows();
  reset_import_report();
  read_navdat(path);
  EXPECT_EQ(import_rows.size(), 3u);
}

// A fix.dat's fixes are waypoints: W, frequency 0, the ident for a town (so
// the name is IDENT,ST), the model's variation; enroute and terminal fixes
// alike. The version tells a 600 or 1101 list; a 1100 or 1200 one is told
// from a nav.dat of that version by its first row, a latitude.
TEST(NavdatReader, ReadsFixListsAsWaypointsInEachLayout) {
  const struct {
    const char* title;
    std::string list;
  } lists[] = {
      {"600",
       "I\n600 Version - data cycle 2013.10, build 20131334, metadata FixXP700.\n\n"
       " 47.434822 -122.306994 HUMPP\n"
       " 00.000000  000.000000 0000E\n"
       " 40.000000 -100.000000 TOOLONG\n"
       "99\n"},
      {"1101",
       "I\n1101 Version - data cycle 2101\n\n"
       " 47.434822 -122.306994 HUMPP ENRT K1 4530263\n"
       " 00.000000  000.000000 0000E ENRT KZ\n"
       " 40.000000 -100.000000 TOOLONG ENRT K3 4530263\n"
       "99\n"},
      {"1100",
       "A\n1100 Version\n"
       "47.434822 -122.306994 HUMPP KSEA K1 4530263\n"
       "0 0 0000E ENRT KZ 0\n"
       "40 -100 TOOLONG ENRT K3 4530263\n"
       "99\n"},
      {"1200",
       "I\n1200 Version - data cycle 2301\n\n"
       " 47.434822 -122.306994 HUMPP ENRT K1 4530263 HUMPP\n"
       " 00.000000  000.000000 0000E ENRT KZ 4530263\n"
       " 40.000000 -100.000000 TOOLONG ENRT K3 2105430 SEATTLE CENTER VFR\n"
       "99\n"},
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list.title);
    read_fixture("fix.dat", list.list);
    expect_rows({{"HUMPP", "W ", 0, "", false, 0}, {"0000E", "W ", 0, "", false, 0}});
    EXPECT_DOUBLE_EQ(import_rows[0].lat, 47.434822);
    EXPECT_DOUBLE_EQ(import_rows[0].lon, -122.306994);
    EXPECT_EQ(import_rows[0].elevation_ft, 0);
    EXPECT_EQ(import_rows[0].changes, 0u);  // the ident as the town is no change
    EXPECT_EQ(reported_rows(ImportReason::bad_ident), 1u);
  }

  ScratchFolder folder;
  reset_import_rows();
  reset_import_report();
  read_navdat(gzip_file(folder, "fix.dat.gz", lists[0].list));
  EXPECT_EQ(import_rows.size(), 2u);
}

TEST(NavdatReaderDeathTest, RefusesAMalformedListWithItsLine) {
  const std::string head = "I\n810 Version\n";
  const std::string good = "2  47.63169444 -122.38819444 0 362 25 0.0 BF NOLLA NDB\n";
  const std::string endless(kMaxLineBytes + 1, 'x');
  const struct {
    std::string list;
    std::string message;
    bool gzip = false;
  } rows[] = {
      {"", "nav.dat: no version line, not a nav.dat or fix.dat list"},
      {"I\n\n", "nav.dat: no version line, not a nav.dat or fix.dat list"},
      {"1000 Version\n",
       "nav.dat:1: version '1000': nav.dat's 810, 1100 and 1200 and fix.dat's 600, 1100 and "
       "1200 are read"},
      {"I\n740 Version\n99\n",
       "nav.dat:2: version '740': nav.dat's 810, 1100 and 1200 and fix.dat's 600, 1100 and "
       "1200 are read"},
      {head + good, "nav.dat: ends before its last row 99 \\(cut short\\?\\)"},
      {head + good + "2  47.6 -122.3 0 362 25 0.0\n99\n",
       "nav.dat:4: a row of code 2 has 7 fields before its name, not 8"},
      {head + "3  north -122.3 0 11680 130 19.0 SEA SEATTLE VORTAC\n99\n",
       "nav.dat:3: latitude 'north' is not a number"},
      {head + "3  91 -122.3 0 11680 130 19.0 SEA SEATTLE VORTAC\n99\n",
       "nav.dat:3: latitude outside -90 to 90"},
      {head + "11 47.6 -122.3 0 362 25 0.0 BF NOLLA NDB\n99\n",
       "nav.dat:3: row code 11 is none of nav.dat's \\(2 to 9, 12 to 16, 99\\)"},
      {head + "X\n99\n", "nav.dat:3: row code 'X' is not a number"},
      {"I\n600 Version\n 47.4 -122.3\n99\n", "nav.dat:3: a fix row has 2 fields, not 3 or more"},
      {"I\n1101 Version\n 47.4 -122.3 HUMPP ENRT\n99\n",
       "nav.dat:3: a fix row has 4 fields, not 5 or more"},
      {"I\n1200 Version\n 47.4 -122.3 HUMPP ENRT K1\n99\n",
       "nav.dat:3: a fix row has 5 fields, not 6 or more"},
      {"I\n600 Version\n 47.4 west HUMPP\n99\n", "nav.dat:3: longitude 'west' is not a number"},
      {"I\n600 Version\n 47.4 -190 HUMPP\n99\n", "nav.dat:3: longitude outside -180 to 180"},
      {"I\n600 Version\n 47.4 -122.3 HUMPP\n",
       "nav.dat: ends before its last row 99 \\(cut short\\?\\)"},
      // Lines beyond the bound, a few kilobytes compressed; a field of
      // megabytes, cut short in the message.
      {head + endless + "\n99\n", "nav.dat:3: line too long \\(more than 16 MiB\\)"},
      {head + good + endless, "nav.dat:4: line too long \\(more than 16 MiB\\)", true},
      {head + "2 " + endless.substr(1 << 20) + " -122.3 0 362 25 0.0 BF NOLLA NDB\n99\n",
       "nav.dat:3: latitude '" + std::string(40, 'x') + "\\.\\.\\.' is not a number"},
      {endless.substr(1 << 20) + " Version\n",
       "nav.dat:1: version '" + std::string(40, 'x') +
           "\\.\\.\\.': nav.dat's 810, 1100 and 1200 and fix.dat's 600, 1100 and 1200 are read"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message.substr(0, 80));
    ScratchFolder folder;
    const std::string path =
        row.gzip ? gzip_file(folder, "nav.dat", row.list)
                 : (write_file(folder.path, "nav.dat", row.list), folder.path + "/nav.dat");
    EXPECT_EXIT(read_navdat(path), testing::ExitedWithCode(2),
                "^navtool: .*" + row.message + "\n$");
  }
}

}  // namespace
}  // namespace navtool
