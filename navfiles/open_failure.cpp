#include "navfiles/open_failure.h"

#include "platform/console.h"
#include "platform/files.h"

void write_not_found(const char* prefix, const FileName& name) {
  platform::console_write(prefix);
  platform::console_write(name.view());
  platform::console_write("  not found");
  platform::console_line_end();
}

void write_open_failure(const char* prefix, const FileName& name, int err) {
  if (platform::file_not_found(err)) {
    write_not_found(prefix, name);
    return;
  }
  platform::console_write(prefix);
  platform::console_write(name.view());
  platform::console_write("  cannot be read: ");
  platform::console_write(platform::file_error_text(err));
  platform::console_line_end();
}
