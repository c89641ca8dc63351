#include <array>
#include <cstdio>
#include <string_view>

#include "navtool/block_file.h"
#include "navtool/commands.h"
#include "navtool/csv_out.h"
#include "navtool/record_fields.h"
#include "navtool/tool_exit.h"

namespace navtool {

int dump_command(const std::string& data_name) {
  BlockFile in;
  open_block_file(in, data_name);
  std::fwrite(kCsvHeader.data(), 1, kCsvHeader.size(), stdout);
  std::fputc('\n', stdout);
  BlockBytes block;
  NavaidRecord rec;
  std::array<FieldText, kFieldCount> texts;
  std::array<std::string_view, kFieldCount> fields;
  while (read_block(in, block)) {
    for (std::size_t slot = 0; slot < kSlotsPerBlock; ++slot) {
      record_in_slot(block, slot, rec);
      if (rec.bytes[0] == 0) continue;  // an empty slot
      for (std::size_t column = 0; column < kFieldCount; ++column)
        fields[column] = format_field(rec, field_at(column), texts[column]);
      put_csv_row(stdout, fields);
    }
  }
  require_whole_blocks(in);
  close_block_file(in);
  return finish(kExitOk);
}

}  // namespace navtool
