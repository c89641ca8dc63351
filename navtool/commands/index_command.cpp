#include <cstdio>
#include <string_view>

#include "navtool/access/block_file.h"
#include "navtool/commands/commands.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

std::string index_name;  // the index file, "-" for standard input

}  // namespace

void declare_index(CLI::App& command) {
  command.add_option("FILE", index_name, "Index file")->required();
  command.footer(
      "FILE - is standard input. Entry k is the ident of record k of the data file\n"
      "written with it; trailing spaces are dropped.\n"
      "Exit status: 0 done, 2 trouble (a file that cannot be read or is not whole\n"
      "255-byte blocks).");
}

int run_index() {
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
