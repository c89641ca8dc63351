// The files a navtool command writes, all under one policy, the program's,
// on the system layer's mechanisms (platform/):
//   - an output's name that is a symbolic link is followed
//     (platform::output_target): the output is the file the last link
//     leads to, and the link stays a link; a name of the run's standard
//     output (/dev/stdout, /dev/fd/1, /proc/self/fd/1) is standard output,
//     as "-" is; a link that leads to no file is refused;
//   - an output is written beside its file (the name with ".part" added),
//     created new (platform::scratch_file_create: O_EXCL, no link
//     followed; a stale ".part" of a killed run is removed first, under the
//     folder lock), and renamed over the name only once every output of
//     the command is complete and on the disk, in the order they were
//     opened, with no signal acted on from the first rename to the last,
//     then the folder synced; every other way out (fail, a fatal signal)
//     removes them;
//   - the replaced file keeps its permission bits; a file that is not
//     writable, a folder, and any existing file that is not a regular file
//     (a device, a FIFO) are refused: "-" is the way to standard output;
//   - the folder of each output's file is locked with the program's lock
//     (platform::folder_lock_of: flock on the folder itself) for the rest
//     of the run: "NAME: files in this folder are in use by another run"
//     while another run holds it;
//   - no output, work file or standard output may be an input of the same
//     command (same device and inode), the data files it reads (outlines,
//     the magnetic model) included: "NAME: input file is output file";
//   - no two outputs may write one file, by whatever names, nor one be the
//     other's work file (compared by place: a file there by its device and
//     inode, one to come by its folder's and its name): "NAME: named twice
//     as an output", before anything is created for the second.
// An output to standard output is held in memory and written there when
// the outputs are committed, so a failed command writes nothing there.
//
// Invariant: a work file is a scratch file (platform/scratch_files.h) from
// before it exists until it is renamed or removed, so that a fatal signal's
// handler (platform/fatal_signals.h) removes it too.
#pragma once

#include <cstdio>
#include <string>

namespace navtool {

// Notes the named input ("-": standard input) of the command. Ends the run
// when it is standard output (a regular file) or a file an output writes.
// A name that does not open is left to the reader to report.
void note_input(const std::string& name);

// As note_input, for a stream the caller has opened; shown names it.
void note_input_stream(std::FILE* stream, const std::string& shown);

// Opens the output name ("-": standard output) under the policy above and
// returns the stream to write it to. A writer may check its writes as it
// goes (the data file's blocks are); any error it does not see is found when
// the outputs are committed. A refusal or failure ends the run (tool_exit.h).
std::FILE* open_output(const std::string& name);

// Flushes, syncs to the disk and closes every open output, then renames
// each over its name in the order opened, no signal acted on between the
// renames, syncs their folders (platform::scratch_files_commit) and writes
// "-" to standard output. A failure ends the run with every output not yet
// renamed removed: "NAME: cannot write: REASON" for a write or a sync,
// "NAME: cannot replace: REASON" for a rename. Nothing when none is open.
void commit_outputs();

// Closes and removes every open output; the names stay as they were.
void abandon_outputs();

}  // namespace navtool
