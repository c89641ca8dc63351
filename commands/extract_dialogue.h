// The console dialogue of the E command: which fields to test, then the
// criteria of each chosen field. Every answer is one typed line of at most
// 50 characters; the rest of the line is discarded. Only the bounds are
// checked: a bound that is not a whole number is asked again.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "commands/extract_criteria.h"

// Maximum characters kept of every answer of the dialogue.
constexpr std::size_t kExtractAnswerMax = 50;

// The field slots of a field answer: the answer is upper-cased and each of
// its first five characters that is a field letter fills the slot of its
// position; every other character (and a missing one) leaves a space.
std::array<char, kExtractFieldSlots> extract_fields_of(std::string_view answer);

// The whole number of a bound answer into value: leading and trailing
// spaces aside, an optional sign, an optional "$" for hexadecimal, then
// digits only, within -32768..32767. False, value unchanged, for anything
// else (empty, "45.5", "125W", out of range).
bool bound_value(std::string_view answer, std::int16_t& value);

// Writes the field prompt headed "Enter Field Names to Extract", sets
// extract_criteria.extract_fields from the answer, then asks the criteria
// of each slot in order (a letter in two slots is asked twice, the later
// answer standing). A bound answer that is no whole number writes "Whole
// degrees only, e.g. 32 or -97" and asks the same prompt again; after the
// four bounds writes
// "lat: <lat_low>-<lat_high> lon: <lon_low>-<lon_high>".
void ask_extract_criteria();
