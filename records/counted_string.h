// CountedString: a string of a declared capacity (at most 255), stored as a
// count and the characters. Assigning a longer text keeps its first
// `capacity` characters and drops the rest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

template <std::size_t kCapacity>
struct CountedString {
  static_assert(kCapacity >= 1 && kCapacity <= 255);
  std::uint8_t length = 0;              // characters in use, 0..kCapacity
  std::array<char, kCapacity> chars{};  // the characters; beyond length unused

  static constexpr std::size_t capacity() { return kCapacity; }

  void assign(std::string_view text) {
    length = static_cast<std::uint8_t>(text.size() < kCapacity ? text.size() : kCapacity);
    for (std::size_t i = 0; i < length; ++i) chars[i] = text[i];
  }
  void append(std::string_view text) {
    for (char c : text) {
      if (length == kCapacity) return;
      chars[length++] = c;
    }
  }
  std::string_view view() const { return std::string_view(chars.data(), length); }

  // The same text: the characters past the count do not count.
  bool operator==(const CountedString& other) const { return view() == other.view(); }
};

// File names: capacity 64.
using FileName = CountedString<64>;

// The text followed by a zero byte, for handing a name to the file system.
template <std::size_t kCapacity>
std::array<char, kCapacity + 1> terminated(const CountedString<kCapacity>& text) {
  std::array<char, kCapacity + 1> out{};
  for (std::size_t i = 0; i < text.length; ++i) out[i] = text.chars[i];
  return out;
}
