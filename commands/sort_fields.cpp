#include "commands/sort_fields.h"

#include <string_view>

#include "session/prompts.h"

namespace {

// Characters of the answer that are looked at; the rest is discarded.
constexpr std::size_t kFieldLineMax = 50;

}  // namespace

std::array<char, kFieldSlots> ask_sort_fields() {
  write_field_prompt("Enter Field Names for Sort");
  std::array<char, kFieldLineMax> line;
  const std::size_t length = read_answer_line(line.data(), line.size());
  return field_letters_of(std::string_view(line.data(), length));
}
