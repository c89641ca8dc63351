// The menu and the prompts that several commands share. Every prompt is
// written without a line end and answered on the same line.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The lines of the menu, each written with a line end: the title, an empty
// line, a line per command (its letter, two spaces, a colon, a space and
// its words) and an empty line.
inline constexpr std::array<std::string_view, 9> kMenuLines = {
    "      Orvane Maintenance ",
    "",
    "U  : Update Existing Data Base",
    "I  : Build new Index File",
    "S  : Sort an existing Data Base",
    "E  : Extract records from Data Base",
    "L  : List records on Data Base",
    "Q  : Quit",
    "",
};

// Resets record_status, writes kMenuLines and "Enter selection: " and sets
// program_state.menu_choice.
// The end of input here answers Q.
void show_menu();

// "Enter Master Navaid Filename: " -> program_state.master_name.
void ask_master_name();
// "Enter Update Filename: " -> program_state.update_name.
void ask_update_name();
// "Re-Build Index? (Y|N)" -> program_state.rebuild_index.
void ask_rebuild_index();
// "Listing to P) printer  S) screen N) none : " -> listing_target; sets
// printer_lines to 100, so the first printed record starts a page, and
// starts the screen pager afresh.
void ask_listing_target();

// Reads one typed line for a dialogue and keeps its first limit characters
// in line; returns how many were kept. At the end of input (anywhere but the
// menu) writes "End of input", drops the outputs being written (the earlier
// files of their names stay) and exits with 1.
// REQUIRES: line has room for limit characters.
std::size_t read_answer_line(char* line, std::size_t limit);

// A one-letter answer: the first character of a typed line, upper-cased;
// an empty line gives carriage return (13).
char read_letter_answer();
