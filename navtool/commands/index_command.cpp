#include <cstdio>
#include <string_view>

#include "navtool/access/block_file.h"
#include "navtool/commands/commands.h"
#include "navtool/run/tool_exit.h"

namespace navtool {

int index_command(const std::string& index_name) {
  BlockFile in;
  open_block_file(in, index_name);
  for_each_record<IndexEntry>(in, [](const IndexEntry& entry, std::uint64_t) {
    std::string_view ident(reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size());
    while (!ident.empty() && ident.back() == ' ') ident.remove_suffix(1);
    std::fwrite(ident.data(), 1, ident.size(), stdout);
    std::fputc('\n', stdout);
  });
  require_whole_blocks(in);
  close_block_file(in);
  return finish(kExitOk);
}

}  // namespace navtool
