// Expected console texts and files of the sorting commands (S, L, U): the
// field prompt, the phase count lines, the clash line, listing lines of
// simple records, and generated masters large enough to page or to exceed
// the engine's 32,767 items.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <regex>

#include "records/navaid_record.h"
#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/navaid_fixtures.h"

namespace test_support {

inline const std::string kFieldPrompt = lines({
    "Enter Field Names for Sort   F = Facility code",
    "                             S = State code",
    "                             L = Latitude/Longitude",
    "                             I = Waypoint Id",
});

// "End Input Phase. <records> records read. <items> recs written".
inline std::string input_phase_line(long records, long items) {
  return lines({"End Input Phase. " + std::to_string(records) + " records read. " +
                std::to_string(items) + " recs written"});
}

// "<count><text>" on a line, e.g. "5 records Written.".
inline std::string count_line(long count, std::string_view text) {
  return lines({std::to_string(count) + std::string(text)});
}

inline std::string clash_line(std::string_view name) {
  return lines({"File " + std::string(name) + "  is an input of this command"});
}

// The status texts of the listing.
inline constexpr std::string_view kBlank = "      ";
inline constexpr std::string_view kAdded = "Added  ";
inline constexpr std::string_view kCopied = "Copied ";
inline constexpr std::string_view kDeleted = "Deleted";
inline constexpr std::string_view kOld = "--Old--";
inline constexpr std::string_view kUpdated = "Updated";

enum class Target { screen, printer };

// The listing line (with its line end) of a record whose frequency,
// elevation and variation are 0 and whose variation direction is E: lat
// and lon are the degrees-colon-minutes texts ("-32:-8.0").
inline std::string listing_line(Target target, std::string_view status, std::string_view ident,
                                std::string_view types, std::string_view name,
                                std::string_view lat = "  0: 0.0",
                                std::string_view lon = "  0: 0.0") {
  const auto pad = [](std::string_view s, std::size_t width) {
    return std::string(s) + std::string(s.size() < width ? width - s.size() : 0, ' ');
  };
  const bool printer = target == Target::printer;
  return lines({std::string(status) + " " + pad(ident, 5) + (printer ? "  " : " ") + pad(types, 2) +
                " " + (printer ? " " : "     ") + pad(name, 20) + (printer ? "    " : " ") +
                "    0   0.0 " + std::string(lat) + " " + std::string(lon) + "   0 E"});
}

// True when standard error holds what may stand beside the console: one
// reason line ("orvane: S: NAV: ...") for each sort the console says
// failed ("Sort for NAV failed.", U's "Sort of ... Failed"), and nothing
// else.
inline bool only_sort_failure_reasons(const std::string& console, const std::string& errors) {
  static const std::regex failed(
      "Sort (for [^\r]* failed\\.|of (Update|Master Navaid) File Failed)\r\n");
  static const std::regex reason("orvane: [LSU]: [^\n]+\n");
  const auto count = [](const std::string& text, const std::regex& line) {
    return std::distance(std::sregex_iterator(text.begin(), text.end(), line),
                         std::sregex_iterator());
  };
  const std::string rest = std::regex_replace(errors, reason, "");
  return rest.empty() && count(console, failed) == count(errors, reason);
}

// count records of one type letter whose idents ("A0000".."Z9999") come in
// a scrambled order: record i has number (i * 7) mod count.
// REQUIRES: count is not a multiple of 7.
inline std::vector<NavaidRecord> scrambled_records(int count, std::string_view types) {
  std::vector<NavaidRecord> records;
  records.reserve(count);
  for (int i = 0; i < count; ++i) {
    const int n = static_cast<int>((static_cast<long>(i) * 7) % count);
    std::string ident(1, static_cast<char>('A' + n / 10000));
    const std::string digits = std::to_string(n % 10000);
    ident += std::string(4 - digits.size(), '0') + digits;
    records.push_back(make_record({.ident = ident, .types = std::string(types), .name = "MANY"}));
  }
  return records;
}

// A memory figure of three pages of one item each: a sort of more than
// three items goes through the work file.
inline constexpr int kThreeItemUnits = 159;

inline bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

inline bool has_name(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The ident of a record as a string.
inline std::string ident_of(const NavaidRecord& rec) {
  return std::string(record_chars(rec, record_field::kIdent, record_field::kIdentWidth));
}

// Records with unique idents in ident order.
inline std::vector<NavaidRecord> sorted_by_ident(std::vector<NavaidRecord> records) {
  std::sort(records.begin(), records.end(),
            [](const NavaidRecord& a, const NavaidRecord& b) { return ident_of(a) < ident_of(b); });
  return records;
}

// rec as a sort writes it for one of its types: that letter and a space.
inline NavaidRecord with_type(NavaidRecord rec, char type) {
  rec.bytes[record_field::kFacilityType] = static_cast<std::uint8_t>(type);
  rec.bytes[record_field::kFacilityType + 1] = ' ';
  return rec;
}

}  // namespace test_support
