// OurAirports' airports.csv and navaids.csv read by their header names, in
// the layout its data dictionary gives (every field quoted but the
// numbers): airports of the types asked for under their first short code,
// navaids of every kind the record codes hold, frequencies from kHz and
// TACAN channels, and malformed lists refused with their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navtool/formats/import_report.h"
#include "navtool/formats/import_rows.h"
#include "navtool/formats/ourairports_reader.h"
#include "tests/support/run_program.h"

namespace navtool {
namespace {

using test_support::ScratchFolder;
using test_support::write_file;

const std::string kAirportsHeader =
    "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
    "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\","
    "\"gps_code\",\"iata_code\",\"local_code\",\"home_link\",\"wikipedia_link\",\"keywords\"\n";

const std::string kAirports =
    kAirportsHeader +
    "3878,\"KSFO\",\"large_airport\",\"San Francisco International Airport\",37.61899948120117,"
    "-122.375,13,\"NA\",\"US\",\"US-CA\",\"San Francisco\",\"yes\",\"KSFO\",\"SFO\",\"SFO\",,,\n"
    "6523,\"00A\",\"heliport\",\"Total Rf "
    "Heliport\",40.070985,-74.933689,11,\"NA\",\"US\",\"US-PA\","
    "\"Bensalem\",\"no\",\"K00A\",,\"00A\",,,\n"
    "332240,\"AF-0005\",\"medium_airport\",\"Khost International Airport\",33.284605,69.80734,4204,"
    "\"AS\",\"AF\",\"AF-KHO\",\"Khost\",\"no\",\"OAKS\",\"KHT\",,,,\n"
    "3,\"AGGH\",\"large_airport\",\"Honiara International Airport\",-9.428,160.054993,28,\"OC\","
    "\"SB\",\"SB-GU\",\"\",\"yes\",\"AGGH\",\"HIR\",,,,\n"
    "4,\"US-1234\",\"medium_airport\",\"Nowhere Field\",40,-100,,\"NA\",\"US\",\"US-NE\","
    "\"Nowhere\",\"no\",,,,,,\n"
    "5,\"UUEE\",\"large_airport\",\"Sheremetyevo\",55.972599,37.4146,622,\"EU\",\"RU\",\"RU-MOS\","
    "\"Москва\",\"yes\",\"UUEE\",\"SVO\",,,,\n"
    "6,\"TJSJ\",\"large_airport\",\"Luis Munoz Marin International Airport\",18.4394,-66.0018,9,"
    "\"NA\",\"PR\",\"PR-U-A\",\"San Juan\",\"yes\",\"TJSJ\",\"SJU\",\"SJU\",,,\n"
    "7,\"PG-0042\",\"medium_airport\",\"Kiunga Airport\",-6.1257,141.2819,,\"OC\",\"PG\","
    "\"PG-WPD\",\"Kiunga\",\"yes\",,\"UNG\",,,,\n";

const std::string kNavaidsHeader =
    "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
    "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\","
    "\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\","
    "\"magnetic_variation_deg\",\"usageType\",\"power\",\"associated_airport\"\n";

const std::string kNavaids =
    kNavaidsHeader +
    "90184,\"Los_Angeles_VORTAC_US\",\"LAX\",\"Los Angeles\",\"VORTAC\",113600,33.933101654052734,"
    "-118.43199920654297,182,\"US\",113600,\"083X\",33.9334,-118.432,180,15.001,13.076,\"BOTH\","
    "\"HIGH\",\"KLAX\"\n"
    "85080,\"Drayton_Valley_Industrial_NDB-DME_CA\",\"3M\",\"Drayton Valley "
    "Industrial\",\"NDB-DME\","
    "385,53.26639938354492,-114.95500183105469,2785,\"CA\",110600,\"043X\",53.2681,-114.957,2785,,"
    "17.225,\"LO\",\"LOW\",\"CER3\"\n"
    "1,\"x\",\"NZY\",\"North Island\",\"TACAN\",,32.7,-117.2,,\"US\",,\"100X\",,,,,,\"BOTH\",,\n"
    "2,\"x\",\"GRO\",\"Groningen\",\"DME\",108950,53.1,6.6,10,\"NL\",108950,\"026Y\",,,,,,,,\n"
    "3,\"x\",\"MRM\",\"Martigues\",\"VOR\",108800,43.38,5.16,,\"FR\",,,,,,,2.5,\"BOTH\",\"HIGH\",\n"
    "4,\"x\",\"LON\",\"London\",\"NDB\",,51.5,0,,\"GB\",,,,,,,,\"LO\",\"LOW\",\n"
    "5,\"x\",\"ABCDEF\",\"Six Letters\",\"NDB\",350,41,-85,,\"US\",,,,,,,,,,\n"
    "6,\"x\",\"ЖД\",\"Zheleznodorozhny\",\"NDB\",520,55.7,38.0,,\"RU\",,,,,,,,,,\n"
    "9,\"x\",\"GNY\",\"Gurney\",\"NDB\",162,-10.3,150.3,,\"PG\",,,,,,,,,,\n"
    "10,\"x\",\"LF\",\"Low Frequency\",\"NDB\",149,60,30,,\"RU\",,,,,,,,,,\n"
    "7,\"x\",\"VX\",\"Far Off\",\"VOR\",120000,0,0,,\"XX\",,,,,,,,,,\n"
    "8,\"x\",\"LC\",\"Marker\",\"OM\",75000,0,0,,\"XX\",,,,,,,,,,\n";

struct Kept {
  std::string ident;
  std::string type;
  double frequency;
  std::string town;
  std::string country;
  std::string subdivision;
};

void read_lists(const std::string& airports, const std::string& navaids,
                const std::vector<std::string>& types = {"large_airport", "medium_airport"}) {
  ScratchFolder folder;
  reset_import_rows();
  reset_import_report();
  if (!airports.empty()) {
    write_file(folder.path, "airports.csv", airports);
    read_ourairports_airports(folder.path + "/airports.csv", types);
  }
  if (!navaids.empty()) {
    write_file(folder.path, "navaids.csv", navaids);
    read_ourairports_navaids(folder.path + "/navaids.csv");
  }
}

void expect_rows(const std::vector<Kept>& want) {
  ASSERT_EQ(import_rows.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const ImportRow& row = import_rows[i];
    SCOPED_TRACE(want[i].ident + " " + want[i].type);
    EXPECT_EQ(row.ident_view(), want[i].ident);
    EXPECT_EQ(std::string(row.type.data(), 2), want[i].type);
    EXPECT_DOUBLE_EQ(row.frequency, want[i].frequency);
    EXPECT_EQ(row.town.view(), want[i].town);
    EXPECT_EQ(std::string(row.country.data()), want[i].country);
    EXPECT_EQ(std::string(row.subdivision.data()), want[i].subdivision);
  }
}

TEST(OurAirportsReader, KeepsAirportsOfTheTypesAskedUnderTheirFirstShortCode) {
  read_lists(kAirports, "");
  expect_rows({
      {"KSFO", "A ", 0, "SAN FRANCISCO", "US", "CA"},
      {"OAKS", "A ", 0, "KHOST", "AF", "KHO"},
      {"AGGH", "A ", 0, "HONIARA", "SB", "GU"},
      {"UUEE", "A ", 0, "MOSKVA", "RU", "MOS"},
      {"TJSJ", "A ", 0, "SAN JUAN", "PR", "U-A"},
      {"UNG", "A ", 0, "KIUNGA", "PG", "WPD"},  // its IATA code, the only one it has
  });
  EXPECT_EQ(import_rows[0].line, 2u);
  EXPECT_DOUBLE_EQ(import_rows[0].lat, 37.61899948120117);
  EXPECT_EQ(import_rows[0].elevation_ft, 13);
  EXPECT_TRUE(import_rows[0].list_region_first);
  EXPECT_EQ(reported_rows(ImportReason::airport_types), 1u);
  EXPECT_EQ(reported_rows(ImportReason::bad_ident), 1u);  // US-1234 has no other code
  // Changes wait until a row is kept for good: KHOST under its GPS code,
  // Kiunga under its IATA code and with no elevation given, Moscow's name
  // from Cyrillic.
  EXPECT_EQ(reported_rows(ImportReason::ident_from_code), 0u);
  report_row_changes();
  EXPECT_EQ(reported_rows(ImportReason::ident_from_code), 2u);
  EXPECT_EQ(reported_rows(ImportReason::elevation_unknown), 1u);
  EXPECT_EQ(reported_rows(ImportReason::name_respelled), 1u);

  read_lists(kAirports, "", {"heliport"});
  expect_rows({{"00A", "A ", 0, "BENSALEM", "US", "PA"}});
}

TEST(OurAirportsReader, KeepsNavaidsOfEveryKindTheRecordCodesHold) {
  read_lists("", kNavaids);
  expect_rows({
      {"LAX", "VT", 113.6, "LOS ANGELES", "US", ""},
      {"3M", "N ", 385, "DRAYTON VALLEY", "CA", ""},
      {"3M", "D ", 110.6, "DRAYTON VALLEY", "CA", ""},
      {"NZY", "T ", 115.3, "NORTH ISLAND", "US", ""},  // channel 100X
      {"GRO", "D ", 108.95, "GRONINGEN", "NL", ""},
      {"MRM", "V ", 108.8, "MARTIGUES", "FR", ""},
      {"VD", "N ", 520, "ZHELEZNODOROZHNY", "RU", ""},
      {"GNY", "N ", 162, "GURNEY", "PG", ""},  // long-wave NDBs are kept from 150 kHz
  });
  EXPECT_TRUE(import_rows[0].has_variation);
  EXPECT_DOUBLE_EQ(import_rows[0].variation, 15.001);  // the slaved, not the magnetic
  EXPECT_FALSE(import_rows[5].has_variation);          // no slaved variation: the model's
  EXPECT_FALSE(import_rows[0].list_region_first);
  EXPECT_EQ(reported_rows(ImportReason::no_frequency), 1u);
  EXPECT_EQ(reported_rows(ImportReason::bad_ident), 1u);
  EXPECT_EQ(reported_rows(ImportReason::vor_band), 1u);
  EXPECT_EQ(reported_rows(ImportReason::ndb_band), 1u);
  EXPECT_EQ(reported_rows(ImportReason::other_kinds), 1u);
  report_row_changes();
  EXPECT_EQ(reported_rows(ImportReason::ndb_dme_split), 1u);
  EXPECT_EQ(reported_rows(ImportReason::ident_spelled), 1u);
  EXPECT_EQ(reported_rows(ImportReason::vor_model_variation), 1u);
  EXPECT_EQ(reported_rows(ImportReason::name_cut), 1u);  // Drayton Valley's row, its two records
  EXPECT_EQ(reported_rows(ImportReason::elevation_unknown), 4u);  // NZY, MRM, VD, GNY
}

TEST(PairedVhf, TakesTheChannelsOfTheVhfBand) {
  const struct {
    const char* channel;
    long khz;
  } rows[] = {{"17X", 108000}, {"17Y", 108050},  {"083X", 113600}, {"59Y", 112250},
              {"70X", 112300}, {"126Y", 117950}, {"16X", 0},       {"60X", 0},
              {"127X", 0},     {"83Z", 0},       {"X", 0},         {"", 0}};
  for (const auto& row : rows) EXPECT_EQ(paired_vhf_khz(row.channel), row.khz) << row.channel;
}

TEST(OurAirportsReaderDeathTest, RefusesAMalformedListWithItsLine) {
  const struct {
    std::string name;
    std::string list;
    std::string message;
  } rows[] = {
      {"airports.csv", "", "airports.csv:1: header: missing"},
      {"airports.csv", "\"ident\",\"type\",\"longitude_deg\"\n",
       "airports.csv:1: header: no column latitude_deg"},
      {"airports.csv", kAirportsHeader + "1,\"K1\",\"large_airport\",\"x\",north,1,,,,,,,,,,,,\n",
       "airports.csv:2: latitude_deg: not a number"},
      {"airports.csv", kAirportsHeader + "1,\"K1\",\"large_airport\",\"x\",91,1,,,,,,,,,,,,\n",
       "airports.csv:2: latitude_deg: outside -90 to 90"},
      {"airports.csv", kAirportsHeader + "1,\"K1\",\"large_airport\",\"x\",1,1,1.5e9,,,,,,,,,,,\n",
       "airports.csv:2: elevation_ft: outside -32768 to 32767"},
      {"airports.csv", kAirportsHeader + "1,\"K1\",\"large_airport\"\n",
       "airports.csv:2: row: fewer fields than the header has columns"},
      {"navaids.csv", "\"ident\",\"type\",\"latitude_deg\",\"longitude_deg\"\n",
       "navaids.csv:1: header: no column frequency_khz"},
      {"navaids.csv", kNavaidsHeader + "1,\"x\",\"AB\",\"A\",\"NDB\",3x0,1,1,,,,,,,,,,,,\n",
       "navaids.csv:2: frequency_khz: not a number"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    ScratchFolder folder;
    write_file(folder.path, row.name, row.list);
    const std::string path = folder.path + "/" + row.name;
    if (row.name == "airports.csv")
      EXPECT_EXIT(read_ourairports_airports(path, {"large_airport"}), testing::ExitedWithCode(2),
                  "^navtool: .*" + row.message + "\n$");
    else
      EXPECT_EXIT(read_ourairports_navaids(path), testing::ExitedWithCode(2),
                  "^navtool: .*" + row.message + "\n$");
  }
}

}  // namespace
}  // namespace navtool
