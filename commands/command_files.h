// The files of a command, declared as a small table of what it does with
// each, and the one check that keeps a command off its own files: no file it
// writes may be a file it reads, nor may the printer or the console's output,
// and the printer may be no file it writes. A command declares its files and
// checks them before it creates anything, each time it learns of more.
#pragma once

#include <array>
#include <cstddef>

#include "platform/files.h"

enum class FileRole : char {
  kInput,           // read while the command writes its files
  kSortInput,       // read whole by the sort before the sort output is created
  kReplacedOutput,  // written beside its name (name + ".$$$") and renamed over it
  kSortOutput,      // a replaced output created after the sort input is read:
                    // it may be that input, its replacement may not
  kTemporary,       // created new under its own name; the command removes it
  kWorkFile,        // the sort's work file, created new under its own name
  kPrinter,         // the printer, when it is a file: the listing appends to it
};

struct CommandFile {
  FileRole role = FileRole::kInput;
  const char* name = "";              // written files: the name created; inputs: unused
  platform::FileIdentity identity{};  // inputs: the file read (exists false when none)
};

struct CommandFiles {
  std::array<CommandFile, 8> files;  // in the order declared; U declares the most, seven
  std::size_t count = 0;
};

// Adds an input (kInput or kSortInput), the file of identity.
void add_input(CommandFiles& table, FileRole role, const platform::FileIdentity& identity);

// Adds a file the command writes under name (kept as a pointer: a fixed
// name), by its role.
void add_output(CommandFiles& table, FileRole role, const char* name);

// Adds the printer (platform::printer_name, printer_place).
void add_printer(CommandFiles& table);

// True, after writing the line of the first clash found, when a file of
// the table is written where the command reads or the printer lands on one
// of its files, or the console's output (a file it is appended to) is one
// of its inputs. For each input in turn: each written file against it (its
// own name, then its replacement), then the printer ("File <name>  is an
// input of this command"), then the console ("Console output is an input
// of this command"); after the inputs, each written file in turn: a
// replaced output whose name leads to a device, a FIFO or the console
// ("File <name>  is not a regular file") or is a link to nothing ("File
// <name>  is a link to no file"), then one that an earlier written file
// writes too ("File <name>  is written twice by this command"); last the
// printer against each written file ("Printer <name>  is a file this
// command writes"). A sort output is not checked by its own name against a
// sort input. A replaced output is the file its name's links lead to and
// the replacement beside that.
bool files_clash(const CommandFiles& table);
