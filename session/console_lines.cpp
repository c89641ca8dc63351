#include "session/console_lines.h"

#include <string_view>

#include "platform/console.h"
#include "records/integer_text.h"

void console_write_line(std::string_view text) {
  platform::console_write(text);
  platform::console_line_end();
}

void console_write_number(std::int64_t value, int width) {
  char text[kIntegerTextMax];
  platform::console_write(std::string_view(text, format_integer(value, width, text)));
}
