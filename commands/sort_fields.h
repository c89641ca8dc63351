// The sort field letters of the S and L commands: five slots, each a field
// letter (field_letters.h) or a space, slot k standing for the k-th
// character of the line the user typed. The command puts them in its job,
// sort_job.fields, which build_key reads.
#pragma once

#include <array>

#include "commands/field_letters.h"

// Writes the field prompt headed "Enter Field Names for Sort", reads one
// line (its first 50 characters) and returns its slots (field_letters_of).
std::array<char, kFieldSlots> ask_sort_fields();
