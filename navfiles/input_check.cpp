// The input-safety check: no command writes over a file it reads.
#include "navfiles/streams.h"
#include "platform/console.h"

bool output_is_input(const char* name, const platform::FileIdentity& input) {
  if (!platform::same_file(platform::file_identity(name), input)) return false;
  platform::console_write("File ");
  platform::console_write(name);
  platform::console_write("  is an input of this command");
  platform::console_line_end();
  return true;
}
