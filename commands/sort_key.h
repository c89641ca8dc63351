// The sort key of an item, built once when the item enters the sort.
//
// Under S and L (keyed_by_fields) the key is the parts of the chosen fields
// in slot order, cut to 24 characters after each part: I the five ident
// characters, F the item's type letter and a space, S the state code (up to
// two characters), L the latitude text then the longitude text. Under U it is
// the ident and the two type characters.
//
// A position text is w = degrees * 60 + minutes + 500,000 in minutes, fixed
// point with three decimals, zero padded to ten characters and rounded half
// away from zero, worked out exactly on the stored value; below 0 it is
// "000000.000", from 999,999.9995 on "999999.999". The offset makes every
// text the same length with the same number of digits, so positions order
// by value: south before north, west before east.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "records/packed_real.h"

constexpr std::size_t kPositionTextBytes = 10;

// Sets the key of current_item from its record and sort_job: its kind
// and, under S and L, its fields.
void build_key();

// The position text of degrees * 60 + minutes.
std::array<char, kPositionTextBytes> position_text(std::int16_t degrees, const PackedReal& minutes);
