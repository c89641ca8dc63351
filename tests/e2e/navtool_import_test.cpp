// navtool import seen from outside, on small lists in the layouts their
// documentation gives: the records a US import and a world import make
// (facility codes, frequencies, TOWN,ST names with the state or country
// the position lies in, a VOR's own variation, the magnetic model's for
// the rest), the summary on standard error and the report row by row, and
// malformed lists and bad command lines refused with the data file as it
// was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/run_tool.h"

namespace test_support {
namespace {

const std::string kHeader = "ident,type,freq,name,lat,lon,var,var_dir,elev\n";

// Seattle's VORTAC as the 810 format's documentation has it, others of the
// same form, and two NDBs made up at points of the magnetic model's test
// grid (40 N 90 W in Illinois, 60 N 150 W in Alaska); Bilbao's variation
// as some lists give it, 0 to 360 degrees east.
const std::string kNavDat =
    "I\n"
    "810 Version - data cycle 2013.10, build 20131334, metadata NavXP810.\n"
    "3  47.43536111 -122.30961111    354 11680 130   19.0 SEA  SEATTLE VORTAC\n"
    "12  47.43536111 -122.30961111    354 11680 130    0.0 SEA  SEATTLE VORTAC\n"
    "3  38.58883333 -085.63600000    710 11240  40    1.0 ABB  NABB VORTAC\n"
    "12  38.58882500 -085.63599722    710 11240  40    0.0 ABB  NABB VORTAC\n"
    "3  41.98766667 -087.90488889    650 11390  40    2.0 ORD  CHICAGO O'HARE INTERNATIONAL "
    "VOR-DME\n"
    "2  40.00000000 -090.00000000      0   400  25    0.0 ZIL  ILLINI NDB\n"
    "2  60.00000000 -150.00000000      0   375  25    0.0 ZAK  KENAI NDB\n"
    "2  42.31222223 -082.07777778      0   236  25    0.0 4L   CHATHAM-KENT NDB\n"
    "3  43.30438232 -002.93588327    102 11590 130  356.7 BLV  BILBAO VOR-DME\n"
    "4  47.42939200 -122.30805600    338 11030  18    180.343 ISNQ KSEA 16L ILS-cat-III\n"
    "99\n";

// The navaids above as records. The model's variation is the magnetic
// model's test grid's (another implementation's) at 2026.0: -2.23 and 14.13.
const std::string kUsRows =
    "ABB,VT,112.4,\"NABB,IN\",38.58883333,-85.636,1,E,710\n"
    "ORD,VD,113.9,\"CHICAGO O'HARE,IL\",41.98766667,-87.90488889,2,E,650\n"
    "SEA,VT,116.8,\"SEATTLE,WA\",47.43536111,-122.30961111,19,E,354\n"
    "ZAK,N,375,\"KENAI,AK\",60,-150,14.13,E,0\n"
    "ZIL,N,400,\"ILLINI,IL\",40,-90,2.23,W,0\n";

// OurAirports' lists in their data dictionary's layout.
const std::string kAirports =
    "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
    "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\","
    "\"gps_code\",\"iata_code\",\"local_code\",\"home_link\",\"wikipedia_link\",\"keywords\"\n"
    "3878,\"KSFO\",\"large_airport\",\"San Francisco International Airport\",37.61899948120117,"
    "-122.375,13,\"NA\",\"US\",\"US-CA\",\"San Francisco\",\"yes\",\"KSFO\",\"SFO\",\"SFO\",,,\n"
    "6523,\"00A\",\"heliport\",\"Total Rf "
    "Heliport\",40.070985,-74.933689,11,\"NA\",\"US\",\"US-PA\","
    "\"Bensalem\",\"no\",\"K00A\",,\"00A\",,,\n"
    "5457,\"TJSJ\",\"large_airport\",\"Luis Munoz Marin International Airport\",18.4394,-66.0018,9,"
    "\"NA\",\"PR\",\"PR-U-A\",\"San Juan\",\"yes\",\"TJSJ\",\"SJU\",\"SJU\",,,\n"
    "1852,\"CYYZ\",\"large_airport\",\"Toronto Pearson International Airport\",43.6772,-79.6306,"
    "569,\"NA\",\"CA\",\"CA-ON\",\"Toronto\",\"yes\",\"CYYZ\",\"YYZ\",\"YYZ\",,,\n"
    // An ident with a space at its end, which the report must quote.
    "7,\"X1 \",\"closed\",\"Gone "
    "Field\",41,-75,,\"NA\",\"US\",\"US-PA\",\"Nowhere\",\"no\",,,,,,\n";
const std::string kNavaids =
    "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
    "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\","
    "\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\","
    "\"magnetic_variation_deg\",\"usageType\",\"power\",\"associated_airport\"\n"
    "90184,\"Los_Angeles_VORTAC_US\",\"LAX\",\"Los Angeles\",\"VORTAC\",113600,33.933101654052734,"
    "-118.43199920654297,182,\"US\",113600,\"083X\",33.9334,-118.432,180,15.001,13.076,\"BOTH\","
    "\"HIGH\",\"KLAX\"\n"
    "85080,\"Drayton_Valley_Industrial_NDB-DME_CA\",\"3M\",\"Drayton Valley "
    "Industrial\",\"NDB-DME\","
    "385,53.26639938354492,-114.95500183105469,2785,\"CA\",110600,\"043X\",53.2681,-114.957,2785,,"
    "17.225,\"LO\",\"LOW\",\"CER3\"\n";

// The CSV of a data file, through navtool dump.
std::string dumped(const std::string& folder, const std::string& data) {
  const ToolRun run = navtool(folder, {"dump", data});
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

// Compares the dump of data with the rows wanted, given as load takes them
// (and so dumped the same way): every field as it is, the variation within
// 0.1 degree, and for a row whose var is "?" (the model's at a place off
// its test grid) only its direction.
void expect_records(const std::string& folder, const std::string& data, const std::string& rows) {
  std::string loadable = kHeader + rows;
  for (std::size_t at; (at = loadable.find(",?,")) != std::string::npos;)
    loadable.replace(at, 3, ",0,");
  write_file(folder, "want.csv", loadable);
  ASSERT_EQ(navtool(folder, {"load", "want.csv", "WANT.DAT"}).status, 0);
  const auto wanted = csv_rows(kHeader + rows);
  const auto want = csv_rows(dumped(folder, "WANT.DAT"));
  const auto got = csv_rows(dumped(folder, data));
  ASSERT_EQ(got.size(), want.size()) << dumped(folder, data);
  for (std::size_t r = 1; r < want.size(); ++r) {
    SCOPED_TRACE(want[r][0] + "," + want[r][1]);
    for (std::size_t f = 0; f < want[r].size(); ++f) {
      if (f != 6) {
        EXPECT_EQ(got[r][f], want[r][f]) << "field " << f;
      } else if (wanted[r][6] != "?") {
        EXPECT_NEAR(std::stod(got[r][f]), std::stod(want[r][f]), 0.1);
      }
    }
  }
}

TEST(NavtoolImport, NavdatForACountryGivesEachRecordItsStateAndCountsWhatItLeftOut) {
  ScratchFolder folder;
  write_file(folder.path, "nav.dat", kNavDat);
  // The code in either case.
  const ToolRun run = navtool(folder.path, {"import", "navdat", "nav.dat", "--country", "us", "-o",
                                            "US.DAT", "--report", "report.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "navtool: 5 records written to US.DAT\n"
            "navtool: 3 rows left out: 1 ILS part or marker, 2 outside US; "
            "2 DMEs and TACANs folded into VORs, 1 name cut to 20 characters\n");
  expect_records(folder.path, "US.DAT", kUsRows);
  EXPECT_EQ(read_file(folder.path, "report.csv"),
            "file,line,ident,outcome,reason\n"
            "nav.dat,4,SEA,changed,DME or TACAN folded into a VOR\n"
            "nav.dat,6,ABB,changed,DME or TACAN folded into a VOR\n"
            "nav.dat,7,ORD,changed,name cut to 20 characters\n"
            "nav.dat,10,4L,left out,outside US\n"
            "nav.dat,11,BLV,left out,outside US\n"
            "nav.dat,12,ISNQ,left out,ILS part or marker\n");
}

// A fix.dat's fixes become waypoints (W, frequency 0, IDENT,ST, the
// model's variation, elevation 0), enroute and terminal alike. The US's
// fixes are far more than the program's sort takes: import says so, and
// what to do.
TEST(NavtoolImport, FixesBecomeWaypointsAndAListBeyondTheSortIsSaid) {
  ScratchFolder folder;
  write_file(folder.path, "fix.dat",
             "I\n1101 Version - data cycle 2101\n\n"
             " 40.000000  -90.000000 ZILLY ENRT K5 4530263\n"
             " 60.000000 -150.000000 KENAI PAEN PA 4530248\n"
             " 43.304382   -2.935883 BILBO LEBB LE 4530248\n"
             "99\n");
  ToolRun run =
      navtool(folder.path, {"import", "navdat", "fix.dat", "--country", "US", "-o", "US.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "navtool: 2 records written to US.DAT\n"
            "navtool: 1 row left out: 1 outside US\n");
  expect_records(folder.path, "US.DAT",
                 "KENAI,W,0,\"KENAI,AK\",60,-150,14.13,E,0\n"
                 "ZILLY,W,0,\"ZILLY,IL\",40,-90,2.23,W,0\n");

  std::string many = "I\n600 Version\n";
  for (int i = 0; i < 32768; ++i) {
    std::string ident = "F";
    for (int n = i, k = 0; k < 4; ++k, n /= 26) ident += static_cast<char>('A' + n % 26);
    char row[64];
    std::snprintf(row, sizeof row, "%.2f %.2f %s\n", 35 + (i % 100) * 0.05, -100 + (i / 100) * 0.03,
                  ident.c_str());
    many += row;
  }
  write_file(folder.path, "many.dat", many + "99\n");
  run = navtool(folder.path, {"import", "navdat", "many.dat", "--country", "US", "-o", "BIG.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "navtool: BIG.DAT holds 32,768 sort items, more than the 32,767 that S, L and U sort: "
            "extract a part with E and sort that, or import a part (--country, --box)\n"
            "navtool: 32768 records written to BIG.DAT\n"
            "navtool: no rows left out\n");
  // A box imports a part: the rows from 35 to 36 N, its edges included,
  // a fifth of the grid's latitudes and one more.
  run = navtool(folder.path, {"import", "navdat", "many.dat", "--country", "US", "--box",
                              "35,36,-100,-90", "-o", "PART.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "navtool: 6888 records written to PART.DAT\n"
            "navtool: 25880 rows left out: 25880 outside the box\n");
}

TEST(NavtoolImport, WithoutACountryEachRecordCarriesItsCountryCode) {
  ScratchFolder folder;
  write_file(folder.path, "nav.dat", kNavDat);
  const ToolRun run = navtool(folder.path, {"import", "navdat", "nav.dat", "-o", "WORLD.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  expect_records(folder.path, "WORLD.DAT",
                 "4L,N,236,\"CHATHAM-KENT,CA\",42.31222223,-82.07777778,?,W,0\n"
                 "ABB,VT,112.4,\"NABB,US\",38.58883333,-85.636,1,E,710\n"
                 "BLV,VD,115.9,\"BILBAO,ES\",43.30438232,-2.93588327,3.3,W,102\n"  // 356.7 E
                 "ORD,VD,113.9,\"CHICAGO O'HARE,US\",41.98766667,-87.90488889,2,E,650\n"
                 "SEA,VT,116.8,\"SEATTLE,US\",47.43536111,-122.30961111,19,E,354\n"
                 "ZAK,N,375,\"KENAI,US\",60,-150,14.13,E,0\n"
                 "ZIL,N,400,\"ILLINI,US\",40,-90,2.23,W,0\n");
  EXPECT_EQ(run.err.substr(run.err.find('\n') + 1),
            "navtool: 1 row left out: 1 ILS part or marker; "
            "2 DMEs and TACANs folded into VORs, 1 name cut to 20 characters, "
            "1 VOR variation brought within 180 degrees\n");
}

// What import writes, load takes: a record load would refuse is left out
// and reported with why (a VOR's variation beyond 180 degrees, or beyond
// what a record stores); one beyond 180 and within 360 is brought within
// 180 and reported; check finds no problem in the file, and its dump loads
// back as it is.
TEST(NavtoolImport, RecordsAreHeldToLoadsRulesAndWhatIsLeftOutOrChangedIsSaid) {
  ScratchFolder folder;
  write_file(folder.path, "nav.dat",
             "I\n"
             "810 Version - data cycle 2013.10, build 20131334, metadata NavXP810.\n"
             "3  47.43536111 -122.30961111    354 11680 130   1e30 SEA  SEATTLE VORTAC\n"
             "3  38.58883333 -085.63600000    710 11240  40   -200 ABB  NABB VORTAC\n"
             "3  41.98766667 -087.90488889    650 11390  40   1e39 ORD  CHICAGO VOR-DME\n"
             "12 41.98766667 -087.90488889    650 11390  40    0.0 ORD  CHICAGO VOR-DME\n"
             "3  46.38222222 -105.95352778   2641 11210 130   -720 MLS  MILES CITY VOR-DME\n"
             "99\n");
  std::string navaids = kNavaids;
  navaids.replace(navaids.find(",15.001,"), 8, ",-720,");
  write_file(folder.path, "navaids.csv", navaids);
  ToolRun run = navtool(folder.path, {"import", "navdat", "nav.dat", "--country", "US", "-o",
                                      "NAV.DAT", "--report", "nav.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "navtool: 2 records written to NAV.DAT\n"
            "navtool: 3 rows left out: 3 records load would refuse; "
            "1 VOR variation brought within 180 degrees\n");
  // Its VOR left out, Chicago's DME is a record of its own.
  expect_records(folder.path, "NAV.DAT",
                 "ABB,VT,112.4,\"NABB,IN\",38.58883333,-85.636,160,E,710\n"
                 "ORD,D,113.9,\"CHICAGO,IL\",41.98766667,-87.90488889,?,W,650\n");
  EXPECT_EQ(read_file(folder.path, "nav.csv"),
            "file,line,ident,outcome,reason\n"
            "nav.dat,3,SEA,left out,record load would refuse (var: beyond 180 degrees)\n"
            "nav.dat,4,ABB,changed,VOR variation brought within 180 degrees\n"
            "nav.dat,5,ORD,left out,record load would refuse (var: too large to store)\n"
            "nav.dat,7,MLS,left out,record load would refuse (var: beyond 180 degrees)\n");

  run = navtool(folder.path, {"import", "ourairports", "--navaids", "navaids.csv", "-o", "OA.DAT",
                              "--report", "oa.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file(folder.path, "oa.csv"),
            "file,line,ident,outcome,reason\n"
            "navaids.csv,2,LAX,left out,record load would refuse (var: beyond 180 degrees)\n"
            "navaids.csv,3,3M,changed,NDB-DME kept as an NDB and a DME\n"
            "navaids.csv,3,3M,changed,name cut to 20 characters\n");

  for (const std::string data : {"NAV.DAT", "OA.DAT"}) {
    SCOPED_TRACE(data);
    const ToolRun check = navtool(folder.path, {"check", data});
    EXPECT_EQ(check.status, 0) << check.out;
    write_file(folder.path, "dump.csv", dumped(folder.path, data));
    ASSERT_EQ(navtool(folder.path, {"load", "dump.csv", "AGAIN.DAT"}).status, 0);
    EXPECT_EQ(read_file(folder.path, "AGAIN.DAT"), read_file(folder.path, data));
  }
}

TEST(NavtoolImport, ARowFarFromEveryOutlineTakesTheNearestWithinReachAsAGuess) {
  // One square country, AA, from 55 to 65 N and 148.5 to 140 W, and three
  // NDBs at 60 N: 0.5 degrees of longitude west of it (15 nm), 1.5 (45 nm,
  // beyond the 30 nm that a position near an outline takes it within) and,
  // at 40 N 90 W, some 1,900 nm away. The last two at points of the
  // magnetic model's test grid.
  ScratchFolder folder;
  const std::string data = folder.path + "/data";
  std::filesystem::create_directory(data);
  std::filesystem::copy(ORVANE_SOURCE_DIR "/share/navtool/magnetic", data + "/magnetic",
                        std::filesystem::copy_options::recursive);
  write_file(
      data, "regions.geojson",
      R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"country":"AA"},)"
      R"("geometry":{"type":"Polygon","coordinates":[[[-148.5,55],[-140,55],[-140,65],[-148.5,65],)"
      R"([-148.5,55]]]}}]})");
  write_file(folder.path, "nav.dat",
             "I\n"
             "810 Version - data cycle 2013.10, build 20131334, metadata NavXP810.\n"
             "2  60.00000000 -150.00000000      0   375  25    0.0 ZAK  KENAI NDB\n"
             "2  60.00000000 -149.00000000      0   380  25    0.0 ZNR  NEAR NDB\n"
             "2  40.00000000 -090.00000000      0   400  25    0.0 ZIL  ILLINI NDB\n"
             "99\n");
  const ToolRun run = navtool(folder.path, {"import", "navdat", "nav.dat", "--data", data, "-o",
                                            "WORLD.DAT", "--report", "report.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  expect_records(folder.path, "WORLD.DAT",
                 "ZAK,N,375,\"KENAI,AA\",60,-150,14.13,E,0\n"
                 "ZNR,N,380,\"NEAR,AA\",60,-149,?,E,0\n");
  EXPECT_EQ(run.err,
            "navtool: 2 records written to WORLD.DAT\n"
            "navtool: 1 row left out: 1 in no country's outline; "
            "1 region guessed from the nearest outline\n");
  EXPECT_EQ(read_file(folder.path, "report.csv"),
            "file,line,ident,outcome,reason\n"
            "nav.dat,3,ZAK,changed,region guessed from the nearest outline (45 nm)\n"
            "nav.dat,5,ZIL,left out,in no country's outline\n");
}

TEST(NavtoolImport, OurAirportsGivesAirportsTheirRegionAndTerritoriesTheirCode) {
  ScratchFolder folder;
  write_file(folder.path, "airports.csv", kAirports);
  write_file(folder.path, "navaids.csv", kNavaids);
  ToolRun run = navtool(
      folder.path, {"import", "ourairports", "--airports", "airports.csv", "--navaids",
                    "navaids.csv", "--country", "US", "-o", "US.DAT", "--report", "report.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  expect_records(folder.path, "US.DAT",
                 "KSFO,A,0,\"SAN FRANCISCO,CA\",37.61899948120117,-122.375,?,E,13\n"
                 "LAX,VT,113.6,\"LOS ANGELES,CA\",33.933101654052734,-118.43199920654297,15,E,182\n"
                 "TJSJ,A,0,\"SAN JUAN,PR\",18.4394,-66.0018,?,W,9\n");
  EXPECT_EQ(run.err,
            "navtool: 3 records written to US.DAT\n"
            "navtool: 4 rows left out: 2 airports of other types, 2 outside US\n");
  EXPECT_EQ(read_file(folder.path, "report.csv"),
            "file,line,ident,outcome,reason\n"
            "airports.csv,3,00A,left out,airport of another type\n"
            "airports.csv,5,CYYZ,left out,outside US\n"
            "airports.csv,6,\"X1 \",left out,airport of another type\n"
            "navaids.csv,3,3M,left out,outside US\n");

  run = navtool(folder.path,
                {"import", "ourairports", "--airports", "airports.csv", "--navaids", "navaids.csv",
                 "--airport-types", "heliport,large_airport", "-o", "WORLD.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  expect_records(folder.path, "WORLD.DAT",
                 "00A,A,0,\"BENSALEM,US\",40.070985,-74.933689,?,W,11\n"
                 "3M,D,110.6,\"DRAYTON VALLEY,CA\",53.26639938354492,-114.95500183105469,?,E,2785\n"
                 "3M,N,385,\"DRAYTON VALLEY,CA\",53.26639938354492,-114.95500183105469,?,E,2785\n"
                 "CYYZ,A,0,\"TORONTO,CA\",43.6772,-79.6306,?,W,569\n"
                 "KSFO,A,0,\"SAN FRANCISCO,US\",37.61899948120117,-122.375,?,E,13\n"
                 "LAX,VT,113.6,\"LOS ANGELES,US\",33.933101654052734,-118.43199920654297,15,E,182\n"
                 "TJSJ,A,0,\"SAN JUAN,PR\",18.4394,-66.0018,?,W,9\n");
}

// Beyond the US: a country whose subdivisions have codes of one or two
// characters names each record by its subdivision, the list's where the
// outlines have it (BY), else the outlines' (Brandenburg, which the list
// codes BR and ISO 3166-2 BB), and a row the list places in the country
// that lies outside its outline the nearest subdivision's (an airfield
// placed in Germany at Salzburg, 6 nm over the border from Bavaria).
TEST(NavtoolImport, OtherCountriesBySubdivisionTheListsCodeWhereTheOutlinesHaveIt) {
  ScratchFolder folder;
  const std::string head = kAirports.substr(0, kAirports.find('\n') + 1);
  write_file(folder.path, "airports.csv",
             head +
                 "1,\"EDDM\",\"large_airport\",\"Munich\",48.353802,11.7861,1487,\"EU\",\"DE\","
                 "\"DE-BY\",\"Munich\",\"yes\",\"EDDM\",\"MUC\",,,,\n"
                 "2,\"EDDB\",\"large_airport\",\"Berlin Brandenburg\",52.362247,13.500672,157,"
                 "\"EU\",\"DE\",\"DE-BR\",\"Berlin\",\"yes\",\"EDDB\",\"BER\",,,,\n"
                 "3,\"EDXS\",\"medium_airport\",\"Border Field\",47.793301,13.004300,1411,\"EU\","
                 "\"DE\",,\"Salzburg\",\"no\",,,,,,\n"
                 "4,\"LSZH\",\"large_airport\",\"Zurich\",47.458056,8.548056,1417,\"EU\",\"CH\","
                 "\"CH-ZH\",\"Zurich\",\"yes\",\"LSZH\",\"ZRH\",,,,\n"
                 "5,\"SABE\",\"medium_airport\",\"Aeroparque\",-34.5592,-58.4156,18,\"SA\",\"AR\","
                 "\"AR-C\",\"Buenos Aires\",\"yes\",\"SABE\",\"AEP\",,,,\n");
  ToolRun run = navtool(folder.path, {"import", "ourairports", "--airports", "airports.csv",
                                      "--country", "DE", "-o", "DE.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  expect_records(folder.path, "DE.DAT",
                 "EDDB,A,0,\"BERLIN,BB\",52.362247,13.500672,?,E,157\n"
                 "EDDM,A,0,\"MUNICH,BY\",48.353802,11.7861,?,E,1487\n"
                 "EDXS,A,0,\"SALZBURG,BY\",47.793301,13.0043,?,E,1411\n");
  EXPECT_EQ(run.err,
            "navtool: 3 records written to DE.DAT\n"
            "navtool: 2 rows left out: 2 outside DE\n");
  // A code of one letter: the City of Buenos Aires, AR-C.
  run = navtool(folder.path, {"import", "ourairports", "--airports", "airports.csv", "--country",
                              "AR", "-o", "AR.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  expect_records(folder.path, "AR.DAT", "SABE,A,0,\"BUENOS AIRES,C\",-34.5592,-58.4156,?,W,18\n");
}

// Fields on borders the outlines draw a little off, in a list without its
// own regions: Leticia's airport, which the outlines put in Brazil, is
// Colombia's by its ICAO indicator SKLT; New Martinsville's seaplane base on
// the Ohio River, in Ohio by the outlines, West Virginia's by its FAA
// identifier WV37. A row whose list names its state keeps it, whatever its
// codes say (Moundsville's WV44 placed in Ohio).
TEST(NavtoolImport, WhereTheListNamesNoRegionAnAirportsCodesSettleItsSideOfABorder) {
  ScratchFolder folder;
  const std::string head = kAirports.substr(0, kAirports.find('\n') + 1);
  write_file(folder.path, "airports.csv",
             head +
                 "1,\"SKLT\",\"medium_airport\",\"Vasquez Cobo\",-4.1933,-69.9433,277,\"SA\",,,"
                 "\"Leticia\",\"yes\",\"SKLT\",\"LET\",,,,\n"
                 "2,\"WV37\",\"seaplane_base\",\"New Martinsville\",39.6359,-80.8704,620,\"NA\",,,"
                 "\"New Martinsville\",\"no\",\"WV37\",,\"WV37\",,,\n"
                 "3,\"WV44\",\"seaplane_base\",\"Moundsville\",39.9292,-80.7651,620,\"NA\",\"US\","
                 "\"US-OH\",\"Moundsville\",\"no\",\"WV44\",,\"WV44\",,,\n");
  const std::string types = "medium_airport,seaplane_base";
  ToolRun run = navtool(folder.path, {"import", "ourairports", "--airports", "airports.csv",
                                      "--airport-types", types, "-o", "WORLD.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  expect_records(folder.path, "WORLD.DAT",
                 "SKLT,A,0,\"LETICIA,CO\",-4.1933,-69.9433,?,W,277\n"
                 "WV37,A,0,\"NEW MARTINSVILLE,US\",39.6359,-80.8704,?,W,620\n"
                 "WV44,A,0,\"MOUNDSVILLE,US\",39.9292,-80.7651,?,W,620\n");
  run = navtool(folder.path, {"import", "ourairports", "--airports", "airports.csv",
                              "--airport-types", types, "--country", "US", "-o", "US.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  expect_records(folder.path, "US.DAT",
                 "WV37,A,0,\"NEW MARTINSVILLE,WV\",39.6359,-80.8704,?,W,620\n"
                 "WV44,A,0,\"MOUNDSVILLE,OH\",39.9292,-80.7651,?,W,620\n");
}

TEST(NavtoolImport, RefusesMalformedListsAndBadCommandLinesLeavingTheDataFileAsItWas) {
  const std::string old_contents = "the data file before";
  const struct {
    std::string file;
    std::string contents;
    std::vector<std::string> args;
    std::string message;  // after "navtool: "
  } rows[] = {
      {"nav.dat",
       kNavDat.substr(0, kNavDat.find("2  40")) + "2  40.0 west 0 400 25 0.0 ZIL ILLINI NDB\n99\n",
       {"import", "navdat", "nav.dat", "-o", "OUT.DAT"},
       "nav.dat:8: longitude 'west' is not a number"},
      {"nav.dat",
       kNavDat.substr(0, kNavDat.find("99\n")),
       {"import", "navdat", "nav.dat", "-o", "OUT.DAT"},
       "nav.dat: ends before its last row 99 (cut short?)"},
      {"airports.csv",
       kAirports + "9,\"K9\",\"large_airport\",\"x\",95,1,,,,,,,,,,,,\n",
       {"import", "ourairports", "--airports", "airports.csv", "-o", "OUT.DAT"},
       "airports.csv:7: latitude_deg: outside -90 to 90"},
      // Lines of any length, values cut short.
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "/dev/zero", "-o", "OUT.DAT"},
       "/dev/zero:1: line too long (more than 16 MiB)\n"},
      {"airports.csv",
       kAirports,
       {"import", "ourairports", "--airports", "/dev/zero", "-o", "OUT.DAT"},
       "/dev/zero:1: line too long (more than 16 MiB)\n"},
      {"nav.dat",
       kNavDat.substr(0, kNavDat.find("2  40")) + "2  40.0 " + std::string(5 << 20, 'w') +
           " 0 400 25 0.0 ZIL ILLINI NDB\n99\n",
       {"import", "navdat", "nav.dat", "-o", "OUT.DAT"},
       "nav.dat:8: longitude '" + std::string(40, 'w') + "...' is not a number\n"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat", "--date", std::string(100000, '2'), "-o", "OUT.DAT"},
       "import: --date: '" + std::string(40, '2') + "...' is not a date YYYY-MM-DD\n"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat", "--country", "usa", "-o", "OUT.DAT"},
       "import: --country: 'usa' is not an ISO 3166-1 country code (US, CA, DE)\n"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat", "--country", "ZZ", "-o", "OUT.DAT"},
       "import: --country: 'ZZ' is not an ISO 3166-1 country code (US, CA, DE)\n"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat", "--country", "uk", "-o", "OUT.DAT"},
       "import: --country: 'uk' is not an ISO 3166-1 code: the United Kingdom is GB\n"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat", "--box", "48,47,-123,-121", "-o", "OUT.DAT"},
       "import: --box: latitudes -90 to 90, the southern first\n"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat", "--date", "2026-02-30", "-o", "OUT.DAT"},
       "import: --date: '2026-02-30' is not a date YYYY-MM-DD"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat", "--date", "2031-01-01", "-o", "OUT.DAT"},
       "import: --date: 2031-01-01 is outside the years of the magnetic model (2025 to 2029)"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat", "--data", "nowhere", "-o", "OUT.DAT"},
       "import: no regions.geojson in nowhere"},
      {"nav.dat",
       kNavDat,
       {"import", "ourairports", "-o", "OUT.DAT"},
       "import ourairports: give --airports, --navaids or both (see navtool import --help)"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat", "--bogus", "-o", "OUT.DAT"},
       "import navdat: unknown option '--bogus' (see navtool import navdat --help)"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "-", "-", "-o", "OUT.DAT"},
       "import: standard input (-) can be read only once"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat", "-o", "OUT.DAT", "--report", "nav.dat"},
       "nav.dat: input file is output file"},
      {"nav.dat",
       kNavDat,
       {"import", "navdat", "nav.dat"},
       "import navdat: --output is required (see navtool import navdat --help)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    ScratchFolder folder;
    write_file(folder.path, row.file, row.contents);
    write_file(folder.path, "OUT.DAT", old_contents);
    const ToolRun run = navtool(folder.path, row.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.substr(0, 9 + row.message.size()), "navtool: " + row.message) << run.err;
    EXPECT_EQ(read_file(folder.path, "OUT.DAT"), old_contents);
    EXPECT_EQ(list_files(folder.path), (std::vector<std::string>{"OUT.DAT", row.file}));
  }
}

}  // namespace
}  // namespace test_support
