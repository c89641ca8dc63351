// The record listing: exact line bytes on the printer and the screen, the
// status texts, page headers every 57 records, and the N target.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/printer.h"
#include "platform/program_records.h"
#include "session/listing.h"
#include "session/program_state.h"
#include "tests/support/console_capture.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/run_program.h"

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {

namespace f = record_field;

constexpr PackedReal k108{{0x00, 0x00, 0x58, 0x87}};
constexpr PackedReal k12_25{{0x00, 0x00, 0x44, 0x84}};
constexpr PackedReal k0_25{{0x00, 0x00, 0x00, 0x7F}};
constexpr PackedReal k15{{0x00, 0x00, 0x70, 0x84}};
constexpr PackedReal k117_95{{0x66, 0xE6, 0x6B, 0x87}};  // held as 117.94999694824219
constexpr PackedReal kMinus1_5{{0x00, 0x00, 0xC0, 0x81}};
constexpr PackedReal k1e30{{0xCA, 0xF2, 0x49, 0xE4}};  // 1000000015047466219876688855040

void put(NavaidRecord& rec, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    rec.bytes[offset + i] = static_cast<std::uint8_t>(text[i]);
}

struct Fields {
  std::string_view ident = "LAX  ", types = "V ", name = "LOS ANGELES,CA      ";
  PackedReal frequency = k108;
  int lat_degrees = 33;
  PackedReal lat_minutes = k12_25;
  int lon_degrees = -118;
  PackedReal lon_minutes = k0_25;
  PackedReal variation = k15;
  char variation_dir = 'E';
  int elevation = 126;
};

NavaidRecord record(const Fields& x) {
  NavaidRecord rec;
  put(rec, f::kIdent, x.ident);
  put(rec, f::kFacilityType, x.types);
  set_record_real(rec, f::kFrequency, x.frequency);
  put(rec, f::kName, x.name);
  set_record_int16(rec, f::kLatDegrees, static_cast<std::int16_t>(x.lat_degrees));
  set_record_real(rec, f::kLatMinutes, x.lat_minutes);
  set_record_int16(rec, f::kLonDegrees, static_cast<std::int16_t>(x.lon_degrees));
  set_record_real(rec, f::kLonMinutes, x.lon_minutes);
  set_record_real(rec, f::kVariation, x.variation);
  rec.bytes[f::kVariationDir] = static_cast<std::uint8_t>(x.variation_dir);
  set_record_int16(rec, f::kElevation, static_cast<std::int16_t>(x.elevation));
  return rec;
}

const std::string kPageStart =
    "\f\r\nStatus Ident  T   Name                     Elev  Freq    Lat      Lon    Var\r\n";

class ListingTest : public ::testing::Test {
 protected:
  // The printer is opened at the first printed character and stays open, so
  // every test of this program prints to the one file named here.
  static void SetUpTestSuite() {
    printer_path() = (std::filesystem::temp_directory_path() /
                      ("navfiles-printer-" + std::to_string(::getpid())))
                         .string();
    std::filesystem::remove(printer_path());
    ::setenv("ORVANE_PRINTER", printer_path().c_str(), 1);
  }
  static void TearDownTestSuite() { std::filesystem::remove(printer_path()); }
  void SetUp() override { platform::reset_program_records(); }
  static std::string& printer_path() {
    static std::string path;
    return path;
  }

  std::size_t printed_before = printed().size();

  static std::string printed() {
    platform::printer_flush();
    return test_support::read_file("/", printer_path());
  }
  // What the printer received since the test began.
  std::string new_printout() const { return printed().substr(printed_before); }

  // Lists rec on target with status; returns the console text.
  static std::string list_on_screen(const NavaidRecord& rec, char target = 'S', char status = ' ') {
    program_state.listing_target = target;
    program_state.record_status = status;
    auto c = test_support::begin_console_capture();
    list_record(rec);
    return test_support::end_console_capture(c);
  }
};

TEST_F(ListingTest, LinesFollowThePrinterAndScreenLayouts) {
  struct Case {
    Fields fields;
    char status;
    std::string status_text;
    std::string numbers;  // items 9 to 13, the same in both layouts
  };
  const Fields twenty_chars{.name = "ABCDEFGHIJKLMNOPQRST", .lon_degrees = -97};
  const Fields wide{.ident = "W\0\x14Z "sv,
                    .name = "ZERO\0BYTES, IN NAME "sv,
                    .frequency = k1e30,
                    .lat_degrees = -90,
                    .lat_minutes = k117_95,
                    .lon_degrees = 1000,
                    .lon_minutes = kMinus1_5,
                    .variation = k117_95,
                    .variation_dir = '\0',
                    .elevation = -32768};
  const Case cases[] = {
      // A blank status is six spaces; lon_degrees -118 takes four columns.
      {Fields{}, ' ', "      ", "  126 108.0  33:12.3 -118: 0.3  15 E"},
      {twenty_chars, 'C', "Copied ", "  126 108.0  33:12.3 -97: 0.3  15 E"},
      // Nothing is cut; character fields go out byte for byte.
      {wide, 'O', "--Old--",
       "-32768 1000000015047466219876688855040.0 -90:117.9 1000:-1.5 118 \0"s},
  };
  for (const Case& c : cases) {
    const Fields& x = c.fields;
    const std::string name(x.name);
    const std::string head = c.status_text + " " + std::string(x.ident);
    // Printer: two spaces, the types, a space, the name in 21, four spaces.
    const std::string printer =
        head + "  " + std::string(x.types) + " " + " " + name + "    " + c.numbers + "\r\n";
    // Screen: one space, the types, a space, the name in 25, one space.
    const std::string screen =
        head + " " + std::string(x.types) + " " + "     " + name + " " + c.numbers + "\r\n";
    const NavaidRecord rec = record(x);
    EXPECT_EQ(test_support::escaped(list_on_screen(rec, 'S', c.status)),
              test_support::escaped(screen));
    program_state.listing_target = 'P';
    program_state.printer_lines = 100;
    const std::size_t before = printed().size();
    list_record(rec);
    EXPECT_EQ(test_support::escaped(printed().substr(before)),
              test_support::escaped(kPageStart + printer));
    if (c.status == 'C') {
      EXPECT_EQ(printer.size(), 78u + 2);
      EXPECT_EQ(screen.size(), 78u + 2);
    }
  }
}

// Around the widths and the three-digit integer parts: every number
// right-aligned in its column, a longer one taking the columns it needs,
// the sign against the first digit, reals rounded half away from zero on
// the value held (999.95 is held as 999.9500122, 9.95 as 9.9499998).
TEST_F(ListingTest, NumbersRightAlignInTheirColumnsAndGrowPastThem) {
  using test_support::packed;
  struct Case {
    int elevation;
    double frequency;
    int lat_degrees;
    double lat_minutes;
    int lon_degrees;
    double lon_minutes;
    double variation;
    std::string numbers;  // items 9 to 13
  };
  const Case cases[] = {
      {999, 999.9, -90, -9.9, 100, 59.95, -99, "  999 999.9 -90:-9.9 100:60.0 -99 E"},
      {-10000, 999.95, -100, -59.9, 0, 0, 999.5, "-10000 1000.0 -100:-59.9   0: 0.0 1000 E"},
      {-9999, -0.04, 999, 0.04, -99, -0.04, -0.4, "-9999  -0.0 999: 0.0 -99:-0.0  -0 E"},
      {1000, 0.04, 0, 9.95, -1000, 99.96, 0.5, " 1000   0.0   0: 9.9 -1000:100.0   1 E"},
  };
  for (const Case& c : cases) {
    Fields x;
    x.elevation = c.elevation;
    x.frequency = packed(c.frequency);
    x.lat_degrees = c.lat_degrees;
    x.lat_minutes = packed(c.lat_minutes);
    x.lon_degrees = c.lon_degrees;
    x.lon_minutes = packed(c.lon_minutes);
    x.variation = packed(c.variation);
    const NavaidRecord rec = record(x);
    const std::string head = "       LAX  ", name = "LOS ANGELES,CA      ";
    EXPECT_EQ(list_on_screen(rec), head + " V  " + "     " + name + " " + c.numbers + "\r\n");
    program_state.listing_target = 'P';
    program_state.printer_lines = 0;
    const std::size_t before = printed().size();
    list_record(rec);
    EXPECT_EQ(printed().substr(before), head + "  V  " + " " + name + "    " + c.numbers + "\r\n");
  }
}

TEST_F(ListingTest, StatusTextComesFromTheStatusLetter) {
  struct Case {
    char status;
    std::string text;
  };
  const Case cases[] = {{'A', "Added  "}, {'C', "Copied "}, {'D', "Deleted"},
                        {'O', "--Old--"}, {'R', "Updated"}, {'F', "Refused"},
                        {' ', "      "},  {'x', "      "},  {'\r', "      "}};
  for (const Case& c : cases)
    EXPECT_EQ(list_on_screen(record({}), 'S', c.status).substr(0, c.text.size() + 4),
              c.text + " LAX")
        << c.status;
}

TEST_F(ListingTest, EveryTargetButNAndPListsOnTheScreen) {
  const std::string screen = list_on_screen(record({}), 'S');
  program_state.printer_lines = 7;
  for (char target : {'X', ' ', '\r', 's'}) EXPECT_EQ(list_on_screen(record({}), target), screen);
  EXPECT_EQ(list_on_screen(record({}), 'N'), "");
  EXPECT_EQ(program_state.printer_lines, 7);
  EXPECT_EQ(new_printout(), "");
}

TEST_F(ListingTest, APrinterPageHolds57RecordsAfterItsHeader) {
  program_state.listing_target = 'P';
  program_state.record_status = ' ';
  program_state.printer_lines = 100;
  auto c = test_support::begin_console_capture();
  for (int i = 0; i < 58; ++i) list_record(record({}));
  EXPECT_EQ(test_support::end_console_capture(c), "");
  EXPECT_EQ(program_state.printer_lines, 1);
  const std::string out = new_printout();
  const std::size_t printer_line = 80;  // 6 + 1 + 5 + 2 + 2 + 1 + 21 + 4 + 36 columns, CR LF
  ASSERT_EQ(out.size(), 2 * kPageStart.size() + 58 * printer_line);
  EXPECT_EQ(out.substr(0, kPageStart.size()), kPageStart);
  EXPECT_EQ(out.substr(kPageStart.size() + 57 * printer_line, kPageStart.size()), kPageStart);
}

}  // namespace
