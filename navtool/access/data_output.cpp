#include "navtool/access/data_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "navtool/access/sort_capacity.h"
#include "navtool/run/output_files.h"
#include "navtool/run/tool_exit.h"
#include "records/blocks.h"

namespace navtool {
namespace {

struct DataOutput {
  std::FILE* file = nullptr;     // the output's stream
  std::string name;              // as messages show it
  DataBlock block;               // the block being filled
  std::size_t slots = 0;         // records placed in block, 0 to 5
  std::uint64_t sort_items = 0;  // items the program's sort makes of the records put
};

DataOutput output;

void write_block() {
  if (std::fwrite(output.block.bytes.data(), 1, kBlockBytes, output.file) != kBlockBytes)
    fail_system(output.name, "cannot write", errno);
  output.block.bytes.fill(0);
  output.slots = 0;
}

}  // namespace

void begin_data_output(const std::string& target) {
  output.block.bytes.fill(0);
  output.slots = 0;
  output.sort_items = 0;
  output.name = shown_output_name(target);
  output.file = open_output(target);
}

void put_data_record(const NavaidRecord& rec) {
  if (output.slots == kSlotsPerBlock) write_block();
  std::memcpy(output.block.bytes.data() + record_offset(output.slots), rec.bytes.data(),
              kRecordBytes);
  ++output.slots;
  output.sort_items += static_cast<std::uint64_t>(sort_items_of_slot(rec.bytes.data()));
}

void finish_data_output() {
  write_block();  // whatever it holds: all zero when no record came
  note_sort_capacity(output.name, output.sort_items);
}

}  // namespace navtool
