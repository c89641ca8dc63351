// The names a mistyped command or option most likely meant, for the line
// that refuses it: "unknown command 'dmup': did you mean dump?". A word
// is near a name when it begins the name (a word cut short), else when few
// edits turn one into the other (a letter added, dropped or changed, or
// two side by side swapped), letters of either case alike; a word of n
// letters (dashes left out) may be 1 edit away when n is 3 to 5, 2 when it
// is longer, and shorter words only begin names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace navtool {

// The names of names nearest word, in their order: every name word
// begins, or else every name the fewest edits away within the bound.
// Dashes at the start of word and of each name do not count.
std::vector<std::string> nearest_names(std::string_view word, std::span<const std::string> names);

// ": did you mean dump?", ": did you mean index or import?", for the
// names nearest word; "" when none is near.
std::string did_you_mean(std::string_view word, std::span<const std::string> names);

}  // namespace navtool
