// Expected console text, built from the program's documented texts: every
// line ends with CR LF, prompts end without one.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace test_support {

// The prompts, each written without a line end.
inline constexpr std::string_view kSelectionPrompt = "Enter selection: ";
inline constexpr std::string_view kMasterPrompt = "Enter Master Navaid Filename: ";
inline constexpr std::string_view kUpdatePrompt = "Enter Update Filename: ";
inline constexpr std::string_view kListingPrompt = "Listing to P) printer  S) screen N) none : ";
inline constexpr std::string_view kRebuildPrompt = "Re-Build Index? (Y|N)";

// Each line followed by CR LF.
std::string lines(std::initializer_list<std::string_view> text);

// The nine menu lines and "Enter selection: ".
std::string menu();

// "<count> records read." and a line end.
std::string records_read_line(long count);

// "File <name>  not found" / "Update File <name>  not found", line end.
std::string file_not_found(std::string_view name);
std::string update_file_not_found(std::string_view name);

// "End of input" and a line end.
std::string end_of_input();

// The printer's page start: a form feed and a line end, then the header line.
std::string printer_page_header();

}  // namespace test_support
