/*
 * Finds likely meanings of a mistyped word and phrases them as a hint. did_you_mean words the list
 * that nearest_names builds, which tries prefixes first and measures edit distance only when no
 * name begins with the word. Both passes ignore case and leading dashes but return the names as
 * given.
 */
#include "navtool/commands/nearest_names.h"

#include <algorithm>

#include "navtool/commands/command_line.h"
#include "records/upper_case.h"

namespace navtool {
namespace {

std::string_view without_dashes(std::string_view text) {
  while (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return text;
}

bool same_letter(char a, char b) { return upper_case(a) == upper_case(b); }

// The edits (insertions, deletions, changes, swaps of neighbours) that
// turn a into b: the optimal string alignment distance.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  const std::size_t width = b.size() + 1;
  // One flat table, row by row: at(i, j) holds the edits between the first i letters of a and the
  // first j of b.
  std::vector<std::size_t> d((a.size() + 1) * width);
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = same_letter(a[i - 1], b[j - 1]) ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
      // A swap costs one edit on top of the prefixes before both letters: for dmup and dump, at(3,
      // 3) becomes at(1, 1) + 1 = 1, not 2.
      if (i > 1 && j > 1 && same_letter(a[i - 1], b[j - 2]) && same_letter(a[i - 2], b[j - 1]))
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(a.size(), b.size());
}

bool begins(std::string_view name, std::string_view word) {
  // The size test comes first because std::equal reads word.size() letters of name.
  return name.size() > word.size() &&
         std::equal(word.begin(), word.end(), name.begin(), same_letter);
}

}  // namespace

std::vector<std::string> nearest_names(std::string_view word, std::span<const std::string> names) {
  const std::string_view typed = without_dashes(word);
  std::vector<std::string> nearest;
  if (typed.empty()) return nearest;
  for (const std::string& name : names)
    if (begins(without_dashes(name), typed)) nearest.push_back(name);
  if (!nearest.empty()) return nearest;
  // Starts as the largest distance allowed and shrinks with each closer name; at 0 only a name
  // equal but for case passes.
  std::size_t fewest = typed.size() < 3 ? 0 : typed.size() <= 5 ? 1 : 2;
  for (const std::string& name : names) {
    const std::size_t edits = edit_distance(typed, without_dashes(name));
    if (edits > fewest) continue;
    if (edits < fewest) nearest.clear();
    fewest = edits;
    nearest.push_back(name);
  }
  return nearest;
}

std::string did_you_mean(std::string_view word, std::span<const std::string> names) {
  const std::vector<std::string> nearest = nearest_names(word, names);
  if (nearest.empty()) return "";
  return ": did you mean " + words_text(nearest) + "?";
}

}  // namespace navtool
