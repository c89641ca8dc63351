#include "commands/sort_fields.h"

#include "commands/field_letters.h"
#include "platform/console.h"
#include "session/prompts.h"

std::array<char, kSortFieldSlots> sort_fields = {' ', ' ', ' ', ' ', ' '};

namespace {

// Characters of the answer that are looked at; the rest is discarded.
constexpr std::size_t kFieldLineMax = 50;

constexpr std::array<std::string_view, 4> kFieldPrompt = {
    "Enter Field Names for Sort   F = Facility code",
    "                             S = State code",
    "                             L = Latitude/Longitude",
    "                             I = Waypoint Id",
};

}  // namespace

void place_sort_fields(std::string_view line) { sort_fields = field_letters_of(line); }

void ask_sort_fields() {
  for (std::string_view line : kFieldPrompt) {
    platform::console_write(line);
    platform::console_line_end();
  }
  std::array<char, kFieldLineMax> line;
  const std::size_t length = read_answer_line(line.data(), line.size());
  place_sort_fields(std::string_view(line.data(), length));
}
