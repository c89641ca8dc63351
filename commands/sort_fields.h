// The sort field letters of the S and L commands: five slots, each a field
// letter (field_letters.h) or a space, slot k standing for the k-th
// character of the line the user typed. They keep their letters until the
// next S or L.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "commands/field_letters.h"

constexpr std::size_t kSortFieldSlots = kFieldSlots;

// The letters build_key reads, in slot order.
extern std::array<char, kSortFieldSlots> sort_fields;

// Writes the field prompt headed "Enter Field Names for Sort", reads one
// line (its first 50 characters) and sets sort_fields from it with
// place_sort_fields.
void ask_sort_fields();

// Sets every slot of sort_fields to a space, then slot k to the k-th
// character of the upper-cased line when that is a field letter. Nothing is
// moved together: any other character leaves its slot empty.
void place_sort_fields(std::string_view line);
