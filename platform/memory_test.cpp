// The memory figure (its cap, the test seam, a process limit) and the
// mapped blocks: zeroed, and counted while in use.
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <algorithm>
#include <cstring>
#include <string>

#include "tests/support/child_process.h"

namespace platform {
namespace {

TEST(FreeMemory, SeamSetsAndRestoresTheFigure) {
  std::uint16_t real = free_memory_units();
  set_free_memory_units_for_test(158);
  EXPECT_EQ(free_memory_units(), 158);
  set_free_memory_units_for_test(0);
  EXPECT_EQ(free_memory_units(), 0);
  set_free_memory_units_for_test(1 << 20);
  EXPECT_EQ(free_memory_units(), 65535);
  set_free_memory_units_for_test(-1);
  EXPECT_NEAR(free_memory_units(), real, 64);
}

TEST(FreeMemory, DataLimitOfTheProcessCutsTheFigure) {
  // A limit just above what the process holds leaves well under 65,535 units.
  auto run = test_support::run_in_child("", [] {
    struct rlimit limit;
    getrlimit(RLIMIT_DATA, &limit);
    std::uint16_t before = free_memory_units();
    char text[64];
    FILE* statm = fopen("/proc/self/statm", "r");
    unsigned long fields[6] = {};
    for (auto& field : fields) fscanf(statm, "%lu", &field);
    fclose(statm);
    limit.rlim_cur = fields[5] * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + 160000;
    setrlimit(RLIMIT_DATA, &limit);
    int length = snprintf(text, sizeof text, "%u %u", before, free_memory_units());
    if (write(STDOUT_FILENO, text, static_cast<std::size_t>(length)) < 0) _exit(98);
    _exit(0);
  });
  unsigned before = 0, limited = 0;
  ASSERT_EQ(sscanf(run.output.c_str(), "%u %u", &before, &limited), 2) << run.output;
  EXPECT_EQ(before, 65535u);  // a test machine has more than a megabyte free
  EXPECT_LE(limited, 10000u);
  EXPECT_GT(limited, 9000u);
}

TEST(MemoryBlocks, ComeZeroedAndAreCountedUntilGivenBack) {
  int before = memory_blocks_in_use();
  auto* a = static_cast<std::uint8_t*>(memory_map(715339));
  void* b = memory_map(75);
  EXPECT_EQ(memory_blocks_in_use(), before + 2);
  memory_unmap(b, 75);
  memory_unmap(nullptr, 0);
  EXPECT_EQ(memory_blocks_in_use(), before + 1);
  // What one run wrote is not what the next finds.
  std::memset(a, 0xAA, 715339);
  memory_unmap(a, 715339);
  EXPECT_EQ(memory_blocks_in_use(), before);
  auto* again = static_cast<std::uint8_t*>(memory_map(715339));
  EXPECT_EQ(std::count(again, again + 715339, 0), 715339);
  memory_unmap(again, 715339);
}

}  // namespace
}  // namespace platform
