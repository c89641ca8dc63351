#include "tests/support/fault_sessions.h"

#include <stdexcept>
#include <string_view>

#include "tests/support/console_text.h"

namespace test_support {
namespace {

constexpr int kMasterRecords = 9600;
constexpr const char* kStates[] = {"CA", "TX", "AZ", "NV", "OR", "WA", "NM", "ok"};
constexpr const char* kTypes[] = {"V", "N", "A"};

// The ident of number n: a letter and four digits, "A0000" to "Z9999".
std::string ident_of_number(int n) {
  const std::string digits = std::to_string(n % 10000);
  return std::string(1, static_cast<char>('A' + n / 10000)) +
         std::string(4 - digits.size(), '0') + digits;
}

std::string sort_failed() { return lines({"Sort for NAV failed."}); }

// "Sort of ... Failed", then the engine's message for a work-file failure.
std::vector<std::string> update_sort_failures() {
  std::vector<std::string> messages;
  for (std::string_view which : {"Sort of Update File Failed", "Sort of Master Navaid File Failed"})
    for (std::string_view engine : {"Sort Error: Disk Full or I/O error",
                                    "Sort Error: Disk Error during Read",
                                    "Sort Error: Invalid Path Name or Directory Full"})
      messages.push_back(lines({which, "", engine}));
  return messages;
}

}  // namespace

std::vector<NavaidRecord> sweep_master_records() {
  std::vector<NavaidRecord> records;
  records.reserve(kMasterRecords + 2);
  for (int i = 0; i < kMasterRecords; ++i) {
    const int n = static_cast<int>((static_cast<long>(i) * 7919) % kMasterRecords);
    std::string types = kTypes[n % 3];
    if (n % 97 == 0) types += kTypes[(n + 1) % 3];
    const int lat = (n % 181) - 90;
    const int lon = (n % 361) - 180;
    records.push_back(make_record({.ident = ident_of_number(n), .types = types,
                                   .frequency = 108.0 + (n % 100) * 0.05,
                                   .name = "PLACE " + std::to_string(n % 1000) + "," +
                                           kStates[n % 8],
                                   .lat_degrees = lat, .lat_minutes = (n % 60) * 0.5,
                                   .lon_degrees = lon, .lon_minutes = (n % 59) * 1.0,
                                   .variation = (n % 21) - 10.0, .elevation = n % 5000}));
    if (i == 2) records.push_back(empty_slot());
    if (i == 3) {
      NavaidRecord marked = records.back();
      marked.bytes[0] = 0x14;
      records.push_back(marked);
    }
  }
  return records;
}

std::vector<NavaidRecord> sweep_update_records() {
  std::vector<NavaidRecord> records;
  for (int n : {17, 4242, 9599}) {  // replaced
    records.push_back(make_record({.ident = ident_of_number(n), .types = kTypes[n % 3],
                                   .name = "CHANGED," + std::string(kStates[n % 8])}));
  }
  for (int n : {5, 6000}) {  // deleted
    records.push_back(make_record({.ident = ident_of_number(n), .types = kTypes[n % 3],
                                   .name = "*DELETE"}));
  }
  for (int n : {30000, 30001}) {  // added
    records.push_back(make_record({.ident = ident_of_number(n), .types = "VN", .name = "NEW,CA"}));
  }
  return records;
}

std::vector<FaultSession> fault_sessions() {
  const std::string master = data_file(sweep_master_records());
  const std::string update = data_file(sweep_update_records());
  return {
      {"I", {{"NAV", master}}, "i\nNAV\np\nq\n", {}, {}},
      {"E", {{"NAV", master}}, "e\nNAV\ny\nfs\nvn\nca tx\ns\nq\n", {}, {}},
      {"S", {{"NAV", master}}, "s\nNAV\ny\nFSL\nn\nq\n", {sort_failed()},
       {"AIRPORTS.NEW", "AIRINDEX.NEW"}},
      {"L", {{"NAV", master}}, "l\nNAV\ni\np\nq\n", {sort_failed()}, {}},
      {"U", {{"NAV", master}, {"UPD", update}}, "u\nUPD\nNAV\ny\nn\nq\n", update_sort_failures(),
       {}},
  };
}

const FaultSession& session_titled(const std::vector<FaultSession>& sessions,
                                   const std::string& title) {
  for (const FaultSession& s : sessions)
    if (s.title == title) return s;
  throw std::invalid_argument("no session " + title);
}

}  // namespace test_support
