// What load holds a record to beyond the form of each field: facility
// codes that the sort and E can tell apart, a frequency in the band of its
// kind, and a variation that a heading can be turned by. These are doubts
// rather than damage (load --lenient takes such a record, warning of each,
// and check reports each as a problem):
//   type     one or two capital letters, not the same one twice
//   freq     V, D and T 108.00 to 117.95 (MHz); N 150 to 1750 (kHz);
//            A 0; other letters, such as W for waypoints, any frequency
//   var      at most 180 degrees either way
//   var_dir  E or W whenever the variation is not 0
#pragma once

#include <array>
#include <cstddef>

#include "navtool/access/fields.h"
#include "records/navaid_record.h"

namespace navtool {

// The NDB band in kHz, by which load doubts a record and import keeps a
// row: the long-wave NDBs from 150 kHz (Russia's, Alaska's) to the top of
// the medium-wave ones.
constexpr double kNdbLowKhz = 150, kNdbHighKhz = 1750;

struct RecordDoubt {
  Field field;       // the field in doubt
  const char* what;  // what is wrong with it
};

// The most doubts a record can raise: its type, its frequency for each of
// two codes, its variation and the variation's direction.
constexpr std::size_t kMaxRecordDoubts = 5;

struct RecordDoubts {
  std::array<RecordDoubt, kMaxRecordDoubts> list{};  // the first count, in column order
  std::size_t count = 0;
};

// The fields record_doubts reads: a record's doubts say something of a row
// only when these fields were read from it.
constexpr std::array<Field, 4> kDoubtedFields = {Field::type, Field::freq, Field::var,
                                                 Field::var_dir};

// Every doubt about rec, in column order; count 0 when it raises none.
RecordDoubts record_doubts(const NavaidRecord& rec);

}  // namespace navtool
