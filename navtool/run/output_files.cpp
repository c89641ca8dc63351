#include "navtool/run/output_files.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <span>
#include <vector>

#include "navtool/run/tool_exit.h"
#include "platform/files.h"
#include "platform/scratch_files.h"
#include "platform/standard_streams.h"

namespace navtool {
namespace {

constexpr std::size_t kMaxOutputs = 4;  // more than any command writes
constexpr std::string_view kWorkSuffix = ".part";

struct Output {
  std::FILE* stream = nullptr;   // open while the output is written; nullptr once closed
  std::string name;              // as given; "-" for standard output
  bool standard_output = false;  // "-", or a name of the run's standard output
  char* held = nullptr;          // standard output: the bytes written, from the memory stream
  std::size_t held_size = 0;
  std::string file;                  // the file replaced: name, or where its links lead
  platform::FileIdentity target;     // the file there when the output was opened, if any
  platform::FileIdentity work_file;  // the work file, once created
  std::string work;                  // file + ".part"
  bool created = false;  // the work file was made, a scratch file, not renamed or removed since
};

struct OutputTable {
  std::array<Output, kMaxOutputs> outputs;     // in the order opened
  std::size_t count = 0;                       // outputs opened and not yet committed
  std::vector<platform::FileIdentity> inputs;  // every input noted so far
};

OutputTable table;

std::string clash_message(const std::string& shown) {
  return shown + ": input file is output file";
}

// Standard output, when it is a regular file (appended to, say), is
// written too, whatever the command writes there.
void check_input(const platform::FileIdentity& input, const std::string& shown) {
  if (platform::same_file(input, platform::standard_output_file())) fail(clash_message(shown));
  for (std::size_t i = 0; i < table.count; ++i) {
    const Output& out = table.outputs[i];
    if (platform::same_file(input, out.target) || platform::same_file(input, out.work_file))
      fail(clash_message(shown));
  }
  table.inputs.push_back(input);
}

bool is_input(const platform::FileIdentity& file) {
  for (const platform::FileIdentity& input : table.inputs)
    if (platform::same_file(file, input)) return true;
  return false;
}

// The program's lock on the folder of out's file (platform::folder_lock_of),
// held until navtool ends: while the program runs a command in a folder,
// navtool writes nothing into it, and the other way round.
void lock_folder_of(const Output& out) {
  const std::string& name = out.name;
  const platform::FolderLock lock = platform::folder_lock_of(out.file.c_str());
  if (lock.err == 0) return;
  if (!lock.opened) fail_system(name, "cannot create", lock.err);  // what creating it would say
  if (lock.err == platform::kTooManyFolders) fail(name + ": outputs in too many folders");
  if (platform::folder_in_use(lock.err))
    fail(name + ": files in this folder are in use by another run");
  fail_system(name, "cannot lock its folder", lock.err);
}

// Where out goes, its links followed (platform::output_target): a name of
// standard output is standard output, a file is replaced where the last
// link leads, and what may not be replaced is refused.
void find_target(Output& out) {
  if (out.name == "-") {
    out.standard_output = true;
    return;
  }
  const platform::OutputTarget target = platform::output_target(out.name.c_str());
  if (target.err != 0) fail_system(out.name, "cannot create", target.err);
  switch (target.kind) {
    case platform::OutputKind::file: break;
    case platform::OutputKind::standard_output: out.standard_output = true; return;
    case platform::OutputKind::folder: fail_system(out.name, "cannot replace", EISDIR);
    case platform::OutputKind::other:
      fail(out.name +
           ": not a regular file (a device or FIFO is not replaced; name - for standard output)");
    case platform::OutputKind::dangling:
      fail(out.name + ": a link that leads to no file (name the file it is to be)");
  }
  out.file = target.path.data();
  out.work = out.file + std::string(kWorkSuffix);
}

// Refuses a file that may not be replaced; returns the permission bits the
// new file keeps, or platform::kDefaultFileMode when there is no file yet.
int check_target(Output& out) {
  const platform::FileStatus st = platform::file_status(out.file.c_str());
  // None (or unreachable: the create tells).
  if (st.type == platform::FileType::none) return platform::kDefaultFileMode;
  out.target = st.identity;
  if (is_input(out.target)) fail(clash_message(out.name));
  if (const int err = platform::file_writable(out.file.c_str()))
    fail_system(out.name, "cannot replace", err);
  return st.mode;
}

// A stale work file of a killed run (or a link planted under the name)
// goes: the folder lock keeps any other run from making one meanwhile.
void create_work_file(Output& out, int mode) {
  if (is_input(platform::file_identity(out.work.c_str()))) fail(clash_message(out.work));
  platform::FileHandle file;
  if (const int err = platform::scratch_file_create(file, out.work.c_str(), false, mode))
    fail_system(out.work, "cannot create", err);
  out.created = true;  // from here on a failure removes it
  out.work_file = platform::file_identity(file);
  if (const int err = platform::file_write_stream(file, out.stream))
    fail_system(out.work, "cannot create", err);
}

// Closes out's stream, a file's synced to the disk first (sync); false,
// with err set, when something written was lost or is not on the disk.
bool close_stream(Output& out, bool sync, int& err) {
  std::FILE* stream = out.stream;
  out.stream = nullptr;
  if (stream == nullptr) return true;
  bool kept = std::fflush(stream) == 0 && !std::ferror(stream);
  err = errno;
  if (kept && sync && !out.standard_output) {
    err = platform::file_sync(stream);
    kept = err == 0;
  }
  if (std::fclose(stream) != 0 && kept) {
    err = errno;
    return false;
  }
  return kept;
}

}  // namespace

void note_input(const std::string& name) {
  const platform::FileIdentity input =
      name == "-" ? platform::file_identity(stdin) : platform::file_identity(name.c_str());
  if (input.exists) check_input(input, shown_name(name));
}

void note_input_stream(std::FILE* stream, const std::string& shown) {
  const platform::FileIdentity input = platform::file_identity(stream);
  if (input.exists) check_input(input, shown);
}

// Two outputs that write one file, by whatever names: either's file or
// work file is the other's (places, not texts: a file there by its device
// and inode, a file to come by its folder and name), or both are standard
// output.
void check_named_once(const Output& out) {
  const auto named_twice = [&] { fail(out.name + ": named twice as an output"); };
  const platform::FilePlace target = platform::file_place(out.file.c_str());
  const platform::FilePlace work = platform::file_place(out.work.c_str());
  for (std::size_t i = 0; i + 1 < table.count; ++i) {
    const Output& other = table.outputs[i];
    if (other.standard_output || out.standard_output) {
      if (other.standard_output == out.standard_output) named_twice();
      continue;
    }
    for (const platform::FilePlace& place :
         {platform::file_place(other.file.c_str()), platform::file_place(other.work.c_str())})
      if (platform::same_place(target, place) || platform::same_place(work, place)) named_twice();
  }
}

std::FILE* open_output(const std::string& name) {
  if (table.count == kMaxOutputs) fail(name + ": too many outputs for one command");
  Output& out = table.outputs[table.count];
  out = Output{};
  out.name = name;
  ++table.count;  // from here on a failure removes what this output made
  find_target(out);
  check_named_once(out);
  if (out.standard_output) {
    if (const int err = platform::file_memory_stream(out.stream, out.held, out.held_size))
      fail_system("standard output", "cannot hold", err);
    return out.stream;
  }
  lock_folder_of(out);
  const int mode = check_target(out);
  create_work_file(out, mode);
  return out.stream;
}

void commit_outputs() {
  std::array<platform::ScratchRename, kMaxOutputs> renames;
  std::array<Output*, kMaxOutputs> renamed{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < table.count; ++i) {
    Output& out = table.outputs[i];
    int err = 0;
    if (!close_stream(out, true, err))
      fail_system(shown_output_name(out.name), "cannot write", err);
    if (out.standard_output) continue;
    renames[count] = {out.work.c_str(), out.file.c_str()};
    renamed[count++] = &out;
  }
  const platform::CommitResult result =
      platform::scratch_files_commit(std::span(renames.data(), count));
  for (std::size_t i = 0; i < result.renamed; ++i) {
    renamed[i]->created = false;
    renamed[i]->work_file = {};
  }
  if (result.err != 0)
    fail_system(renamed[result.failed]->name, result.at_folder ? "cannot write" : "cannot replace",
                result.err);
  // Standard output's bytes once the files are in place; finish checks the
  // writes.
  for (std::size_t i = 0; i < table.count; ++i) {
    Output& out = table.outputs[i];
    if (!out.standard_output) continue;
    std::fwrite(out.held, 1, out.held_size, stdout);
    std::free(out.held);
    out.held = nullptr;
  }
  table.count = 0;
}

void abandon_outputs() {
  for (std::size_t i = 0; i < table.count; ++i) {
    Output& out = table.outputs[i];
    int err = 0;
    close_stream(out, false, err);
    if (out.created) platform::scratch_file_remove(out.work.c_str());
    out.created = false;
    out.work_file = {};
    std::free(out.held);
    out.held = nullptr;
  }
  table.count = 0;
}

}  // namespace navtool
