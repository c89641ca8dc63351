#include "navtool/access/glob_match.h"

#include "records/upper_case.h"

namespace navtool {
namespace {

// Matches the set that starts at pattern[at] ('[') against c; sets next to
// the place after its ']'. A '[' without a closing ']' stands for itself.
bool set_matches(std::string_view pattern, std::size_t at, char c, std::size_t& next) {
  std::size_t i = at + 1;
  const bool negated = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
  if (negated) ++i;
  const std::size_t first = i;
  bool found = false;
  for (; i < pattern.size() && (pattern[i] != ']' || i == first); ++i) {
    const char low = upper_case(pattern[i]);
    char high = low;
    if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
      high = upper_case(pattern[i + 2]);
      i += 2;
    }
    if (low <= c && c <= high) found = true;
  }
  if (i >= pattern.size()) {  // no ']': a plain '['
    next = at + 1;
    return c == '[';
  }
  next = i + 1;
  return found != negated;
}

}  // namespace

bool glob_match(std::string_view pattern, std::string_view text) {
  // One star at a time is enough to backtrack to: the last one seen takes
  // one more character whenever what follows it fails.
  std::size_t p = 0, t = 0, star = std::string_view::npos, star_text = 0;
  while (t < text.size()) {
    const char c = upper_case(text[t]);
    std::size_t next = p + 1;
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
      continue;
    }
    bool one = false;
    if (p < pattern.size()) {
      if (pattern[p] == '?')
        one = true;
      else if (pattern[p] == '[')
        one = set_matches(pattern, p, c, next);
      else
        one = upper_case(pattern[p]) == c;
    }
    if (one) {
      p = next;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool is_glob(std::string_view pattern) {
  // A loop over the pattern's characters: find_first_of searches the three
  // characters once for each of them, and the filters ask for every record.
  for (const char c : pattern)
    if (c == '*' || c == '?' || c == '[') return true;
  return false;
}

}  // namespace navtool
