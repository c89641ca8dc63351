// The memory query and the allocation of sort pages.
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

// Allocates and releases blocks (of up to 65,024 bytes for the sort).
// memory_allocate never returns null; running out of memory ends the
// program with the run-time error report.
void* memory_allocate(std::size_t bytes);
void memory_release(void* block);

// Blocks allocated and not yet released, so tests can see that a run gave
// back everything it took.
int memory_blocks_in_use();

}  // namespace platform
