// The memory query and the mapping of the sort's pages.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Size of the largest block that can still be allocated, in 16-byte units:
// min(memory available to the process, 65,535 units).
std::uint16_t free_memory_units();

// Test seam: free_memory_units reports units from now on; a negative value
// restores the real figure.
void set_free_memory_units_for_test(int units);

// Takes a block of bytes from the system and gives it back: one anonymous
// mapping, which the kernel hands over zeroed and brings in a memory page
// at a time where it is first touched. memory_map never returns null;
// running out of memory ends the program with the run-time error report.
// memory_unmap takes the block and the size it was mapped with.
void* memory_map(std::size_t bytes);
void memory_unmap(void* block, std::size_t bytes);

// Brings in the memory pages that hold bytes from at on (writable memory of
// the program's own: a block of memory_map, a buffer), all in one call
// rather than a fault for each page as it is first touched; where the
// system cannot, they come in as they are touched. The bytes stay as they
// are.
void memory_populate(void* at, std::size_t bytes);

// Blocks mapped and not yet given back, so tests can see that a run gave
// back everything it took.
int memory_blocks_in_use();

}  // namespace platform
