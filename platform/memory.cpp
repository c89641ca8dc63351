// The memory figure and the mapping of sort pages. The figure is what the
// process may still take: the system's available memory, cut by the address
// space and data limits less what the process already uses, in whole
// memory pages there, as a mapping takes them.
#include "platform/memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/runtime_error.h"

namespace platform {
namespace {

constexpr std::uint64_t kUnitBytes = 16;
constexpr std::uint64_t kMostUnits = 65535;
constexpr std::uint64_t kPlenty = ~std::uint64_t{0};

int units_for_test = -1;  // >= 0: the figure a test has set
int blocks_in_use = 0;    // mapped and not yet given back

// Reads a small /proc file into text (NUL-terminated); false when it cannot.
bool read_proc(const char* name, char* text, std::size_t size) {
  int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t got;
  do {
    got = ::read(fd, text, size - 1);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  if (got <= 0) return false;
  text[got] = '\0';
  return true;
}

std::uint64_t mem_available_bytes() {
  char text[4096];
  if (!read_proc("/proc/meminfo", text, sizeof text)) return kPlenty;
  const char* line = std::strstr(text, "MemAvailable:");
  if (line == nullptr) return kPlenty;
  return std::strtoull(line + std::strlen("MemAvailable:"), nullptr, 10) * 1024;
}

// What is left under a resource limit, given the bytes already in use, in
// whole memory pages of page bytes.
std::uint64_t left_under(int resource, std::uint64_t used, std::uint64_t page) {
  struct rlimit limit;
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kPlenty;
  std::uint64_t cap = limit.rlim_cur;
  return cap > used ? (cap - used) / page * page : 0;
}

std::uint64_t process_available_bytes() {
  std::uint64_t bytes = mem_available_bytes();
  // /proc/self/statm: total pages, resident, shared, text, lib, data, dirty.
  char text[256];
  std::uint64_t total_pages = 0, data_pages = 0;
  if (read_proc("/proc/self/statm", text, sizeof text)) {
    char* next = text;
    std::uint64_t fields[6] = {};
    for (auto& field : fields) field = std::strtoull(next, &next, 10);
    total_pages = fields[0];
    data_pages = fields[5];
  }
  std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  bytes = std::min(bytes, left_under(RLIMIT_AS, total_pages * page, page));
  bytes = std::min(bytes, left_under(RLIMIT_DATA, data_pages * page, page));
  return bytes;
}

}  // namespace

std::uint16_t free_memory_units() {
  if (units_for_test >= 0) return static_cast<std::uint16_t>(units_for_test);
  return static_cast<std::uint16_t>(std::min(process_available_bytes() / kUnitBytes, kMostUnits));
}

void set_free_memory_units_for_test(int units) {
  units_for_test = std::min(units, static_cast<int>(kMostUnits));
}

void* memory_map(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes == 0 ? 1 : bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) runtime_error(ENOMEM);
  ++blocks_in_use;
  return block;
}

void memory_unmap(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  ::munmap(block, bytes == 0 ? 1 : bytes);
  --blocks_in_use;
}

void memory_populate(void* at, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  // The call takes whole memory pages: from the one at begins in to the one
  // the last byte lies in.
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(at) / page * page;
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(at) + bytes;
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)at;
  (void)bytes;
#endif
}

int memory_blocks_in_use() { return blocks_in_use; }

}  // namespace platform
