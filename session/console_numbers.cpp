#include "session/console_numbers.h"

#include <string_view>

#include "records/integer_text.h"
#include "platform/console.h"

void console_write_number(std::int64_t value, int width) {
  char text[kIntegerTextMax];
  platform::console_write(std::string_view(text, format_integer(value, width, text)));
}
