// The fault seam of the file operations (test build only): a countdown that
// fails one chosen operation, so a test can fail every operation of a
// session in turn.
#ifdef ORVANE_FAULT_INJECTION

#include "platform/fault_injection.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/memory.h"

namespace platform {
namespace {

struct FaultState {
  long operations = 0;                  // file operations since the last reset
  long fail_at = 0;                     // the operation to fail (1-based); 0: none
  int fail_errno = EIO;                 // its errno, when it is not a short transfer
  bool short_transfer = false;          // move fewer bytes instead of failing
  const char* count_path = nullptr;     // ORVANE_FAULT_COUNT, written at exit
  long stop_at = 0;                     // the operation to stop before (1-based); 0: none
  const char* stop_pid_path = nullptr;  // ORVANE_STOP_PID, where the stopped process id goes
  FaultSyncs syncs{};                   // the operations that synced a file
};

FaultState fault_state;

long environment_number(const char* name, long otherwise) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return otherwise;
  return std::strtol(text, nullptr, 10);
}

}  // namespace

void fault_fail_operation(long n, int err) {
  fault_state.fail_at = n;
  fault_state.fail_errno = err;
  fault_state.short_transfer = false;
}

void fault_short_operation(long n) {
  fault_state.fail_at = n;
  fault_state.fail_errno = EIO;
  fault_state.short_transfer = true;
}

void fault_reset() {
  fault_state.operations = 0;
  fault_state.syncs.count = 0;
  fault_state.fail_at = 0;
  fault_state.fail_errno = EIO;
  fault_state.short_transfer = false;
}

long fault_operation_count() { return fault_state.operations; }

const FaultSyncs& fault_syncs() { return fault_state.syncs; }

void fault_configure_from_environment() {
  long at = environment_number("ORVANE_FAULT_AT", 0);
  if (environment_number("ORVANE_FAULT_SHORT", 0) != 0) {
    fault_short_operation(at);
  } else {
    fault_fail_operation(at, static_cast<int>(environment_number("ORVANE_FAULT_ERRNO", EIO)));
  }
  const char* path = std::getenv("ORVANE_FAULT_COUNT");
  fault_state.count_path = (path != nullptr && *path != '\0') ? path : nullptr;
  fault_state.stop_at = environment_number("ORVANE_STOP_AT", 0);
  fault_state.stop_pid_path = std::getenv("ORVANE_STOP_PID");
  long units = environment_number("ORVANE_FREE_UNITS", -1);
  if (units >= 0) set_free_memory_units_for_test(units > 65535 ? 65535 : static_cast<int>(units));
}

namespace {

// Writes number and the more numbers, each with a line end, as the whole
// file at path, with plain system calls: this also runs on the way out
// after a failure.
void write_number_file(const char* path, long number, const long* more = nullptr,
                       std::size_t more_count = 0) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  char text[32 * (kKeptSyncs + 1)];
  int length = std::snprintf(text, sizeof text, "%ld\n", number);
  for (std::size_t i = 0; i < more_count; ++i)
    length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%ld\n",
                            more[i]);
  if (::write(fd, text, static_cast<std::size_t>(length)) < 0) {
    // Nothing to do: the file is a test's aid, not part of the program.
  }
  ::close(fd);
}

}  // namespace

void fault_write_count() {
  if (fault_state.count_path != nullptr)
    write_number_file(fault_state.count_path, fault_state.operations, fault_state.syncs.numbers,
                      fault_state.syncs.count);
}

int fault_before_operation(std::size_t& n) {
  ++fault_state.operations;
  if (fault_state.operations == fault_state.stop_at) {
    if (fault_state.stop_pid_path != nullptr)
      write_number_file(fault_state.stop_pid_path, ::getpid());
    ::raise(SIGSTOP);
  }
  if (fault_state.operations != fault_state.fail_at) return 0;
  if (!fault_state.short_transfer) return fault_state.fail_errno;
  if (n == 0) return EIO;
  n = n / 2;  // at least one byte less than asked
  return 0;
}

int fault_before_sync() {
  std::size_t none = 0;
  const int err = fault_before_operation(none);
  FaultSyncs& syncs = fault_state.syncs;
  if (syncs.count < kKeptSyncs) syncs.numbers[syncs.count++] = fault_state.operations;
  return err;
}

}  // namespace platform

#endif
