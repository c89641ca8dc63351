#include "commands/sort_phases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

SortItem item_with_key(const std::string& key, std::uint8_t filler = 0x55) {
  SortItem item;
  item.bytes.fill(filler);  // the record part takes no part in the order
  item.bytes[kItemKeyCountOffset] = static_cast<std::uint8_t>(key.size());
  for (std::size_t i = 0; i < key.size(); ++i)
    item.bytes[kItemKeyOffset + i] = static_cast<std::uint8_t>(key[i]);
  return item;
}

TEST(ItemLessTest, UnsignedBytesThenLength) {
  struct Row {
    std::string first, second;
    bool less;
  };
  const Row rows[] = {
      {"", "", false},
      {"", "A", true},
      {"A", "", false},
      {"A", "B", true},
      {"B", "A", false},
      {"AB", "AB", false},
      {"A", "AB", true},
      {"AB", "A", false},
      {"A\x80", "A\x7F", false},
      {"A\x7F", "A\x80", true},
      {" 9", "-1", true},
      // Keys of eight characters and more: the first differing byte decides
      // wherever it lies, a byte above 127 is large, and a prefix is less.
      {"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWY", true},
      {"ABCDEFGHIJKLMNOPQRSTUVWY", "ABCDEFGHIJKLMNOPQRSTUVWX", false},
      {"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX", false},
      {"ABCDEFGH\x80", "ABCDEFGH\x7FZZZZZZZ", false},
      {"ABCDEFG\x7F\xFF", "ABCDEFG\x80\x00"s, true},
      {"\x01"
       "BCDEFGH",
       "\xFF"
       "BCDEFGA",
       true},
      {"ABCDEFGH", "ABCDEFGHI", true},  // the bytes past a key's count are 0x55
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP\x00"s, true},
      {"ABCDEFGHIJKLMNOP\x00"s, "ABCDEFGHIJKLMNOP", false},
  };
  for (const Row& row : rows) {
    const SortItem a = item_with_key(row.first);
    const SortItem b = item_with_key(row.second);
    EXPECT_EQ(item_less(a.bytes.data(), b.bytes.data()), row.less)
        << "\"" << row.first << "\" < \"" << row.second << "\"";
  }
}

// The characters past a key's count are whatever the item held before: they
// never decide, at any length and wherever the shorter key ends in a word.
TEST(ItemLessTest, CharactersPastTheCountTakeNoPart) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWX";
  for (std::size_t length = 0; length <= letters.size(); ++length) {
    SCOPED_TRACE(testing::Message() << "key of " << length << " characters");
    const std::string key = letters.substr(0, length);
    const SortItem low = item_with_key(key, 0x00);
    const SortItem high = item_with_key(key, 0xFF);
    EXPECT_FALSE(item_less(low.bytes.data(), high.bytes.data()));
    EXPECT_FALSE(item_less(high.bytes.data(), low.bytes.data()));
    if (length == letters.size()) continue;
    // One character more is greater, even against high bytes past the end.
    const SortItem longer = item_with_key(key + "\x01", 0x00);
    EXPECT_TRUE(item_less(high.bytes.data(), longer.bytes.data()));
    EXPECT_FALSE(item_less(longer.bytes.data(), high.bytes.data()));
  }
}

// Against a plain comparison of the key bytes as unsigned characters, a
// prefix first, item_less and the quicksort's comparisons against a pivot
// alike: random keys of every length from a few byte values (so that long
// common prefixes and equal keys come often, and bytes on both sides of
// 0x80), with random bytes past each count.
TEST(ItemLessTest, AgreesWithAPlainByteComparisonOverRandomKeys) {
  constexpr std::uint8_t kBytes[] = {0x00, 0x01, 0x41, 0x7F, 0x80, 0xFE, 0xFF};
  std::mt19937_64 random(7);
  const auto random_item = [&](const SortItem* like) {
    SortItem item;
    for (std::uint8_t& byte : item.bytes) byte = static_cast<std::uint8_t>(random());
    const std::size_t count = random() % (kSortKeyCapacity + 1);
    item.bytes[kItemKeyCountOffset] = static_cast<std::uint8_t>(count);
    // Half the time the key begins as the other one does.
    const std::size_t shared = like != nullptr && random() % 2 == 0 ? random() % (count + 1) : 0;
    for (std::size_t i = 0; i < count; ++i) {
      item.bytes[kItemKeyOffset + i] =
          i < shared ? like->bytes[kItemKeyOffset + i] : kBytes[random() % std::size(kBytes)];
    }
    return item;
  };
  const auto plain_less = [](const SortItem& a, const SortItem& b) {
    const std::size_t count_a = a.bytes[kItemKeyCountOffset];
    const std::size_t count_b = b.bytes[kItemKeyCountOffset];
    const int order = std::memcmp(a.bytes.data() + kItemKeyOffset, b.bytes.data() + kItemKeyOffset,
                                  count_a < count_b ? count_a : count_b);
    return order != 0 ? order < 0 : count_a < count_b;
  };
  for (int n = 0; n < 200'000; ++n) {
    const SortItem a = random_item(nullptr);
    SortItem b = random_item(&a);
    // Every other pair of one count, as the quicksort's comparisons
    // against a pivot take them apart.
    if (n % 2 == 0) b.bytes[kItemKeyCountOffset] = a.bytes[kItemKeyCountOffset];
    SCOPED_TRACE(testing::Message()
                 << "\"" << item_key(a) << "\" against \"" << item_key(b) << "\"");
    const bool a_first = plain_less(a, b);
    const bool b_first = plain_less(b, a);
    ASSERT_EQ(item_less(a.bytes.data(), b.bytes.data()), a_first);
    ASSERT_EQ(item_less(b.bytes.data(), a.bytes.data()), b_first);
    // b the pivot, then a.
    ASSERT_EQ(before_pivot(a.bytes.data(), b.bytes.data()), a_first);
    ASSERT_EQ(after_pivot(b.bytes.data(), a.bytes.data()), b_first);
    ASSERT_EQ(before_pivot(b.bytes.data(), a.bytes.data()), b_first);
    ASSERT_EQ(after_pivot(a.bytes.data(), b.bytes.data()), a_first);
  }
}

}  // namespace
