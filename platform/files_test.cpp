// Named files: the round trip of bytes, replacing and appending, the empty
// name, failures handed back as errno, and telling two names of one file.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

#ifdef ORVANE_FAULT_INJECTION
#include "platform/fault_injection.h"
#endif

namespace platform {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef ORVANE_FAULT_INJECTION
    fault_reset();
#endif
    char pattern[] = "/tmp/orvane-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string path(const char* name) const { return dir_ + "/" + name; }

  void write_file(const char* name, const std::string& bytes) {
    FileHandle f;
    ASSERT_EQ(file_create(f, path(name).c_str()), 0);
    std::size_t moved;
    ASSERT_EQ(file_write(f, bytes.data(), bytes.size(), moved), 0);
    ASSERT_EQ(moved, bytes.size());
    ASSERT_EQ(file_close(f), 0);
  }

  std::string read_file(const char* name) {
    FileHandle f;
    EXPECT_EQ(file_open_read(f, path(name).c_str()), 0);
    std::string bytes;
    char buffer[7];  // small, so the file takes several reads
    std::size_t moved;
    while (file_read(f, buffer, sizeof buffer, moved) == 0 && moved > 0) bytes.append(buffer, moved);
    EXPECT_EQ(file_close(f), 0);
    return bytes;
  }

  std::string dir_;
};

TEST_F(FilesTest, BytesComeBackAsWrittenAndSeekPositions) {
  write_file("a", "0123456789abcdefghij");
  EXPECT_EQ(read_file("a"), "0123456789abcdefghij");

  FileHandle f;
  ASSERT_EQ(file_open_read(f, path("a").c_str()), 0);
  char buffer[4];
  std::size_t moved;
  ASSERT_EQ(file_seek(f, 16), 0);
  ASSERT_EQ(file_read(f, buffer, 8, moved), 0);
  EXPECT_EQ(std::string(buffer, moved), "ghij");  // a short count at the end
  ASSERT_EQ(file_read(f, buffer, 4, moved), 0);
  EXPECT_EQ(moved, 0u);
  EXPECT_EQ(file_close(f), 0);
  EXPECT_FALSE(file_is_open(f));
}

TEST_F(FilesTest, CreateReplacesAndAppendKeeps) {
  write_file("a", "old contents");
  write_file("a", "new");
  EXPECT_EQ(read_file("a"), "new");

  FileHandle f;
  ASSERT_EQ(file_open_append(f, path("a").c_str()), 0);
  std::size_t moved;
  ASSERT_EQ(file_write(f, "+more", 5, moved), 0);
  ASSERT_EQ(file_close(f), 0);
  EXPECT_EQ(read_file("a"), "new+more");

  ASSERT_EQ(file_open_append(f, path("fresh").c_str()), 0);
  ASSERT_EQ(file_close(f), 0);
  EXPECT_EQ(read_file("fresh"), "");
}

TEST_F(FilesTest, ReadWriteFileReadsBackWhatItWrote) {
  FileHandle f;
  ASSERT_EQ(file_create_read_write(f, path("rw").c_str()), 0);
  std::size_t moved;
  ASSERT_EQ(file_write(f, "pagepage", 8, moved), 0);
  ASSERT_EQ(file_seek(f, 4), 0);
  char buffer[4];
  ASSERT_EQ(file_read(f, buffer, 4, moved), 0);
  EXPECT_EQ(std::string(buffer, moved), "page");
  EXPECT_EQ(file_close(f), 0);
}

TEST_F(FilesTest, TransfersAtAnOffsetLeaveThePositionAlone) {
  FileHandle f;
  ASSERT_EQ(file_create_read_write(f, path("rw").c_str()), 0);
  std::size_t moved;
  ASSERT_EQ(file_write(f, "pagepage", 8, moved), 0);
  // Past the end: the gap reads as zero bytes.
  ASSERT_EQ(file_write_at(f, "PAGE", 4, 12, moved), 0);
  EXPECT_EQ(moved, 4u);
  char buffer[16];
  ASSERT_EQ(file_read_at(f, buffer, 4, 4, moved), 0);
  EXPECT_EQ(std::string(buffer, moved), "page");
  ASSERT_EQ(file_read_at(f, buffer, 16, 10, moved), 0);
  EXPECT_EQ(std::string(buffer, moved), std::string("\0\0PAGE", 6));  // a short count at the end
  // The position is still where the first write left it.
  ASSERT_EQ(file_read(f, buffer, 16, moved), 0);
  EXPECT_EQ(std::string(buffer, moved), std::string("\0\0\0\0PAGE", 8));
  EXPECT_EQ(file_close(f), 0);

  ASSERT_EQ(file_create(f, "/dev/full"), 0);
  EXPECT_EQ(file_write_at(f, "x", 1, 0, moved), ENOSPC);
  EXPECT_EQ(file_close(f), 0);
}

TEST_F(FilesTest, EmptyNameIsAStreamWithoutBytes) {
  FileHandle f;
  ASSERT_EQ(file_open_read(f, ""), 0);
  EXPECT_TRUE(file_is_open(f));
  char buffer[255];
  std::size_t moved = 99;
  EXPECT_EQ(file_read(f, buffer, sizeof buffer, moved), 0);
  EXPECT_EQ(moved, 0u);
  EXPECT_FALSE(file_identity(f).exists);
  EXPECT_FALSE(file_identity("").exists);
  EXPECT_EQ(file_close(f), 0);
  EXPECT_FALSE(file_is_open(f));
}

TEST_F(FilesTest, FailuresComeBackAsErrno) {
  FileHandle f;
  EXPECT_EQ(file_open_read(f, path("missing").c_str()), ENOENT);
  EXPECT_FALSE(file_is_open(f));
  // A folder is no input: refused at the open, not at its first read.
  EXPECT_EQ(file_open_read(f, dir_.c_str()), EISDIR);
  EXPECT_FALSE(file_is_open(f));
  EXPECT_EQ(file_create(f, path("no/such/dir").c_str()), ENOENT);
  EXPECT_EQ(file_remove(path("missing").c_str()), ENOENT);

  ASSERT_EQ(file_create(f, "/dev/full"), 0);
  std::size_t moved;
  EXPECT_EQ(file_write(f, "x", 1, moved), ENOSPC);
  EXPECT_EQ(file_close(f), 0);

  write_file("gone", "x");
  EXPECT_EQ(file_remove(path("gone").c_str()), 0);
  EXPECT_EQ(file_open_read(f, path("gone").c_str()), ENOENT);
}

TEST_F(FilesTest, IdentityTellsTwoNamesOfOneFile) {
  write_file("a", "a");
  write_file("b", "b");
  ASSERT_EQ(link(path("a").c_str(), path("hard").c_str()), 0);
  ASSERT_EQ(symlink(path("a").c_str(), path("soft").c_str()), 0);
  FileHandle f;
  ASSERT_EQ(file_open_read(f, path("soft").c_str()), 0);
  FileIdentity open_a = file_identity(f);
  file_close(f);

  EXPECT_TRUE(same_file(open_a, file_identity(path("a").c_str())));
  EXPECT_TRUE(same_file(open_a, file_identity(path("hard").c_str())));
  EXPECT_FALSE(same_file(open_a, file_identity(path("b").c_str())));
  FileIdentity missing = file_identity(path("missing").c_str());
  EXPECT_FALSE(missing.exists);
  EXPECT_FALSE(same_file(missing, missing));
}

}  // namespace
}  // namespace platform
