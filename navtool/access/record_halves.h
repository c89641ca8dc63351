// The records of a data file as the update sees them. U's sort hands a
// record of two facility codes over once for each code, so a record "VT"
// is the two records "V " and "T ", each of one code; the merge then
// meets them by their key (ident and that code). diff, delta and check
// compare files in these halves, so a two-code record and its one-code
// halves are the same records. find, map and stats show people the
// stations: the halves joined again (join_halves).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/navaid_record.h"

namespace navtool {

struct Half {
  NavaidRecord rec;         // its facility_type one code and a space
  std::uint64_t order = 0;  // the slot of the whole record in its file, from 0
};

// Appends the halves of rec, found at slot order: the first code's, then
// the second's when the second type character is not a space.
void add_halves(const NavaidRecord& rec, std::uint64_t order, std::vector<Half>& halves);

// Orders halves by key (unsigned bytes), file order within a key.
void sort_halves(std::vector<Half>& halves);

// The halves of the non-empty slots of the named data file, sorted by key.
// A file that cannot be read, or does not end on a whole block, ends the run.
std::vector<Half> read_halves(const std::string& name);

// Compares the keys of two records as memcmp does.
int compare_keys(const NavaidRecord& a, const NavaidRecord& b);

// The end of the run of halves from first on that share the key of
// halves[first].
std::size_t key_run_end(const std::vector<Half>& halves, std::size_t first);

// The reverse of add_halves, on the records of one file in file order:
// two records of one code each that differ in nothing else (the halves U
// writes of a VORTAC) become one record of both codes where the first
// stood, and the second goes. Its type is the one its kind is written
// with (facility_kind.h: "VT", "VD"), else the codes in file order; a
// record pairs with the first of the others that it can. Sets joined to a
// flag for each record left, 1 for a station joined of two, else 0.
void join_halves(std::vector<NavaidRecord>& records, std::vector<std::uint8_t>& joined);

// Two records join_halves makes one station of, by their indices in file
// order: the first stays, joined, and the second goes.
struct HalfPair {
  std::uint32_t first = 0, second = 0;  // first < second
};

// The pairs join_halves makes, of records whose bytes (kRecordBytes each,
// in file order) lie where records points, left where they are: pairs in
// order of their first records, as few as there are (a file of no two-code
// stations holds none). Fewer than 0xFFFFFFFE records.
void pair_halves(const std::vector<const std::uint8_t*>& records, std::vector<HalfPair>& pairs);

// As pair_halves, of the records in the slots of block_count whole blocks
// at blocks (a file's mapping), by slot number from 0; the empty slots (a
// first byte of 0) pair with none.
void pair_slot_halves(const std::uint8_t* blocks, std::size_t block_count,
                      std::vector<HalfPair>& pairs);

// Makes first the station of first and second, a pair of pair_halves.
void join_pair(NavaidRecord& first, const std::uint8_t* second);

// The key of rec as check and delta show it, in double quotes: "AB   N".
std::string quoted_key(const NavaidRecord& rec);

}  // namespace navtool
