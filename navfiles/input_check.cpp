// The input-safety check: no command writes over a file it reads.
#include "navfiles/streams.h"
#include "platform/console.h"
#include "platform/printer.h"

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

bool printer_is_input(const platform::FileIdentity& input) {
  return report_clash(platform::printer_name(),
                      platform::same_file(platform::printer_identity(), input));
}
