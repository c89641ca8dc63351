#include "commands/sort_phases.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "commands/merge.h"
#include "commands/sort_job.h"
#include "commands/sort_key.h"
#include "navfiles/streams.h"
#include "platform/console.h"
#include "platform/program_records.h"
#include "session/console_lines.h"
#include "session/listing.h"
#include "sort/sort_engine.h"

namespace {

// Completes the output; but when the sort failed, the half-written file
// goes and the earlier file of its name stays as it was.
void finish_output() {
  if (sort_error() != 0) {
    erase_output();
  } else {
    close_output();
  }
}

void put_current_item() {
  build_key();
  sort_put(current_item.bytes.data());
  ++sort_input_counts.items_put;
}

// Eight bytes from bytes as they lie in memory.
std::uint64_t native_word(const std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// A native word with the first eight bytes in memory the most significant.
std::uint64_t big_endian(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// The bits of a native word that hold its first n bytes in memory, for
// each n of 0 .. 7: one load where a shift would take several steps.
constexpr std::array<std::uint64_t, 8> kLeadingBytes = [] {
  std::array<std::uint64_t, 8> masks{};
  for (std::size_t n = 1; n < masks.size(); ++n) {
    masks[n] = std::endian::native == std::endian::little ? (std::uint64_t{1} << (8 * n)) - 1
                                                          : ~std::uint64_t{0} << (64 - 8 * n);
  }
  return masks;
}();

// Whether key a sorts before key b from character at on, both equal
// before it: common is the shorter key's count, first_count and
// second_count the two counts. One word at a time, each at a fixed offset.
template <std::size_t at>
bool key_less_from(const std::uint8_t* a, const std::uint8_t* b, std::size_t common,
                   std::size_t first_count, std::size_t second_count) {
  if constexpr (at == kSortKeyCapacity) {
    return first_count < second_count;
  } else {
    std::uint64_t word_a = native_word(a + at);
    std::uint64_t word_b = native_word(b + at);
    if (common >= at + 8) {
      // Turned before the test, so that the pivot's word is turned once
      // outside the quicksort's scans rather than at every comparison.
      const std::uint64_t ordered_a = big_endian(word_a);
      const std::uint64_t ordered_b = big_endian(word_b);
      if (ordered_a != ordered_b) return ordered_a < ordered_b;
      return key_less_from<at + 8>(a, b, common, first_count, second_count);
    }
    if (common > at) {
      // The shorter key ends in this word: only its characters count.
      word_a &= kLeadingBytes[common - at];
      word_b &= kLeadingBytes[common - at];
      if (word_a != word_b) return big_endian(word_a) < big_endian(word_b);
    }
    return first_count < second_count;
  }
}

// The key word at at in big-endian reading: two words that differ order
// as their readings, exactly as bytewise.
std::uint64_t ordered_word(const std::uint8_t* key, std::size_t at) {
  return big_endian(native_word(key + at));
}

// Whether key a sorts before key b, both of kSortKeyCapacity characters.
// One expression over the three words: the compiler turns it into the
// quicksort's own branches, where a return per word left a flag to be
// tested again after every comparison.
bool full_key_less(const std::uint8_t* a, const std::uint8_t* b) {
  static_assert(kSortKeyCapacity == 24, "three words");
  const std::uint64_t a0 = ordered_word(a, 0);
  const std::uint64_t b0 = ordered_word(b, 0);
  return a0 < b0 || (a0 == b0 && (ordered_word(a, 8) < ordered_word(b, 8) ||
                                  (ordered_word(a, 8) == ordered_word(b, 8) &&
                                   ordered_word(a, 16) < ordered_word(b, 16))));
}

// Whether the three key words a order before the three words b, in their
// readings. The first two are one wide value: next to one another in the
// deep partitions, keys share their first word about as often as not, and
// a branch on it would be guessed wrong about as often, while two keys
// that share sixteen characters are rare, so the one branch here is
// nearly always guessed right and the scan's own branch decides.
using KeyWords = std::array<std::uint64_t, 3>;
bool words_less(const KeyWords& a, const KeyWords& b) {
  using Wide = unsigned __int128;
  const Wide a_high = Wide{a[0]} << 64 | a[1];
  const Wide b_high = Wide{b[0]} << 64 | b[1];
  if (a_high != b_high) return a_high < b_high;
  return a[2] < b[2];
}

// The order of the items as the quicksort asks it: item_less against the
// copy of a partition's pivot, with what the comparisons read of the pivot
// worked out once a partition, as the compiler cannot do it past the tests
// of the shape of a key. Against an item whose key has the pivot key's
// count, two shapes are compared from the pivot's words held ready: a full
// key (most of S's and L's), three words whose readings decide; a key
// within the first word (all of U's: ident and type), that word's
// characters alone. Every other pair goes to item_less.
struct KeyOrder {
  struct Pivot {
    const std::uint8_t* item;  // the pivot's copy
    std::size_t count;         // its key's count
    bool full;                 // kSortKeyCapacity characters
    bool in_first_word;        // 0 to 8 characters
    std::uint64_t chars;       // in_first_word: the bits of the characters in a word's reading
    KeyWords words;            // the key's words read (in_first_word: the first's chars)
  };

  static Pivot pivot_of(const std::uint8_t* copy) {
    const std::uint8_t* key = copy + kItemKeyOffset;
    const std::size_t count = copy[kItemKeyCountOffset];
    const bool in_first_word = count <= 8;
    const std::uint64_t chars =
        count == 0 ? 0 : ~std::uint64_t{0} << (64 - 8 * (in_first_word ? count : 8));
    return {.item = copy,
            .count = count,
            .full = count == kSortKeyCapacity,
            .in_first_word = in_first_word,
            .chars = chars,
            .words = {ordered_word(key, 0) & (in_first_word ? chars : ~std::uint64_t{0}),
                      ordered_word(key, 8), ordered_word(key, 16)}};
  }

  // item_less(item, p.item).
  static bool before(const std::uint8_t* item, const Pivot& p) {
    if (item[kItemKeyCountOffset] == p.count) {
      const std::uint8_t* key = item + kItemKeyOffset;
      if (p.full) {
        return words_less({ordered_word(key, 0), ordered_word(key, 8), ordered_word(key, 16)},
                          p.words);
      }
      if (p.in_first_word) return (ordered_word(key, 0) & p.chars) < p.words[0];
    }
    return item_less(item, p.item);
  }

  // item_less(p.item, item).
  static bool after(const Pivot& p, const std::uint8_t* item) {
    if (item[kItemKeyCountOffset] == p.count) {
      const std::uint8_t* key = item + kItemKeyOffset;
      if (p.full) {
        return words_less(p.words,
                          {ordered_word(key, 0), ordered_word(key, 8), ordered_word(key, 16)});
      }
      if (p.in_first_word) return p.words[0] < (ordered_word(key, 0) & p.chars);
    }
    return item_less(p.item, item);
  }
};

// The count, then text, then a line end.
void write_count_line(std::int32_t count, std::string_view text) {
  console_write_number(count);
  platform::console_write(text);
  platform::console_line_end();
}

}  // namespace

SortInputCounts sort_input_counts;

namespace {
platform::ProgramRecord sort_input_counts_entry(sort_input_counts, "sort_input_counts");
}  // namespace

void input_phase() {
  namespace f = record_field;
  // Counted past the engine's limit: items beyond it are still read.
  sort_input_counts = SortInputCounts{};
  DataBlock block;
  while (!sort_input_at_end()) {
    read_sort_input_block(block);
    for (std::size_t slot = 0; slot < kSlotsPerBlock; ++slot) {
      const std::uint8_t* rec = block.bytes.data() + record_offset(slot);
      if (sort_input_skips_slot(rec)) continue;
      ++sort_input_counts.records_read;
      std::memcpy(current_item.bytes.data(), rec, kRecordBytes);
      current_item.bytes[f::kFacilityType + 1] = ' ';
      put_current_item();
      const std::uint8_t second_type = rec[f::kFacilityType + 1];
      if (second_type != ' ') {
        current_item.bytes[f::kFacilityType] = second_type;
        put_current_item();
      }
    }
  }
  platform::console_write("End Input Phase. ");
  console_write_number(sort_input_counts.records_read);
  platform::console_write(" records read. ");
  console_write_number(sort_input_counts.items_put);
  platform::console_write(" recs written");
  platform::console_line_end();
  close_sort_input();
}

// The quicksort's inner loops call this hundreds of thousands of times per
// sort: the keys are compared eight bytes at a time, and two words that
// differ order as their big-endian readings, exactly as bytewise. The 24
// key characters are three whole words, so the word holding the end of the
// shorter key is read whole and the characters past that end (unused, any
// bytes) are masked off. Every read is at a fixed offset, which the
// compiler can keep out of the quicksort's scans for the pivot's copy.
bool item_less(const std::uint8_t* first, const std::uint8_t* second) {
  static_assert(kSortKeyCapacity % 8 == 0, "the key characters are whole words");
  const std::size_t first_count = first[kItemKeyCountOffset];
  const std::size_t second_count = second[kItemKeyCountOffset];
  // Most keys fill the capacity: then the counts play no part and every
  // word is compared whole.
  if (first_count == kSortKeyCapacity && second_count == kSortKeyCapacity) {
    return full_key_less(first + kItemKeyOffset, second + kItemKeyOffset);
  }
  const std::size_t common = first_count < second_count ? first_count : second_count;
  return key_less_from<0>(first + kItemKeyOffset, second + kItemKeyOffset, common, first_count,
                          second_count);
}

bool take_next_record(NavaidRecord& rec) {
  if (sort_done()) return false;
  const std::uint8_t* const item = sort_next();
  if (item == nullptr) return false;
  std::memcpy(rec.bytes.data(), item, kRecordBytes);  // the record part leads the item
  return true;
}

void output_phase() {
  std::int32_t count = 0;  // items taken
  NavaidRecord rec;
  switch (sort_job.kind) {
    case SortKind::kSort:
      open_output(sort_job.output_name);
      while (take_next_record(rec)) {
        ++count;
        write_record(rec);
        list_record(rec);
        if (sort_job.with_index) write_index_entry(rec);
      }
      write_count_line(count, " records Written.");
      finish_output();
      break;
    case SortKind::kList:
      while (take_next_record(rec)) {
        ++count;
        list_record(rec);
      }
      write_count_line(count, " records Written.");
      break;
    case SortKind::kUpdateFirst:
      // The sorted update is a temporary of the command.
      open_temporary_output(sort_job.output_name);
      while (take_next_record(rec)) {
        write_record(rec);
        list_record(rec);
        ++count;
      }
      write_count_line(count, " records processed.");
      finish_output();
      break;
    case SortKind::kUpdateMerge:
      // The new master replaces its name whole.
      open_output(sort_job.output_name);
      merge_master();
      finish_output();
      break;
  }
}

const SortSteps kCommandSortSteps = sort_steps_ordered<input_phase, KeyOrder, output_phase>;

bool before_pivot(const std::uint8_t* item, const std::uint8_t* pivot) {
  return KeyOrder::before(item, KeyOrder::pivot_of(pivot));
}

bool after_pivot(const std::uint8_t* pivot, const std::uint8_t* item) {
  return KeyOrder::after(KeyOrder::pivot_of(pivot), item);
}
