// The regions: the shipped outlines at places whose country and state are
// known (border towns, islands, both sides of the date line, offshore), and
// the point-in-polygon index on a small file of squares where the answer
// follows from the drawing.
#include "navtool/geo/regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "navtool/geo/data_files.h"
#include "navtool/geo/subdivided_countries.h"
#include "tests/support/run_program.h"

namespace navtool {
namespace {

constexpr double kRadian = std::numbers::pi / 180;

struct Place {
  const char* what;
  double lat, lon;
  const char* region;  // region_text of the answer
};

std::string shipped(const char* name) {
  std::string error;
  const std::string path = data_file_path(ORVANE_SOURCE_DIR "/share/navtool", name, error);
  EXPECT_FALSE(path.empty()) << error;
  return path;
}

// The places looked up all at once, as an import looks up its rows, in
// lists shorter and longer than the reads ahead of a lookup: each its own
// answer.
void expect_all_at_once(std::span<const Place> places) {
  std::vector<RegionPlace> at;
  for (const Place& place : places) at.push_back({place.lat, place.lon});
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, at.size()}) {
    std::vector<RegionCode> codes(count);
    regions_of(std::span(at).first(count), codes);
    for (std::size_t i = 0; i < count; ++i)
      EXPECT_EQ(region_text(codes[i]), places[i].region) << places[i].what << " of " << count;
  }
}

// make-regions writes the binary form beside the GeoJSON: it must be what
// navtool builds from the GeoJSON, byte for byte, or the two answer apart.
TEST(Regions, ShippedBinaryIsTheShippedGeoJsonBuilt) {
  std::string error;
  ASSERT_TRUE(regions_load(shipped(regions_file_name), error)) << error;
  const std::span<const unsigned char> built = regions_image_bytes();
  const std::vector<unsigned char> from_geojson(built.begin(), built.end());
  ASSERT_TRUE(regions_load(shipped(regions_binary_file_name), error)) << error;
  const std::span<const unsigned char> mapped = regions_image_bytes();
  ASSERT_EQ(mapped.size(), from_geojson.size()) << "make-regions writes both files";
  const auto differ = std::mismatch(mapped.begin(), mapped.end(), from_geojson.begin());
  EXPECT_EQ(differ.first, mapped.end())
      << "first difference at byte " << (differ.first - mapped.begin());
}

// The help's list of the countries by subdivision is the shipped outlines'.
TEST(Regions, CountriesBySubdivisionAreTheShippedOutlines) {
  std::string error;
  ASSERT_TRUE(regions_load(shipped(regions_binary_file_name), error)) << error;
  std::vector<std::string> outlined;
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b)
      if (region_has_subdivisions(std::string{a, b})) outlined.push_back(std::string{a, b});
  const std::vector<std::string> listed(std::begin(kSubdividedCountries),
                                        std::end(kSubdividedCountries));
  EXPECT_EQ(outlined, listed);
  EXPECT_TRUE(region_is_subdivision("DE", "BY"));
  EXPECT_TRUE(region_is_subdivision("AR", "C"));
  EXPECT_FALSE(region_is_subdivision("DE", "BR"));  // Brandenburg is BB
  EXPECT_FALSE(region_is_subdivision("GB", "ENG"));
}

TEST(Regions, ShippedOutlinesGivePlacesTheirCountryAndState) {
  std::string error;
  ASSERT_TRUE(regions_load(shipped(regions_binary_file_name), error)) << error;
  // Positions of the towns and navaids from their charts and gazetteers;
  // the state is the one the place is in, whatever a nearest airport says.
  const Place places[] = {
      {"NABB VORTAC, north of the Ohio", 38.5888, -85.6360, "US-IN"},
      {"Louisville, south of the Ohio", 38.2527, -85.7585, "US-KY"},
      {"Dyersburg VORTAC, east of the Mississippi", 36.0186, -89.3177, "US-TN"},
      {"Blytheville, west of the Mississippi", 35.9273, -89.9190, "US-AR"},
      {"Kansas City, Kansas", 39.1141, -94.6275, "US-KS"},
      {"Kansas City, Missouri", 39.0997, -94.5786, "US-MO"},
      {"Rosecrans airport, St. Joseph, west of the Missouri", 39.7719, -94.9097, "US-MO"},
      {"Sky Harbor airport, Duluth, on Minnesota Point", 46.7219, -92.0434, "US-MN"},
      {"Red Wing airport, across the Mississippi in Wisconsin", 44.5894, -92.4850, "US-WI"},
      {"Washington", 38.8977, -77.0365, "US-DC"},
      {"Chatham-Kent NDB, across the lake from Detroit", 42.3122, -82.0778, "CA-ON"},
      {"Windsor airport", 42.2756, -82.9556, "CA-ON"},
      {"Detroit City airport", 42.4092, -83.0099, "US-MI"},
      {"Wyandotte, on the Detroit River", 42.2084, -83.1442, "US-MI"},
      {"Presque Isle Bay, Erie, in Lake Erie", 42.1475, -80.1005, "US-PA"},
      {"Lake Erie off Dunkirk", 42.5000, -79.5000, "US-NY"},
      {"Vancouver", 49.2827, -123.1207, "CA-BC"},
      {"Montreal", 45.5017, -73.5673, "CA-QC"},
      {"Iqaluit", 63.7467, -68.5170, "CA-NU"},
      {"Honolulu", 21.3069, -157.8583, "US-HI"},
      {"Anchorage", 61.2181, -149.9003, "US-AK"},
      {"Bettles, deep in Alaska", 66.9139, -151.5290, "US-AK"},
      {"Attu, Alaska east of the date line", 52.8300, 173.1800, "US-AK"},
      {"San Juan", 18.4655, -66.1057, "PR"},
      {"Guam", 13.4443, 144.7937, "GU"},
      {"Charlotte Amalie", 18.3419, -64.9307, "VI"},
      {"Pago Pago", -14.2756, -170.7020, "AS"},
      {"Saipan", 15.1850, 145.7467, "MP"},
      {"Midway", 28.2072, -177.3735, "UM-71"},
      {"Sao Paulo", -23.5505, -46.6333, "BR-SP"},
      {"Brasilia", -15.7939, -47.8828, "BR-DF"},
      {"Fazenda Chapadao airstrip, Bahia beside Tocantins", -11.9830, -46.2152, "BR-BA"},
      {"Sete Povos airstrip, Bahia beside Goias", -12.8639, -46.1633, "BR-BA"},
      {"Itapiranga, Santa Catarina", -27.1425, -53.6858, "BR-SC"},
      {"Marambaia airfield, Rio de Janeiro's spit", -23.0664, -43.8795, "BR-RJ"},
      {"Berlin", 52.5200, 13.4050, "DE-BE"},
      {"Delhi", 28.6139, 77.2090, "IN-DL"},
      {"Fort-de-France", 14.6161, -61.0588, "MQ"},
      {"Cayenne", 4.9224, -52.3135, "GF"},
      {"Longyearbyen", 78.2232, 15.6267, "SJ"},
      {"Anadyr", 64.7337, 177.5089, "RU"},
      {"Lavrentiya, Russia west of the date line", 65.5800, -171.0000, "RU"},
      {"Suva", -18.1416, 178.4419, "FJ-C"},
      {"McMurdo", -77.8460, 166.6760, "AQ"},
      {"South Pole", -89.9900, 45.0000, "AQ"},
      {"Rangiroa", -14.9543, -147.6608, "PF"},
      {"Bimini", 25.7267, -79.2983, "BS"},
      {"Lampedusa, Agrigento's", 35.5000, 12.6000, "IT-AG"},
      {"Iwo Jima, Tokyo's", 24.7840, 141.3227, "JP-13"},
      {"Middleton Island, in the Gulf of Alaska", 59.4499, -146.3070, "US-AK"},
      {"Sanikiluaq, Belcher Islands in Hudson Bay", 56.5381, -79.2247, "CA-NU"},
      {"Akimiski Island in James Bay", 53.0500, -81.3000, "CA-NU"},
      {"Fernando de Noronha, a district of Pernambuco", -3.8547, -32.4244, "BR-PE"},
      {"Alderney, Channel Islands", 49.7139, -2.2050, "GG"},
      {"Hammerfest, Norway's north coast", 70.6634, 23.6821, "NO"},
      {"Bear Island", 74.4300, 19.0500, "SJ"},
      {"Bouvet Island", -54.4208, 3.3464, "BV"},
      {"Munich", 48.1351, 11.5820, "DE-BY"},
      {"Zurich", 47.3769, 8.5417, "CH-ZH"},
      {"Rome", 41.9028, 12.4964, "IT-RM"},
      {"Aosta, its region's code", 45.7370, 7.3201, "IT-23"},
      {"Buenos Aires city", -34.6037, -58.3816, "AR-C"},
      {"Matanza airport, the province beside the city", -34.7284, -58.5009, "AR-B"},
      {"Piedra del Aguila airport, Neuquen beside Rio Negro", -40.1922, -70.0100, "AR-Q"},
      {"Martin Garcia, Buenos Aires' island off Uruguay", -34.1821, -58.2469, "AR-B"},
      {"Mexico City: Mexico's codes are longer", 19.4326, -99.1332, "MX"},
      {"London: so are those of the United Kingdom", 51.5072, -0.1276, "GB"},
      // Small places beside a neighbour's coast, and borders ISO 3166 draws.
      {"Ceuta", 35.8894, -5.3213, "ES-CE"},
      {"Melilla", 35.2923, -2.9381, "ES-ML"},
      {"Gibraltar", 36.1408, -5.3536, "GI"},
      {"Kastellorizo airport", 36.1417, 29.5764, "GR"},
      {"Borkum", 53.5870, 6.6690, "DE-NI"},
      {"Thursday Island, Torres Strait", -10.5800, 142.2200, "AU"},
      {"Mer airstrip, Torres Strait, nearer Papua New Guinea", -9.9151, 144.0546, "AU"},
      {"La Desirade airstrip, Guadeloupe's", 16.2969, -61.0844, "GP"},
      {"Ulleungdo", 37.4840, 130.9050, "KR-47"},
      {"Cay Sal", 23.6900, -80.3900, "BS"},
      {"Farquhar airstrip", -10.1196, 51.1761, "SC"},
      {"Pratas airport", 20.7066, 116.7217, "TW"},
      {"Matsu Nangan airport", 26.1598, 119.9580, "TW"},
      {"Simferopol, Crimea", 44.9521, 34.1024, "UA-43"},
      {"Smara, Western Sahara", 26.7384, -11.6719, "EH"},
      {"Mariehamn, Aland", 60.0973, 19.9348, "AX"},
      {"Amami Oshima, Kagoshima's", 28.3800, 129.4900, "JP-46"},
      {"10 nm off Cape Hatteras", 35.2500, -75.3260, "US-NC"},
      {"60 nm off Cape Hatteras", 35.2500, -74.3000, ""},
      {"mid-Atlantic", 30.0000, -40.0000, ""},
  };
  for (const Place& place : places)
    EXPECT_EQ(region_text(region_of(place.lat, place.lon)), place.region) << place.what;
  expect_all_at_once(places);
}

// Squares drawn so that each case's answer is plain: AA-S1 inside AA (the
// subdivision listed first), AA with a hole, BB across the date line (its
// copy 360 degrees west as the shipped file has), CC round the south pole.
constexpr const char* kSquares = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"country":"AA","subdivision":"S1"},
 "geometry":{"type":"Polygon","coordinates":[[[10,10],[12,10],[12,12],[10,12],[10,10]]]}},
{"type":"Feature","properties":{"country":"AA"},
 "geometry":{"type":"Polygon","coordinates":[[[10,10],[16,10],[16,16],[10,16],[10,10]],
                                            [[14,14],[14.5,14],[14.5,14.5],[14,14.5],[14,14]]]}},
{"type":"Feature","properties":{"country":"BB"},
 "geometry":{"type":"MultiPolygon","coordinates":[[[[170,-20],[190,-20],[190,-10],[170,-10],[170,-20]]],
                                                 [[[-190,-20],[-170,-20],[-170,-10],[-190,-10],[-190,-20]]]]}},
{"type":"Feature","properties":{"country":"CC"},
 "geometry":{"type":"Polygon","coordinates":[[[-180,-70],[180,-70],[180,-90],[-180,-90],[-180,-70]]]}}
]})";

TEST(Regions, IndexFindsTheFirstOutlineHoldingThePointElseTheNearest) {
  test_support::ScratchFolder folder;
  const std::string path = folder.path + "/squares.geojson";
  std::ofstream(path) << kSquares;
  std::string error;
  ASSERT_TRUE(regions_load(path, error)) << error;
  const Place cases[] = {
      {"in the subdivision", 11, 11, "AA-S1"},
      {"in the country, 18 nm from the subdivision", 11, 12.3, "AA-S1"},
      {"in the country, far from the subdivision", 11, 15.5, "AA"},
      {"in a cell no edge of the country touches", 12.5, 14.5, "AA"},
      {"in the hole: the country 15 nm off", 14.25, 14.25, "AA"},
      {"longitude past 360", 11, 371, "AA-S1"},
      {"across the date line, east", -15, 175, "BB"},
      {"across the date line, west", -15, -175, "BB"},
      {"on the date line", -15, 180, "BB"},
      {"longitude past 180", -15, 185, "BB"},
      {"12 nm outside", -15, 169.8, "BB"},
      {"5 degrees outside", -15, 165, ""},
      {"round the pole", -80, 0, "CC"},
      {"at the pole", -90, 120, "CC"},
      {"10 degrees from the pole ring", -60, 0, ""},
  };
  for (const Place& c : cases) EXPECT_EQ(region_text(region_of(c.lat, c.lon)), c.region) << c.what;
  expect_all_at_once(cases);
  // Beyond every outline's nearest_limit_nm: the nearest within a wider
  // limit, at its distance on the tangent plane (degrees of longitude
  // times 60 cos(latitude)).
  const struct {
    const char* what;
    double lat, lon, limit_nm;
    const char* region;
    double nm;
  } far[] = {
      {"0.7 degrees west of the subdivision", 11, 9.3, 200, "AA-S1",
       0.7 * 60 * std::cos(11 * kRadian)},
      {"0.7 degrees west of the country, the subdivision 184 nm off", 15, 9.3, 200, "AA-S1",
       0.7 * 60 * std::cos(15 * kRadian)},
      {"the same, the subdivision beyond the limit", 15, 9.3, 100, "AA",
       0.7 * 60 * std::cos(15 * kRadian)},
      {"5 degrees outside", -15, 165, 300, "BB", 5 * 60 * std::cos(15 * kRadian)},
      {"5 degrees outside, beyond the limit", -15, 165, 200, "", 200},
  };
  for (const auto& c : far) {
    double nm = -1;
    EXPECT_EQ(region_text(region_nearest(c.lat, c.lon, c.limit_nm, nm)), c.region) << c.what;
    if (c.region[0] != '\0') {
      EXPECT_NEAR(nm, c.nm, 0.05) << c.what;
    }
  }
  EXPECT_TRUE(region_has_subdivisions("AA"));
  EXPECT_FALSE(region_has_subdivisions("BB"));
  EXPECT_FALSE(region_has_subdivisions("S1"));
}

TEST(Regions, LoadReportsWhatIsWrongAndKeepsNoTable) {
  test_support::ScratchFolder folder;
  const std::string square =
      R"("geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]})";
  const struct {
    const char* text;  // nullptr: no file
    const char* error;
  } cases[] = {
      {nullptr, "cannot open"},
      {"{\"type\":", "not JSON"},
      {"[1,2]", "not a GeoJSON FeatureCollection"},
      {"{\"type\":\"FeatureCollection\",\"features\":[]}", "no features"},
      {"{\"type\":\"FeatureCollection\",\"features\":[{\"properties\":{\"country\":\"USA\"}}]}",
       "feature 1: no two-letter \"country\" code"},
      {"{\"type\":\"FeatureCollection\",\"features\":[{\"properties\":{\"country\":\"US\"},"
       "\"geometry\":{\"type\":\"Point\",\"coordinates\":[0,0]}}]}",
       "feature 1: geometry is no Polygon"},
  };
  for (const auto& c : cases) {
    const std::string path = folder.path + "/regions.geojson";
    std::remove(path.c_str());
    if (c.text) std::ofstream(path) << c.text;
    std::string error;
    EXPECT_FALSE(regions_load(path, error)) << c.error;
    EXPECT_EQ(error.rfind(path + ": " + c.error, 0), 0u) << error;
    EXPECT_FALSE(regions_loaded());
  }
  const std::string good =
      "{\"type\":\"FeatureCollection\",\"features\":[{\"properties\":{\"country\":\"US\"}," +
      square + "}]}";
  std::ofstream(folder.path + "/good.geojson") << good;
  std::string error;
  EXPECT_TRUE(regions_load(folder.path + "/good.geojson", error)) << error;
  EXPECT_TRUE(regions_loaded());

  // The binary form of the same outlines, whole and damaged.
  const std::span<const unsigned char> image = regions_image_bytes();
  const std::string bytes(image.begin(), image.end());
  std::string version_2 = bytes;
  version_2[8] = 2;
  const struct {
    std::string bytes;
    const char* error;
  } binaries[] = {
      {bytes.substr(0, bytes.size() - 1), "its length"},
      {bytes + '\0', "its length"},
      {bytes.substr(0, 20), "not a region file"},
      {version_2, "version 2 is not known"},
  };
  for (const auto& c : binaries) {
    const std::string path = folder.path + "/regions.bin";
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_FALSE(regions_load(path, error)) << c.error;
    EXPECT_EQ(error.rfind(path + ": " + c.error, 0), 0u) << error;
    EXPECT_FALSE(regions_loaded());
  }
  std::ofstream(folder.path + "/good.bin", std::ios::binary) << bytes;
  ASSERT_TRUE(regions_load(folder.path + "/good.bin", error)) << error;
  EXPECT_EQ(region_text(region_of(0.5, 0.7)), "US");
}

}  // namespace
}  // namespace navtool
