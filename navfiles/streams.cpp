// What the four streams share: dropping them all at once, and the identity
// of a named file.
#include "navfiles/streams.h"

#include <array>

#include "navfiles/stream_state.h"
#include "platform/program_records.h"
#include "platform/runtime_error.h"
#include "platform/scratch_files.h"

StreamBuffers stream_buffers;

namespace {
platform::ProgramRecord stream_buffers_entry(stream_buffers, "stream_buffers");
}  // namespace

void commit_outputs() {
  std::array<BlockOutput*, 2> waiting{};
  std::array<platform::ScratchRename, 2> renames;
  std::size_t count = 0;
  for (BlockOutput* out : {&data_writer.output_file, &index_writer.index_file}) {
    block_output_seal(*out);
    if (block_output_rename(*out, renames[count])) waiting[count++] = out;
  }
  const platform::CommitResult result =
      platform::scratch_files_commit(std::span(renames.data(), count));
  for (std::size_t i = 0; i < result.renamed; ++i) block_output_committed(*waiting[i]);
  // A folder's sync that failed is a failed write, as a file's is.
  if (result.err != 0)
    platform::runtime_error(result.at_folder ? platform::write_error_code(result.err) : result.err);
}

void abandon_streams() {
  close_reader();
  close_sort_input();
  erase_output();
  erase_index();
}

platform::FileIdentity identity_of(const FileName& name) {
  return platform::file_identity(terminated(name).data());
}
