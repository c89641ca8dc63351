// A buffered output of whole 255-byte blocks, shared by the data writer and
// the index writer. Blocks collect in a buffer of many blocks and move to
// disk when it is full and at close. Each move is checked:
// a failed write is a run-time error with the system's error number, or 101
// for ENOSPC, EDQUOT and EFBIG; a write cut short is 101.
//
// A replacement output takes the file of its name whole or not at all: it is
// written beside the name, under the name + ".$$$", and renamed over it only
// when it and every other output of the command are complete (commit_outputs,
// streams.h). Until then any way out of the program (a run-time error, a
// Ctrl-Break, a termination signal, the end of input) removes it, so the
// earlier file stays as it was and no partial file takes its name.
#pragma once

#include <array>
#include <cstddef>

#include "navfiles/block_input.h"
#include "platform/files.h"
#include "platform/scratch_files.h"
#include "records/blocks.h"

// Suffix of the replacement written beside the file it will replace.
inline constexpr char kReplacementSuffix[] = ".$$$";

// Room for an output's path and its zero byte, the replacement's suffix
// included: where a link under an output's name leads may be a long path.
constexpr std::size_t kOutputNameBytes = platform::kPathBytes;
using OutputName = std::array<char, kOutputNameBytes>;
static_assert(sizeof kReplacementSuffix <= platform::kSuffixRoom);

// The name of the replacement written beside the file called name: name and
// ".$$$", zero-terminated, cut to the room there is.
OutputName replacement_name(const char* name);

// The file the output called name replaces: where its links lead
// (platform::output_target), name itself when it is no link or leads to no
// file to replace.
OutputName replaced_file(const char* name);

struct BlockOutput {
  platform::FileHandle file;       // not open: fd -1
  StreamBuffer* buffer = nullptr;  // blocks not yet on disk: the stream's own, kept apart
  std::size_t pending = 0;         // bytes of buffer waiting
  bool created = false;            // the file created last is there, not removed or renamed since
  bool complete = false;           // written whole: a replacement waits to be synced and renamed
  OutputName path{};               // the name it was created under, zero-terminated
  OutputName target{};             // the name it takes when complete; empty for a temporary

  bool operator==(const BlockOutput&) const = default;
};

// A closed output over buffer.
constexpr BlockOutput block_output_over(StreamBuffer& buffer) {
  BlockOutput out;
  out.buffer = &buffer;
  return out;
}

// Creates the file that is to replace the one called name, or the file its
// links lead to (replaced_file: a link stays a link): that file's name +
// ".$$$", created new (platform::file_create_new) with the permission bits
// of the file it replaces, and removed on any way out of the program until
// it is committed (commit_outputs, streams.h) over that name. A file that
// is not writable is run-time error 13, as opening it to write would have
// been; a folder 21; a device, a FIFO, the console or a link to nothing 17
// (the command refuses them first, commands/command_files.h); every other
// failure a run-time error too.
void block_output_create_replacement(BlockOutput& out, const char* name);

// Creates the file called name new, as a temporary written under its own
// name (a stale file or link there is removed first); a failure is a
// run-time error. Once complete its user removes it, also on the way out
// of the program.
void block_output_create_temporary(BlockOutput& out, const char* name);

// Places entry (width bytes) as the next of the entries_per_block entries
// of block; slot counts the entries in block. A full block goes to out only
// when the entry after its last arrives, and block then starts anew: its
// entries are overwritten one by one, and the bytes past its last entry,
// zero from the start, stay so.
void block_output_place(BlockOutput& out, std::array<std::uint8_t, kBlockBytes>& block,
                        std::uint16_t& slot, std::uint16_t entries_per_block,
                        const std::uint8_t* entry, std::size_t width);

// Appends the last block, whose slot entries of width bytes are the file's
// last: the entries left over from the block before are zeroed first.
// REQUIRES: out is open.
void block_output_put_last(BlockOutput& out, std::array<std::uint8_t, kBlockBytes>& block,
                           std::uint16_t slot, std::size_t width);

// Appends one block (moving the buffer to disk when it is full).
// REQUIRES: out is open.
void block_output_put(BlockOutput& out, const std::array<std::uint8_t, kBlockBytes>& block);

// Moves the waiting blocks of out to disk (nothing when out is not open).
void block_output_flush(BlockOutput& out);

// True from the create until the output is complete or dropped: blocks
// may be appended.
bool block_output_writing(const BlockOutput& out);

// Moves the waiting blocks to disk, checked. A temporary is then closed; a
// replacement is complete, keeps its own name and stays open until the
// command commits it (block_output_seal), and is still removed on the way
// out until then. Nothing when out is not being written.
void block_output_complete(BlockOutput& out);

// Syncs a complete replacement to the disk (platform::file_sync) and
// closes it, both checked (a failure is the run-time error of a failed
// write): the step before its rename. Its sync waits for the commit, by
// which time the sort's work file, whose pages a sync would otherwise
// wait behind, is gone. Nothing for any other output.
void block_output_seal(BlockOutput& out);

// True, with rename set to its file and name, when out is a complete
// replacement waiting to be renamed over its name.
bool block_output_rename(const BlockOutput& out, platform::ScratchRename& rename);

// Notes that out's replacement has taken its name: it is no longer removed
// on the way out.
void block_output_committed(BlockOutput& out);

// Closes the file without completing it and removes the one it created,
// if not completed since; a failed close or removal is a run-time error.
void block_output_erase(BlockOutput& out);

// Closes the file, dropping the waiting blocks, and forgets the one it
// created, removing nothing (no longer removed on the way out either): what
// the reset of the program's records does before out is set anew.
void block_output_release(BlockOutput& out);
