#include "navtool/data/data_output.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "records/blocks.h"
#include "navtool/data/tool_exit.h"

namespace navtool {
namespace {

constexpr std::size_t kWorkNameMax = 4096;

struct DataOutput {
  std::FILE* file = nullptr;              // the open work file; nullptr when none
  std::string target;                     // the name the finished file gets
  std::string work;                       // target + ".part"
  DataBlock block;                        // the block being filled
  std::size_t slots = 0;                  // records placed in block, 0 to 5
  bool to_stdout = false;                 // target "-": blocks go to held
  std::string held;                       // the blocks for standard output
  std::array<char, kWorkNameMax> signal_name{};  // work, for the signal handler; "" when none
};

DataOutput output;

// Removes the work file and lets the signal end the run as it would have.
extern "C" void remove_work_and_stop(int sig) {
  if (output.signal_name[0] != '\0') std::remove(output.signal_name.data());
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void write_block() {
  if (output.to_stdout) {
    output.held.append(reinterpret_cast<const char*>(output.block.bytes.data()), kBlockBytes);
  } else if (std::fwrite(output.block.bytes.data(), 1, kBlockBytes, output.file) != kBlockBytes) {
    fail_system(output.work, "cannot write", errno);
  }
  output.block.bytes.fill(0);
  output.slots = 0;
}

}  // namespace

void begin_data_output(const std::string& target) {
  output.block.bytes.fill(0);
  output.slots = 0;
  output.to_stdout = target == "-";
  if (output.to_stdout) return;
  output.target = target;
  output.work = target + ".part";
  if (output.work.size() >= kWorkNameMax) fail(target + ": name too long");
  // "x": never replace a file that is there, a work file of a stopped run included.
  output.file = std::fopen(output.work.c_str(), "wbx");
  if (output.file == nullptr) {
    const int err = errno;
    if (err == EEXIST)
      fail(output.work + ": a file of this name is in the way (left by a stopped load?); "
           "remove it and load again");
    fail_system(output.work, "cannot create", err);
  }
  std::memcpy(output.signal_name.data(), output.work.c_str(), output.work.size() + 1);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, remove_work_and_stop);
}

void put_data_record(const NavaidRecord& rec) {
  if (output.slots == kSlotsPerBlock) write_block();
  std::memcpy(output.block.bytes.data() + record_offset(output.slots), rec.bytes.data(),
              kRecordBytes);
  ++output.slots;
}

void finish_data_output() {
  write_block();  // whatever it holds: all zero when no record came
  if (output.to_stdout) {
    std::fwrite(output.held.data(), 1, output.held.size(), stdout);  // finish checks the write
    return;
  }
  std::FILE* file = output.file;
  output.file = nullptr;
  const bool flushed = std::fflush(file) == 0;
  const int err = errno;
  if (std::fclose(file) != 0 || !flushed) {
    std::remove(output.work.c_str());
    output.signal_name[0] = '\0';
    fail_system(output.work, "cannot write", flushed ? errno : err);
  }
  if (std::rename(output.work.c_str(), output.target.c_str()) != 0) {
    const int rename_err = errno;
    abandon_data_output();
    fail_system(output.target, "cannot replace", rename_err);
  }
  output.signal_name[0] = '\0';
}

void abandon_data_output() {
  if (output.signal_name[0] == '\0') return;
  if (output.file != nullptr) std::fclose(output.file);
  output.file = nullptr;
  std::remove(output.work.c_str());
  output.signal_name[0] = '\0';
}

}  // namespace navtool
