// What the fuzz targets share when they run the program's commands in the
// fuzzer's own process: a scratch folder as the current directory (emptied
// for every input), the console's output and the printer on /dev/null, and
// the console's input on a pipe through which each input types its answers.
// Only the standard library and POSIX here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Makes a scratch folder the current directory, points standard output and
// the printer at /dev/null and standard input at the answer pipe, and leaves
// the fuzzer's timer and stop signals to the fuzzer. Call once, from
// LLVMFuzzerInitialize, before the console starts.
void enter_scratch_world();

// Removes every file of the scratch folder.
void empty_scratch_folder();

// Writes bytes as the file name in the scratch folder, replacing it.
void write_file(const std::string& name, std::string_view bytes);

// The bytes of the file name; a missing file gives "" and *exists false.
std::string read_file(const std::string& name, bool* exists = nullptr);

bool file_exists(const std::string& name);

// Puts the answer lines on the console's input, each with a line end, then
// spare empty lines for answers the lines did not give, then an end mark.
// REQUIRES: no line begins with the end mark (split_lines sees to it); all
// of it fits into a pipe (64 KB).
void type_answers(const std::vector<std::string>& lines);

// Reads typed lines until the end mark, so that no answer of this input is
// left for the next. Aborts when a command took the end mark itself.
void finish_answers();

// The lines of bytes, split at LF (a CR before it stays in the line), at
// most max_lines of them; a line that begins with the end mark of the
// answers loses its first byte.
std::vector<std::string> split_lines(std::string_view bytes, std::size_t max_lines);

// The bytes cut to whole 255-byte blocks.
std::string_view whole_blocks(std::string_view bytes);

// Stops the fuzzer with a message when a property does not hold.
void check(bool holds, const char* what);

}  // namespace fuzz
