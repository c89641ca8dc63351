// The console answers of every dialogue, as any bytes typed line by line:
// the file names, the bound numbers of the extraction, and the whole
// dialogues of E (field letters, ids, types, states, bounds), S and L (sort
// fields) on a small master with odd records. The first byte chooses the
// dialogue; the rest are the lines typed after the command's own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/extract_criteria.h"
#include "commands/extract_dialogue.h"
#include "commands/sort_job.h"
#include "fuzz/fuzz_support.h"
#include "navfiles/open_failure.h"
#include "navfiles/streams.h"
#include "platform/console.h"
#include "platform/program_records.h"
#include "session/program_state.h"
#include "session/prompts.h"
#include "shell/menu.h"

namespace {

constexpr std::size_t kBlock = 255, kRecord = 50, kSlots = 5;

// A record from its fields; the reals are given as their four bytes.
std::string record(const char* ident, const char* types, const char* name, int lat, int lon,
                   const char* frequency = "\x00\x00\x58\x87") {
  std::string r(kRecord, ' ');
  const auto put = [&r](std::size_t at, std::size_t width, std::string_view text) {
    for (std::size_t i = 0; i < width && i < text.size(); ++i) r[at + i] = text[i];
  };
  put(0, 5, ident);
  put(5, 2, types);
  r.replace(7, 4, frequency, 4);
  put(11, 20, name);
  const auto int16 = [&r](std::size_t at, int v) {
    r[at] = static_cast<char>(v & 0xFF);
    r[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  int16(31, lat);
  r.replace(33, 4, "\x00\x00\x44\x84", 4);  // 12.25
  int16(37, lon);
  r.replace(39, 4, "\x00\x00\xC0\x81", 4);  // -1.5
  r.replace(43, 4, std::string(4, '\0'));
  r[47] = 'E';
  int16(48, -12);
  return r;
}

const std::vector<std::string> kRecords = {
    record("DFW", "A", "DALLAS, TX", 32, -97),
    record("abq", "VA", "ALBUQUERQUE, nm", 35, -106),
    record("OKC", "V", "OKLAHOMA CITY,OK", -90, 180),
    std::string(kRecord, '\0'),  // an empty slot
    record("\x14MRK", "N", "MARKED, TX", 0, 0),
    record(" SP", "T", "NO COMMA", -32768, 32767),
    record("ELP", "  ", ",", 31, -106, "\xFF\xFF\xFF\xFF"),
    record("Z\xE9Z", "\x7F", "END,\xE9x", 89, -179),
};

std::string master_file() {
  std::string data;
  for (std::size_t n = 0; n < kRecords.size(); ++n) {
    if (n % kSlots == 0) data.resize(data.size() + kBlock, '\0');
    data.replace((n / kSlots) * kBlock + (n % kSlots) * kRecord, kRecord, kRecords[n]);
  }
  return data;
}

// The line the console hands out for a typed line: a CR before the line
// end dropped, at most 126 characters.
std::string as_read(std::string line) {
  if (!line.empty() && line.back() == '\r' && line.size() <= platform::kConsoleLineMax)
    line.pop_back();
  return line.substr(0, platform::kConsoleLineMax);
}

// The bound number: spaces around it aside, an optional sign, an optional
// "$" for hexadecimal, then digits only, a value within 16 bits; else none.
std::optional<std::int16_t> expected_bound(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = std::min(value * base + digit, 100000L);
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

void run_command(std::vector<std::string> typed) {
  fuzz::type_answers(typed);
  show_menu();
  run_menu_choice();
  fuzz::finish_answers();
}

bool is_field_letter(char c) { return c == 'I' || c == 'F' || c == 'S' || c == 'L'; }

// Each slot holds the field letter typed at its position, or a space.
template <std::size_t kSlotCount>
void check_slots(const std::array<char, kSlotCount>& slots, std::string_view answer) {
  for (std::size_t k = 0; k < kSlotCount; ++k) {
    char c = k < answer.size() ? answer[k] : ' ';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    fuzz::check(slots[k] == (is_field_letter(c) ? c : ' '), "a field slot by its position");
  }
}

// The records of a data file written by the program, in order.
std::vector<std::string> records_of(const std::string& data) {
  std::vector<std::string> records;
  for (std::size_t n = 0; n < data.size() / kBlock * kSlots; ++n) {
    const std::string rec = data.substr((n / kSlots) * kBlock + (n % kSlots) * kRecord, kRecord);
    if (rec[0] != '\0') records.push_back(rec);
  }
  return records;
}

void file_names(const std::vector<std::string>& lines) {
  fuzz::type_answers({lines.size() > 0 ? lines[0] : "", lines.size() > 1 ? lines[1] : ""});
  ask_master_name();
  ask_update_name();
  fuzz::finish_answers();
  fuzz::check(
      program_state.master_name.view() == as_read(lines.size() > 0 ? lines[0] : "").substr(0, 64),
      "the master name is the first 64 characters");
  fuzz::check(
      program_state.update_name.view() == as_read(lines.size() > 1 ? lines[1] : "").substr(0, 64),
      "the update name is the first 64 characters");
  // Opening, not reading: a name may be a folder or a device.
  if (open_reader(program_state.master_name, kReaderLinePrefix)) close_reader();
  if (open_sort_input(program_state.update_name)) close_sort_input();
  platform::console_flush();
}

void bounds(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::int16_t value = 0;
    const bool taken = bound_value(line, value);
    const std::optional<std::int16_t> expected = expected_bound(line);
    fuzz::check(taken == expected.has_value() && (!taken || value == *expected),
                "the bound number");
  }
}

void extract(const std::vector<std::string>& lines) {
  std::vector<std::string> typed = {"e", "NAV"};
  typed.insert(typed.end(), lines.begin(), lines.end());
  // A refused bound is asked again: enough whole numbers for the four
  // bounds of each of the five slots, so the dialogue always ends.
  typed.insert(typed.end(), 4 * kExtractFieldSlots, "0");
  run_command(typed);
  const std::string fields = as_read(lines.size() > 1 ? lines[1] : "").substr(0, kExtractAnswerMax);
  check_slots(extract_criteria.extract_fields, fields);
  // The copies are master records in master order; with no field letter all.
  const std::vector<std::string> copied = records_of(fuzz::read_file("AIRPORTS.EXT"));
  std::size_t m = 0;
  for (const std::string& rec : copied) {
    while (m < kRecords.size() && kRecords[m] != rec) ++m;
    fuzz::check(m++ < kRecords.size(), "copies in master order");
  }
  if (extract_criteria.extract_fields == std::array<char, 5>{' ', ' ', ' ', ' ', ' '})
    fuzz::check(copied.size() == 6, "no field letter copies every record read");
}

void sort(char command, const std::vector<std::string>& lines) {
  std::vector<std::string> typed = {std::string(1, command), "NAV"};
  if (command == 's') typed.push_back("n");
  typed.insert(typed.end(), lines.begin(), lines.end());
  run_command(typed);
  check_slots(sort_job.fields, as_read(lines.empty() ? "" : lines[0]).substr(0, 50));
  fuzz::check(program_state.sort_result == 0, "the sort succeeds");
  if (command == 's') {
    // One record per facility letter of the slots that begin with neither 0 nor a space.
    fuzz::check(records_of(fuzz::read_file("AIRPORTS.NEW")).size() == 7, "every item written");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_world();
  platform::console_start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 1) return 0;
  const std::vector<std::string> lines =
      fuzz::split_lines(std::string_view(reinterpret_cast<const char*>(bytes) + 1, size - 1), 40);
  fuzz::empty_scratch_folder();
  platform::reset_program_records();  // each input starts as the program does
  fuzz::write_file("NAV", master_file());
  switch (bytes[0] % 5) {
    case 0: file_names(lines); break;
    case 1: bounds(lines); break;
    case 2: extract(lines); break;
    case 3: sort('s', lines); break;
    case 4: sort('l', lines); break;
  }
  return 0;
}
