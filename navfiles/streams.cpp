// What the four streams share: dropping them all at once, setting them as at
// the start, and the input-safety checks.
#include "navfiles/streams.h"

#include <array>

#include "navfiles/stream_state.h"
#include "platform/console.h"
#include "platform/printer.h"

void abandon_streams() {
  close_reader();
  close_sort_input();
  erase_output();
  erase_index();
}

void reset_streams() {
  close_reader();
  close_sort_input();
  block_output_reset(data_writer.output_file);
  block_output_reset(index_writer.index_file);
  // Field by field: the states hold their block buffers, too large to
  // build anew as temporaries.
  record_reader.reader_slot = kReaderNeedsBlock;
  record_reader.records_read = 0;
  record_reader.last_read_key.fill(0);
  record_reader.at_end = false;
  data_writer.output_slot = 0;
  index_writer.index_slot = 0;
}

namespace {

// Writes the clash line for name when clash is true; returns clash.
bool report_clash(const char* name, bool clash, const char* what = "File ",
                  const char* why = "  is an input of this command") {
  if (!clash) return false;
  platform::console_write(what);
  platform::console_write(name);
  platform::console_write(why);
  platform::console_line_end();
  return true;
}

// The name of the replacement written beside name, zero-terminated.
std::array<char, FileName::capacity() + 1> replacement_of(const char* name) {
  FileName replacement;
  replacement.assign(name);
  replacement.append(kReplacementSuffix);
  return terminated(replacement);
}

}  // namespace

bool output_is_input(const char* name, const platform::FileIdentity& input) {
  return report_clash(name, platform::same_file(platform::file_identity(name), input));
}

platform::FileIdentity identity_of(const FileName& name) {
  return platform::file_identity(terminated(name).data());
}

bool printer_is_input(const platform::FileIdentity& input) {
  return report_clash(platform::printer_name(),
                      platform::same_file(platform::printer_place().file, input));
}

bool replacement_is_input(const char* name, const platform::FileIdentity& input) {
  return output_is_input(replacement_of(name).data(), input);
}

bool replaced_output_is_input(const char* name, const platform::FileIdentity& input) {
  return output_is_input(name, input) || replacement_is_input(name, input);
}

bool printer_is_written(const char* name, bool replaced) {
  const platform::FilePlace printer = platform::printer_place();
  const bool clash =
      platform::same_place(printer, platform::file_place(name)) ||
      (replaced && platform::same_place(printer, platform::file_place(replacement_of(name).data())));
  return report_clash(platform::printer_name(), clash, "Printer ",
                      "  is a file this command writes");
}
