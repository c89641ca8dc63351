// The codes of airports by borders the shipped outlines draw a little off:
// each case's outline alone names the wrong side (checked first, so that
// the case shows the fault), and the codes the right one; and codes that
// must leave the outlines' answer as it is.
#include "navtool/geo/code_regions.h"

#include <gtest/gtest.h>

#include <string>

#include "navtool/geo/data_files.h"
#include "navtool/geo/icao_nationality.h"

namespace navtool {
namespace {

struct CodedField {
  const char* what;
  double lat, lon;
  const char* icao;     // the ICAO location indicator, "" for none
  const char* local;    // the local code
  const char* outline;  // region_text of region_of
  const char* settled;  // region_text once the codes are heard
};

class CodeRegions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    const std::string path =
        data_file_path(ORVANE_SOURCE_DIR "/share/navtool", regions_binary_file_name, error);
    ASSERT_TRUE(regions_load(path, error)) << error;
  }
  static RegionCode settled(const CodedField& field) {
    RegionCode code =
        region_by_nationality(field.lat, field.lon, region_of(field.lat, field.lon), field.icao);
    code.subdivision = subdivision_by_letters(field.lat, field.lon, code, field.local);
    return code;
  }
};

TEST_F(CodeRegions, AFieldsCodesNameTheSideOfTheBorderItLiesBy) {
  const CodedField fields[] = {
      // Nationality letters: SK Colombia, LX Gibraltar, FZ DR Congo, C Canada
      // (a national code in the ICAO series, at a field across the 49th
      // parallel).
      {"Leticia", -4.1933, -69.9433, "SKLT", "LET", "BR-AM", "CO"},
      {"Gibraltar", 36.1511, -5.3494, "LXGB", "", "ES-CA", "GI"},
      {"Goma", -1.6703, 29.2386, "FZNA", "", "RW-04", "CD"},
      {"Del Bonita", 48.9986, -112.776, "CEQ4", "CEQ4", "US-MT", "CA-AB"},
      // A US state's letters in the FAA's identifier, its postal code or
      // another pair the FAA gives it (TE Texas), and a Brazilian state's
      // in the code of its register.
      {"New Martinsville", 39.6359, -80.8704, "", "WV37", "US-OH", "US-WV"},
      {"Texas panhandle", 36.5084, -102.392, "", "5TE4", "US-OK", "US-TX"},
      {"Feijo", -8.1412, -70.3408, "SNOU", "AC0003", "BR-AM", "BR-AC"},
  };
  for (const CodedField& field : fields) {
    SCOPED_TRACE(field.what);
    ASSERT_EQ(region_text(region_of(field.lat, field.lon)), field.outline);
    EXPECT_EQ(region_text(settled(field)), field.settled);
  }
}

TEST_F(CodeRegions, CodesLeaveTheOutlinesAnswerWhereTheyNameNoNearerSide) {
  const CodedField fields[] = {
      // Territories under their state's letters keep their own codes.
      {"Mariehamn, Aland", 60.1219, 19.8983, "EFMA", "", "AX", "AX"},
      {"Longyearbyen, Svalbard", 78.2461, 15.4656, "ENSB", "", "SJ", "SJ"},
      // The named country or state lies far off: a code given in error.
      {"Brazil's letters at New York", 40.6398, -73.7789, "SBGR", "", "US-NY", "US-NY"},
      {"New York's at a Massachusetts field", 42.4298, -72.2168, "", "32NY", "US-MA", "US-MA"},
  };
  for (const CodedField& field : fields) {
    SCOPED_TRACE(field.what);
    ASSERT_EQ(region_text(region_of(field.lat, field.lon)), field.outline);
    EXPECT_EQ(region_text(settled(field)), field.settled);
  }
}

TEST(IcaoNationality, ALocationIndicatorNamesItsStatesByItsLongestPrefix) {
  const struct {
    const char* code;
    const char* countries;
  } cases[] = {
      {"KJFK", "US"},    {"CYYZ", "CA"}, {"ZKPY", "KP"}, {"ZBAA", "CN"}, {"LIKD", "IT SM VA"},
      {"UAFM", "KZ KG"}, {"RK6K", "KR"}, {"QQQQ", ""},   {"12AB", ""},   {"KJF", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(icao_nationality(c.code), c.countries) << c.code;
}

}  // namespace
}  // namespace navtool
