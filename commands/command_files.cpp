// The names are compared by what they lead to, never by their texts: a
// written file against an input by identity (links and hard links reach the
// same file), the printer against a written file by place, which tells
// names of files not there yet too.
#include "commands/command_files.h"

#include <algorithm>
#include <span>

#include "navfiles/block_output.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "platform/standard_streams.h"

namespace {

bool reads(FileRole role) { return role == FileRole::kInput || role == FileRole::kSortInput; }

bool writes(FileRole role) { return !reads(role) && role != FileRole::kPrinter; }

bool replaced(FileRole role) {
  return role == FileRole::kReplacedOutput || role == FileRole::kSortOutput;
}

// Writes what, the name and why as one line, when clash is true; returns clash.
bool report_clash(bool clash, const char* what, const char* name, const char* why) {
  if (!clash) return false;
  platform::console_write(what);
  platform::console_write(name);
  platform::console_write(why);
  platform::console_line_end();
  return true;
}

bool is_input(const char* name, const platform::FileIdentity& input) {
  return report_clash(platform::same_file(platform::file_identity(name), input), "File ", name,
                      "  is an input of this command");
}

// The written file against the input: its own name, then the replacement
// beside it.
bool written_is_input(const CommandFile& written, const CommandFile& input) {
  const bool in_place = written.role == FileRole::kSortOutput && input.role == FileRole::kSortInput;
  if (!in_place && is_input(written.name, input.identity)) return true;
  return replaced(written.role) && is_input(replacement_name(written.name).data(), input.identity);
}

bool printer_is_input(const CommandFile& input) {
  return report_clash(platform::same_file(platform::printer_place().file, input.identity), "File ",
                      platform::printer_name(), "  is an input of this command");
}

// The console's output appended to a file the command reads would grow
// with what the command lists from it.
bool console_is_input(const CommandFile& input) {
  return report_clash(platform::same_file(platform::standard_output_file(), input.identity),
                      "Console output", "", " is an input of this command");
}

bool printer_is_written(const CommandFile& written) {
  const platform::FilePlace printer = platform::printer_place();
  const bool clash =
      platform::same_place(printer, platform::file_place(written.name)) ||
      (replaced(written.role) &&
       platform::same_place(printer, platform::file_place(replacement_name(written.name).data())));
  return report_clash(clash, "Printer ", platform::printer_name(),
                      "  is a file this command writes");
}

}  // namespace

void add_input(CommandFiles& table, FileRole role, const platform::FileIdentity& identity) {
  table.files[table.count++] = CommandFile{.role = role, .identity = identity};
}

void add_output(CommandFiles& table, FileRole role, const char* name) {
  table.files[table.count++] = CommandFile{.role = role, .name = name};
}

void add_printer(CommandFiles& table) {
  table.files[table.count++] = CommandFile{.role = FileRole::kPrinter};
}

bool files_clash(const CommandFiles& table) {
  const std::span<const CommandFile> files(table.files.data(), table.count);
  const bool printer = std::any_of(files.begin(), files.end(), [](const CommandFile& f) {
    return f.role == FileRole::kPrinter;
  });
  for (const CommandFile& input : files) {
    if (!reads(input.role)) continue;
    for (const CommandFile& written : files) {
      if (writes(written.role) && written_is_input(written, input)) return true;
    }
    if (printer && printer_is_input(input)) return true;
    if (console_is_input(input)) return true;
  }
  if (!printer) return false;
  for (const CommandFile& written : files) {
    if (writes(written.role) && printer_is_written(written)) return true;
  }
  return false;
}
