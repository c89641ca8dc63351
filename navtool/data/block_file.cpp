#include "navtool/data/block_file.h"

#include <cerrno>
#include <string>

#include "navtool/data/tool_exit.h"

namespace navtool {

namespace {

// Opens name ("-": standard input) into a fresh in; false when it cannot.
bool open_named(BlockFile& in, const std::string& name) {
  in = BlockFile{};
  in.name = shown_name(name);
  in.file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
  return in.file != nullptr;
}

}  // namespace

bool try_open_block_file(BlockFile& in, const std::string& name) {
  if (open_named(in, name)) return true;
  warn(system_message(in.name, "cannot open", errno));
  return false;
}

void open_block_file(BlockFile& in, const std::string& name) {
  if (!open_named(in, name)) fail_system(in.name, "cannot open", errno);
}

bool read_block(BlockFile& in) {
  const std::size_t got = std::fread(in.block.data(), 1, in.block.size(), in.file);
  if (got == in.block.size()) {
    ++in.blocks;
    return true;
  }
  if (std::ferror(in.file)) fail_system(in.name, "cannot read", errno);
  in.tail_bytes = got;
  return false;
}

void require_whole_blocks(const BlockFile& in) {
  if (in.tail_bytes == 0) return;
  fail(in.name + ": " + std::to_string(in.tail_bytes) +
       " bytes after the last whole block (the size is not a multiple of 255)");
}

void close_block_file(BlockFile& in) {
  if (in.file != nullptr && in.file != stdin) std::fclose(in.file);
  in.file = nullptr;
}

}  // namespace navtool
