// Shell-style patterns for the filters: "*" any run of characters, "?" any
// one, "[...]" one of a set ("[A-C]", "[!X]" for any but X), anything else
// itself. Letters match either case, since E and the sort upper-case
// what they are asked for while a name may hold either.
#pragma once

#include <string_view>

namespace navtool {

// True when the whole of text matches pattern; a pattern without special
// characters is an exact (case-insensitive) comparison.
bool glob_match(std::string_view pattern, std::string_view text);

// True when pattern holds "*", "?" or "[", so that it matches more than
// one text.
bool is_glob(std::string_view pattern);

}  // namespace navtool
