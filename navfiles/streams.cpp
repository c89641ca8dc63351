// What the four streams share: their program-wide state, closing them all
// at once, the input-safety check and the line of an input not found.
#include "navfiles/streams.h"

#include "navfiles/stream_state.h"
#include "platform/console.h"
#include "platform/printer.h"

RecordReaderState record_reader;
SortInputState sort_input;
DataWriterState data_writer;
InputIdentities input_identities;
IndexWriterState index_writer;

void close_all_streams() {
  close_reader();
  close_sort_input();
  close_output();
  close_index();
}

void write_not_found(const char* prefix, const FileName& name) {
  platform::console_write(prefix);
  platform::console_write(name.view());
  platform::console_write("  not found");
  platform::console_line_end();
}

namespace {

// Writes the clash line for name when clash is true; returns clash.
bool report_clash(const char* name, bool clash) {
  if (!clash) return false;
  platform::console_write("File ");
  platform::console_write(name);
  platform::console_write("  is an input of this command");
  platform::console_line_end();
  return true;
}

}  // namespace

bool output_is_input(const char* name, const platform::FileIdentity& input) {
  return report_clash(name, platform::same_file(platform::file_identity(name), input));
}

bool name_is_input(const FileName& name, const platform::FileIdentity& input) {
  return output_is_input(terminated(name).data(), input);
}

platform::FileIdentity identity_of(const FileName& name) {
  return platform::file_identity(terminated(name).data());
}

bool printer_is_input(const platform::FileIdentity& input) {
  return report_clash(platform::printer_name(),
                      platform::same_file(platform::printer_identity(), input));
}
