// Named files: the round trip of bytes, replacing and appending, the empty
// name, failures handed back as errno, and telling two names of one file.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
    while (file_read(f, buffer, sizeof buffer, moved) == 0 && moved > 0)
      bytes.append(buffer, moved);
    EXPECT_EQ(file_close(f), 0);
    return bytes;
  }

  // The result of check() in a child that runs as a user other than root
  // (root reads and writes whatever the bits say), in a folder it may enter.
  template <typename Check>
  int as_plain_user(Check check) {
    chmod(dir_.c_str(), 0755);
    const pid_t pid = fork();
    if (pid == 0) {
      if (geteuid() == 0 && setuid(65534) != 0) _exit(250);
      _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
  ASSERT_EQ(file_create_new(f, path("rw").c_str(), true), 0);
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
  ASSERT_EQ(file_create_new(f, path("rw").c_str(), true), 0);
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

// Only a regular file opens as an input, and without waiting: a FIFO with
// no writer would hold the open, /dev/zero would read forever, a folder
// reads nothing. They read as not there; a file that is there but cannot
// be read says why.
TEST_F(FilesTest, OnlyARegularFileOpensForReading) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  write_file("plain", "x");
  const auto started = std::chrono::steady_clock::now();
  const struct {
    std::string name;
    int expected;
  } cases[] = {
      {path("fifo"), kNotRegularFile}, {"/dev/zero", kNotRegularFile}, {dir_, kNotRegularFile},
      {path("missing"), ENOENT},       {path("plain/x"), ENOTDIR},     {path("plain"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileHandle f;
    EXPECT_EQ(file_open_read(f, c.name.c_str()), c.expected);
    EXPECT_EQ(file_is_open(f), c.expected == 0);
    EXPECT_EQ(file_not_found(c.expected), c.expected != 0);
    if (file_is_open(f)) {
      EXPECT_EQ(fcntl(f.fd, F_GETFL) & O_NONBLOCK, 0);  // reads of the file wait as usual
      file_close(f);
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

  EXPECT_FALSE(file_not_found(EACCES));
  EXPECT_STREQ(file_error_text(EACCES), "Permission denied");
  ASSERT_EQ(chmod(path("plain").c_str(), 0), 0);
  const std::string plain = path("plain");
  EXPECT_EQ(as_plain_user([&] {
              FileHandle f;
              return file_open_read(f, plain.c_str());
            }),
            EACCES);
}

// A work or replacement file is created new: whatever stands under its
// name goes first, a link planted there is removed, not written through.
TEST_F(FilesTest, CreateNewNeverWritesThroughWhatStoodUnderTheName) {
  write_file("target", "planted");
  write_file("stale", "old bytes");
  ASSERT_EQ(symlink(path("target").c_str(), path("link").c_str()), 0);
  ASSERT_EQ(symlink(path("nowhere").c_str(), path("dangling").c_str()), 0);
  for (const char* name : {"link", "dangling", "stale", "fresh"}) {
    SCOPED_TRACE(name);
    FileHandle f;
    ASSERT_EQ(file_create_new(f, path(name).c_str(), false), 0);
    std::size_t moved;
    ASSERT_EQ(file_write(f, "new", 3, moved), 0);
    ASSERT_EQ(file_close(f), 0);
    struct stat st;
    ASSERT_EQ(lstat(path(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(read_file(name), "new");
  }
  EXPECT_EQ(read_file("target"), "planted");
  struct stat st;
  EXPECT_NE(lstat(path("nowhere").c_str(), &st), 0);

  FileHandle f;
  ASSERT_EQ(mkdir(path("folder").c_str(), 0700), 0);
  EXPECT_EQ(file_create_new(f, path("folder").c_str(), false), EISDIR);
  EXPECT_FALSE(file_is_open(f));
}

// A replacement takes the permission bits of the file it replaces, the
// umask notwithstanding; a file that is not writable is not replaced.
TEST_F(FilesTest, ReplacementKeepsTheBitsOfTheFileItReplaces) {
  write_file("old", "x");
  ASSERT_EQ(chmod(path("old").c_str(), 0600), 0);
  int mode = 0;
  ASSERT_EQ(file_replaceable(path("old").c_str(), mode), 0);
  EXPECT_EQ(mode, 0600);
  const mode_t umask_before = umask(077);
  ASSERT_EQ(chmod(path("old").c_str(), 0664), 0);
  ASSERT_EQ(file_replaceable(path("old").c_str(), mode), 0);
  FileHandle f;
  ASSERT_EQ(file_create_new(f, path("old.new").c_str(), false, mode), 0);
  ASSERT_EQ(file_close(f), 0);
  umask(umask_before);
  struct stat st;
  ASSERT_EQ(stat(path("old.new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0664u);

  EXPECT_EQ(file_replaceable(path("missing").c_str(), mode), ENOENT);
  EXPECT_EQ(mode, kDefaultFileMode);
  EXPECT_EQ(file_replaceable(dir_.c_str(), mode), EISDIR);
  EXPECT_EQ(file_replaceable("/dev/null", mode), 0);
  EXPECT_EQ(mode, kDefaultFileMode);  // a device lends no bits
  ASSERT_EQ(chmod(path("old").c_str(), 0444), 0);
  const std::string old = path("old");
  EXPECT_EQ(as_plain_user([&] {
              int bits;
              return file_replaceable(old.c_str(), bits);
            }),
            EACCES);
}

// Where a name writes: the file it names, or, when none is there yet, the
// folder and name a create would make, a dangling link followed.
TEST_F(FilesTest, PlaceTellsWhereANameWrites) {
  write_file("a", "a");
  ASSERT_EQ(symlink(path("a").c_str(), path("to_a").c_str()), 0);
  ASSERT_EQ(symlink("new", path("to_new").c_str()), 0);  // relative, dangling
  ASSERT_EQ(mkdir(path("sub").c_str(), 0700), 0);
  EXPECT_TRUE(same_place(file_place(path("a").c_str()), file_place(path("to_a").c_str())));
  EXPECT_TRUE(same_place(file_place(path("new").c_str()), file_place(path("to_new").c_str())));
  EXPECT_TRUE(
      same_place(file_place(path("new").c_str()), file_place((dir_ + "/sub/../new").c_str())));
  EXPECT_FALSE(same_place(file_place(path("new").c_str()), file_place(path("sub/new").c_str())));
  EXPECT_FALSE(same_place(file_place(path("new").c_str()), file_place(path("a").c_str())));
  EXPECT_FALSE(same_place(file_place(path("new").c_str()), file_place(path("newer").c_str())));
  EXPECT_FALSE(same_place(file_place(""), file_place("")));
}

// The folder lock: one run at a time; the second finds it taken at once.
TEST_F(FilesTest, FolderLockIsHeldByOneRunAtATime) {
  const std::string before = std::filesystem::current_path();
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  // The lock of another run: a child's, taken and held on a pipe.
  const auto other_run_lock = [this](bool hold) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      // Another run has no lock of its own: forget the one forked along
      // (closing this copy of the folder leaves the parent's lock held).
      folder_unlock();
      const int err = folder_lock();
      char c = err == 0 ? 'y' : 'n';
      if (write(ready[1], &c, 1) != 1) _exit(3);
      if (hold) pause();
      _exit(err == EWOULDBLOCK ? 2 : err == 0 ? 0 : 1);
    }
    char c = '?';
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    close(ready[1]);
    return std::make_pair(pid, c);
  };
  const auto [holder, taken] = other_run_lock(true);
  EXPECT_EQ(taken, 'y');
  EXPECT_EQ(folder_lock(), EWOULDBLOCK);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  ASSERT_EQ(folder_lock(), 0);
  EXPECT_EQ(folder_lock(), 0);  // held already
  const auto [refused, refused_taken] = other_run_lock(false);
  int status = 0;
  waitpid(refused, &status, 0);
  EXPECT_EQ(refused_taken, 'n');
  EXPECT_EQ(WEXITSTATUS(status), 2);
  folder_unlock();
  const auto [after, after_taken] = other_run_lock(false);
  waitpid(after, &status, 0);
  EXPECT_EQ(after_taken, 'y');
  ASSERT_EQ(chdir(before.c_str()), 0);
}

// What is under a name, links followed, and whether this run may write it.
TEST_F(FilesTest, WhatIsUnderANameIsToldByItsType) {
  write_file("f", "x");
  ASSERT_EQ(chmod(path("f").c_str(), 0640), 0);
  ASSERT_EQ(symlink(path("f").c_str(), path("link").c_str()), 0);
  const struct {
    std::string name;
    FileType type;
    int mode;  // checked for a regular file
  } rows[] = {
      {path("missing"), FileType::none, 0},
      {path("f/under"), FileType::none, 0},
      {dir_, FileType::folder, 0},
      {path("f"), FileType::regular, 0640},
      {path("link"), FileType::regular, 0640},
      {"/dev/null", FileType::other, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const FileStatus st = file_status(row.name.c_str());
    EXPECT_EQ(st.type, row.type);
    EXPECT_EQ(st.identity.exists, row.type != FileType::none);
    if (row.type == FileType::regular) {
      EXPECT_EQ(st.mode, row.mode);
      EXPECT_TRUE(same_file(st.identity, file_identity(path("f").c_str())));
    }
  }
  EXPECT_EQ(file_writable(path("f").c_str()), 0);
  EXPECT_EQ(file_writable(path("missing").c_str()), ENOENT);
  ASSERT_EQ(chmod(path("f").c_str(), 0444), 0);
  const std::string f = path("f");
  EXPECT_EQ(as_plain_user([&] { return file_writable(f.c_str()); }), EACCES);
}

// Where an output goes: its links followed to the file they lead to, each
// relative target from its link's folder; the run's standard output by any
// of its names; what is not a regular file told by its kind.
TEST_F(FilesTest, AnOutputGoesWhereItsLinksLead) {
  write_file("f", "x");
  ASSERT_EQ(mkdir(path("sub").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  for (const auto& [name, target] :
       std::vector<std::pair<const char*, std::string>>{{"link", "f"},
                                                        {"sub/up", "../f"},
                                                        {"chain", "sub/up"},
                                                        {"dangling", "nowhere"},
                                                        {"to_folder", "sub"},
                                                        {"to_null", "/dev/null"},
                                                        {"to_stdout", "/dev/stdout"},
                                                        {"loop", "loop"}})
    ASSERT_EQ(symlink(target.c_str(), path(name).c_str()), 0);
  const struct {
    std::string name;
    OutputKind kind;
    std::string path;  // for a file
    int err = 0;
  } rows[] = {
      {path("missing"), OutputKind::file, path("missing")},
      {path("f"), OutputKind::file, path("f")},
      {path("link"), OutputKind::file, path("f")},
      {path("chain"), OutputKind::file, path("sub/../f")},
      {path("dangling"), OutputKind::dangling, ""},
      {path("sub"), OutputKind::folder, ""},
      {path("to_folder"), OutputKind::folder, ""},
      {path("to_null"), OutputKind::other, ""},
      {"/dev/stdout", OutputKind::standard_output, ""},
      {"/dev/fd/1", OutputKind::standard_output, ""},
      {"/proc/self/fd/1", OutputKind::standard_output, ""},
      {path("to_stdout"), OutputKind::standard_output, ""},
      {path("fifo"), OutputKind::other, ""},
      {path("loop"), OutputKind::file, "", ELOOP},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const OutputTarget target = output_target(row.name.c_str());
    EXPECT_EQ(target.err, row.err);
    if (row.err != 0) continue;
    EXPECT_EQ(target.kind, row.kind);
    if (row.kind == OutputKind::file) {
      EXPECT_EQ(std::string(target.path.data()), row.path);
    }
  }
  EXPECT_EQ(output_target(std::string(kPathBytes - kSuffixRoom + 1, 'a').c_str()).err,
            ENAMETOOLONG);
}

// The locks of the folders a run's files go into: one a folder however it
// is named, a few at once, each refused to another run while held.
TEST_F(FilesTest, FolderLocksAreTakenOncePerFolderAndAFewAtOnce) {
  for (const char* folder : {"a", "b", "c", "d", "e"})
    ASSERT_EQ(mkdir(path(folder).c_str(), 0700), 0);
  // Another run's try at the folder of name: 'y' taken, 'n' in use, 'e' otherwise.
  const auto other_run = [](const std::string& name) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      folder_unlock();  // the copies forked along are not this run's locks
      const FolderLock lock = folder_lock_of(name.c_str());
      const char c = lock.err == 0 ? 'y' : folder_in_use(lock.err) && lock.opened ? 'n' : 'e';
      _exit(write(ready[1], &c, 1) == 1 ? 0 : 1);
    }
    char c = '?';
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    close(ready[1]);
    waitpid(pid, nullptr, 0);
    return c;
  };
  EXPECT_EQ(folder_lock_of(path("a/x").c_str()).err, 0);
  EXPECT_EQ(other_run(path("a/z")), 'n');
  EXPECT_EQ(folder_lock_of((dir_ + "/b/../a/./y").c_str()).err, 0);  // held already
  for (const char* name : {"b/x", "c/x", "d/x"})
    EXPECT_EQ(folder_lock_of(path(name).c_str()).err, 0);
  const FolderLock fifth = folder_lock_of(path("e/x").c_str());
  EXPECT_EQ(fifth.err, kTooManyFolders);
  EXPECT_TRUE(fifth.opened);
  EXPECT_EQ(other_run(path("e/x")), 'y');  // not locked by this run
  const FolderLock missing = folder_lock_of(path("none/x").c_str());
  EXPECT_EQ(missing.err, ENOENT);
  EXPECT_FALSE(missing.opened);
  folder_unlock();
  EXPECT_EQ(other_run(path("a/z")), 'y');
}

}  // namespace
}  // namespace platform
