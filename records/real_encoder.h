// The one encoder of PackedReal: a double rounded to the nearest value with
// a 24-bit mantissa (ties to even), zero stored as four zero bytes. The
// program itself never makes reals; navtool does, when it loads a CSV.
//
// Range: magnitudes from 2^-128 to (2 - 2^-23) * 2^126 (about 2.9e-39 to
// 1.7e38), and zero. A magnitude below 2^-128 rounds to 2^-128 or to zero,
// whichever is nearer; one above the largest is refused, never clamped.
#pragma once

#include "records/packed_real.h"

enum class RealEncodeResult {
  ok,          // out holds the nearest PackedReal
  too_large,   // the magnitude rounds above the largest PackedReal
  not_finite,  // an infinity or NaN
};

// Sets out to the PackedReal nearest to value and returns ok; on any other
// result out is left unchanged. -0.0 is stored as zero.
RealEncodeResult encode_real(double value, PackedReal& out);

// A short lower-case account of a result other than ok, for messages
// ("too large to store"); "" for ok.
const char* real_encode_problem(RealEncodeResult result);
