// The field letters of the sort and extract dialogues: the fields they stand
// for, one row per letter with its words in the field prompt, and the five
// slots of an answer, slot k standing for the k-th character of the typed
// answer.
//
// The prompt is written from the rows. What a field means is told where it
// is used, by a switch over Field that names every field and has no
// default: the key part in sort_key.cpp, the test in extract_criteria.cpp,
// the questions in extract_dialogue.cpp. A field that one of them leaves
// out is a compiler warning (an error in the checked build).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// A field that a sort key or an extraction test is made of. Its value is
// the letter that stands for it in the answers and the slots; an empty
// slot holds the space of kNone.
enum class Field : char {
  kNone = ' ',          // an empty slot: nothing
  kIdent = 'I',         // the five ident characters
  kFacilityType = 'F',  // the facility type letters
  kStateCode = 'S',     // the state code after the comma of the name
  kPosition = 'L',      // latitude and longitude
};

struct FieldLetter {
  Field field;             // its letter is the field's value
  std::string_view words;  // its line in the field prompt: "<letter> = <words>"
};

// Every field but kNone, in the order of the prompt's lines.
inline constexpr std::array<FieldLetter, 4> kFieldLetters = {{
    {Field::kFacilityType, "Facility code"},
    {Field::kStateCode, "State code"},
    {Field::kPosition, "Latitude/Longitude"},
    {Field::kIdent, "Waypoint Id"},
}};

constexpr char letter_of(Field field) { return static_cast<char>(field); }

// The field of a slot. No look-up: the sort key builder asks it for every
// slot of every item.
// REQUIRES: slot is a field letter or a space, as field_letters_of leaves it.
constexpr Field slot_field(char slot) { return static_cast<Field>(slot); }

constexpr std::size_t kFieldSlots = 5;

// The slots of an answer: the answer is upper-cased and each of its first
// five characters that is a field letter fills the slot of its position;
// every other character (and a missing one) leaves a space. Nothing is
// moved together.
std::array<char, kFieldSlots> field_letters_of(std::string_view answer);

// Writes the four lines of the field prompt, one per field letter: head,
// padded with spaces to the column of the letters, before the first, as
// many spaces before each of the others. head is at most 28 characters.
void write_field_prompt(std::string_view head);
