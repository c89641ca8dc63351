// The names are compared by what they lead to, never by their texts: a
// written file against an input by identity (links and hard links reach the
// same file), the printer against a written file by place, which tells
// names of files not there yet too.
#include "commands/command_files.h"

#include <algorithm>
#include <array>
#include <span>
#include <tuple>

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

// The replacement beside what a replaced output's name leads to.
OutputName replacement_of(const CommandFile& written) {
  return replacement_name(replaced_file(written.name).data());
}

// The written file against the input: its own name, then the replacement
// beside it.
bool written_is_input(const CommandFile& written, const CommandFile& input) {
  const bool in_place = written.role == FileRole::kSortOutput && input.role == FileRole::kSortInput;
  if (!in_place && is_input(written.name, input.identity)) return true;
  return replaced(written.role) && is_input(replacement_of(written).data(), input.identity);
}

// A replaced output's name that leads to what may not be replaced: a
// device, a FIFO, the console, or a link to nothing. A folder is left to
// the create (run-time error 21).
bool replaces_no_file(const CommandFile& written) {
  if (!replaced(written.role)) return false;
  const platform::OutputTarget target = platform::output_target(written.name);
  if (target.err != 0) return false;  // for the create to tell
  const bool device = target.kind == platform::OutputKind::other ||
                      target.kind == platform::OutputKind::standard_output;
  return report_clash(device, "File ", written.name, "  is not a regular file") ||
         report_clash(target.kind == platform::OutputKind::dangling, "File ", written.name,
                      "  is a link to no file");
}

// The places a written file writes: a replaced output's file (where its
// links lead) and the replacement beside it; another's own name.
struct WrittenPlaces {
  std::array<platform::FilePlace, 2> places;
  std::size_t count = 0;
};

WrittenPlaces places_of(const CommandFile& written) {
  if (!replaced(written.role)) return {{platform::file_place(written.name)}, 1};
  const OutputName file = replaced_file(written.name);  // its links followed once for both
  return {{platform::file_place(file.data()),
           platform::file_place(replacement_name(file.data()).data())},
          2};
}

// The places of the table's files and the printer's, each looked up once
// in a check however many pairs it takes part in: every look is a system
// request or more.
constexpr std::size_t kMostFiles = std::tuple_size_v<decltype(CommandFiles::files)>;

struct KnownPlaces {
  std::span<const CommandFile> files;
  std::array<WrittenPlaces, kMostFiles> written{};
  std::array<bool, kMostFiles> written_known{};
  platform::FilePlace printer{};
  bool printer_known = false;
};

const WrittenPlaces& written_places(KnownPlaces& known, std::size_t i) {
  if (!known.written_known[i]) {
    known.written[i] = places_of(known.files[i]);
    known.written_known[i] = true;
  }
  return known.written[i];
}

const platform::FilePlace& printer_place(KnownPlaces& known) {
  if (!known.printer_known) {
    known.printer = platform::printer_place();
    known.printer_known = true;
  }
  return known.printer;
}

// written_is_input for the written file w whose places are known: a
// name's place holds the file the name leads to, so the places answer for
// the names and the check asks the system nothing more.
bool written_place_is_input(const KnownPlaces& known, std::size_t w, const CommandFile& input) {
  const CommandFile& written = known.files[w];
  const WrittenPlaces& places = known.written[w];
  const bool in_place = written.role == FileRole::kSortOutput && input.role == FileRole::kSortInput;
  if (!in_place && platform::same_file(places.places[0].file, input.identity))
    return report_clash(true, "File ", written.name, "  is an input of this command");
  if (replaced(written.role) && platform::same_file(places.places[1].file, input.identity))
    return report_clash(true, "File ", replacement_of(written).data(),
                        "  is an input of this command");
  return false;
}

bool same_places(const WrittenPlaces& a, const WrittenPlaces& b) {
  for (std::size_t i = 0; i < a.count; ++i)
    for (std::size_t j = 0; j < b.count; ++j)
      if (platform::same_place(a.places[i], b.places[j])) return true;
  return false;
}

// Two written files that are one, by links under their names or hard
// links: the second would overwrite or remove the first.
bool written_twice(KnownPlaces& known, std::size_t second) {
  const std::span<const CommandFile> files = known.files;
  for (std::size_t first = 0; first < second; ++first) {
    if (!writes(files[first].role)) continue;
    if (report_clash(same_places(written_places(known, first), written_places(known, second)),
                     "File ", files[second].name, "  is written twice by this command"))
      return true;
  }
  return false;
}

bool printer_is_input(KnownPlaces& known, const CommandFile& input) {
  return report_clash(platform::same_file(printer_place(known).file, input.identity), "File ",
                      platform::printer_name(), "  is an input of this command");
}

// The console's output appended to a file the command reads would grow
// with what the command lists from it.
bool console_is_input(const CommandFile& input) {
  return report_clash(platform::same_file(platform::standard_output_file(), input.identity),
                      "Console output", "", " is an input of this command");
}

bool printer_is_written(KnownPlaces& known, std::size_t written) {
  const WrittenPlaces printer = {{printer_place(known)}, 1};
  return report_clash(same_places(printer, written_places(known, written)), "Printer ",
                      platform::printer_name(), "  is a file this command writes");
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
  KnownPlaces known{.files = files};
  // With the printer in the table, every written file's places are looked
  // up below in any case: looked up first, they answer for the inputs too.
  if (printer) {
    for (std::size_t w = 0; w < files.size(); ++w)
      if (writes(files[w].role)) written_places(known, w);
  }
  for (const CommandFile& input : files) {
    if (!reads(input.role)) continue;
    for (std::size_t w = 0; w < files.size(); ++w) {
      if (!writes(files[w].role)) continue;
      if (known.written_known[w] ? written_place_is_input(known, w, input)
                                 : written_is_input(files[w], input))
        return true;
    }
    if (printer && printer_is_input(known, input)) return true;
    if (console_is_input(input)) return true;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!writes(files[i].role)) continue;
    if (replaces_no_file(files[i]) || written_twice(known, i)) return true;
  }
  if (!printer) return false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (writes(files[i].role) && printer_is_written(known, i)) return true;
  }
  return false;
}
