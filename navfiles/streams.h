// The block streams: one record reader, one sort input file, one data
// writer and one index writer, each a single program-wide instance. Every
// read and write moves whole 255-byte blocks, buffered so that many blocks
// move in one system request. Failures other than opening an input end the
// program with the run-time error report (100 for a block read short, 101
// for a write cut short, otherwise the system's error number).
//
// Writers fill a block with zero bytes before placing entries in it; a
// block is complete only when the entry after its last arrives, or at
// close. No entries written: one all-zero block. Complete blocks wait in
// the writer's buffer until it is full, an input refills, or the file
// closes (block_output.h).
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "records/blocks.h"
#include "records/counted_string.h"
#include "records/navaid_record.h"

// --- Sort input file -------------------------------------------------------

// Opens the named existing regular file as the sort input. On failure
// writes "File <name>  not found" (also for a FIFO, a device or a folder)
// or "File <name>  cannot be read: <reason>" (open_failure.h), and returns
// false.
bool open_sort_input(const FileName& name);

// True when the sort input has no further block.
bool sort_input_at_end();

// Reads the next block of the sort input.
// REQUIRES: !sort_input_at_end().
void read_sort_input_block(DataBlock& block);

// Closes the sort input if it is open.
void close_sort_input();

// --- Record reader ---------------------------------------------------------

// Opens the named existing regular file to be read record by record, with
// none read yet and not at its end. On failure writes the line of
// open_sort_input with prefix in place of "File " (open_failure.h), and
// returns false.
bool open_reader(const FileName& name, const char* prefix);

// Hands out the next record of a slot the reader does not skip
// (reader_skips_slot), setting last_read_key; at the end sets last_read_key
// to six 0x7F bytes, writes "<records_read> records read." and from then on
// reader_at_end is true.
void read_next_record(NavaidRecord& rec);

// True once read_next_record has met the end of the reader's file.
bool reader_at_end();

// The key of the last record read, or six 0x7F bytes after the end.
const std::uint8_t* last_read_key();

// Records handed out since the last open_reader.
std::int32_t records_read();

// Closes the reader's file if it is open.
void close_reader();

// --- Data writer -----------------------------------------------------------

// Creates the data file that is to replace the file called name (zero-
// terminated, kept as it is now) whole (block_output_create_replacement):
// written beside it and renamed over it by commit_outputs, so that a command
// that ends before leaves the earlier file as it was.
void open_output(const char* name);
// Creates the data file called name new, a temporary under its own name
// (block_output_create_temporary); the command that writes it removes it.
void open_temporary_output(const char* name);
// Appends rec to the output file.
void write_record(const NavaidRecord& rec);
// Writes the pending block, whatever it holds, and closes a temporary; a
// replacement then waits, complete, for commit_outputs, which syncs and
// closes it.
void close_output();
// True from open_output until close_output or erase_output.
bool output_open();
// Drops the output: closes it if still open and removes the replacement
// (or the temporary) it created, if there; the earlier file of the name
// stays as it was.
void erase_output();

// --- Index writer ----------------------------------------------------------

// Creates the index file that is to replace the file called name whole,
// as open_output does.
void open_index(const char* name);
// Appends the ident (first five bytes) of rec.
void write_index_entry(const NavaidRecord& rec);
// Writes the pending block; the file then waits, complete, for
// commit_outputs.
void close_index();
bool index_open();
// Drops the index file being written, as erase_output does.
void erase_index();

// --- Every stream ----------------------------------------------------------

// Syncs each complete replacement to the disk and closes it
// (block_output_seal), the data file's first, then renames them over their
// names, the data file's first and the index's last, with no signal acted
// on between the renames, then syncs their folder
// (platform::scratch_files_commit): a failure or a signal before this
// leaves every earlier file as it was, one during it every new one. A
// failed rename is a run-time error with its code, a failed sync that of a
// failed write.
void commit_outputs();

// Closes the inputs and drops the outputs being written (erase_output,
// erase_index): used when the console input ends inside a command, which
// then leaves the earlier files of those names as they were.
void abandon_streams();

// The identities of the open inputs and of a named file (exists false when
// there is none), for telling whether a file a command writes is one it
// reads (commands/command_files.h).
platform::FileIdentity reader_identity();
platform::FileIdentity sort_input_identity();
platform::FileIdentity identity_of(const FileName& name);
