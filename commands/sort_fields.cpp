#include "commands/sort_fields.h"

#include "commands/field_letters.h"
#include "session/prompts.h"

std::array<char, kSortFieldSlots> sort_fields = {' ', ' ', ' ', ' ', ' '};

namespace {

// Characters of the answer that are looked at; the rest is discarded.
constexpr std::size_t kFieldLineMax = 50;

}  // namespace

void place_sort_fields(std::string_view line) { sort_fields = field_letters_of(line); }

void ask_sort_fields() {
  write_field_prompt("Enter Field Names for Sort");
  std::array<char, kFieldLineMax> line;
  const std::size_t length = read_answer_line(line.data(), line.size());
  place_sort_fields(std::string_view(line.data(), length));
}
