// A mapped file: its bytes in place, as long as it is mapped, and the
// failures handed back as errno (nothing there, a folder, a FIFO that must
// not make the call wait).
#include "platform/mapped_file.h"

#include "platform/fatal_signals.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

namespace platform {
namespace {

class MappedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvane-mapped-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string path(const char* name) const { return dir_ + "/" + name; }
  std::string dir_;
};

TEST_F(MappedFileTest, MapsTheBytesOfTheFileUntilUnmapped) {
  const std::string bytes("NV\0\x01\xff tail", 10);
  std::ofstream(path("a.bin"), std::ios::binary) << bytes;
  MappedFile file;
  ASSERT_EQ(map_file_read(file, path("a.bin").c_str()), 0);
  ASSERT_EQ(file.size, bytes.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.bytes), file.size), bytes);
  // The mapping holds the file by itself: removing the name changes nothing.
  ASSERT_EQ(unlink(path("a.bin").c_str()), 0);
  EXPECT_EQ(file.bytes[4], 0xff);
  unmap_file(file);
  EXPECT_EQ(file.bytes, nullptr);
  EXPECT_EQ(file.size, 0u);
  unmap_file(file);  // twice: nothing left to let go of
}

// Another program truncating the file: the next read of a page that is gone
// faults, which the guard turns into the failure it was given.
TEST_F(MappedFileTest, AGuardedFileCutShortEndsTheRunAsItsGuardSays) {
  const std::string name = path("long.bin");
  std::ofstream(name, std::ios::binary) << std::string(3 * 4096, 'x');
  const auto read_after_cut = [&] {
    catch_fatal_signals(FatalSignalEnding::kSameSignal);
    MappedFile file;
    if (map_file_read(file, name.c_str()) != 0) std::_Exit(90);
    if (!guard_mapping(file, "navtool: long.bin: cut short", 3)) std::_Exit(91);
    if (truncate(name.c_str(), 0) != 0) std::_Exit(92);
    volatile unsigned char byte = file.bytes[2 * 4096];
    (void)byte;
    std::_Exit(0);
  };
  EXPECT_EXIT(read_after_cut(), testing::ExitedWithCode(3), "^navtool: long.bin: cut short\n$");
}

TEST_F(MappedFileTest, AnEmptyFileMapsAsNoBytes) {
  std::ofstream(path("empty")).close();
  MappedFile file;
  EXPECT_EQ(map_file_read(file, path("empty").c_str()), 0);
  EXPECT_EQ(file.size, 0u);
  unmap_file(file);
}

TEST_F(MappedFileTest, FailuresComeBackAsErrnoWithNothingMapped) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  const struct {
    std::string name;
    int err;
  } cases[] = {
      {path("missing"), ENOENT},
      {dir_, ENODEV},
      {path("fifo"), ENODEV},  // no writer: the open does not wait for one
      {path("missing/below"), ENOENT},
  };
  for (const auto& c : cases) {
    MappedFile file;
    EXPECT_EQ(map_file_read(file, c.name.c_str()), c.err) << c.name;
    EXPECT_EQ(file.bytes, nullptr) << c.name;
  }
}

}  // namespace
}  // namespace platform
