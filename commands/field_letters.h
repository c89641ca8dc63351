// The field letters of the sort and extract dialogues: five slots, slot k
// standing for the k-th character of the typed answer.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

constexpr std::size_t kFieldSlots = 5;

// The slots of an answer: the answer is upper-cased and each of its first
// five characters that is I, F, S or L fills the slot of its position;
// every other character (and a missing one) leaves a space. Nothing is
// moved together.
std::array<char, kFieldSlots> field_letters_of(std::string_view answer);
