#include "session/not_found.h"

#include "platform/console.h"

void write_not_found(const char* prefix, const FileName& name) {
  platform::console_write(prefix);
  platform::console_write(name.view());
  platform::console_write("  not found");
  platform::console_line_end();
}
