// The fault seam: every file operation counts once, the chosen one fails or
// moves fewer bytes, and the settings come from the environment too.
#ifdef ORVANE_FAULT_INJECTION

#include "platform/fault_injection.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/memory.h"

namespace platform {
namespace {

class FaultSeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fault_reset();
    char pattern[] = "/tmp/orvane-fault-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    name_ = dir_ + "/f";
    // The folder lock is taken on the current folder: a folder of this
    // test's own, so that tests running at once never hold the same lock.
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    before_ = before;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    fault_reset();
    EXPECT_EQ(chdir(before_.c_str()), 0);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // One of each operation: create, write, sync, seek, read, close, the
  // check before a replacement, open, close, the folder lock, the folder's
  // sync, remove. results[i] is the result of operation i + 1.
  std::vector<int> session(std::size_t& written, std::size_t& read) {
    std::vector<int> results;
    FileHandle f;
    char buffer[10];
    int mode;
    results.push_back(file_create_new(f, name_.c_str(), true));
    results.push_back(file_write(f, "0123456789", 10, written));
    results.push_back(file_sync(f));
    results.push_back(file_seek(f, 0));
    results.push_back(file_read(f, buffer, 10, read));
    results.push_back(file_close(f));
    results.push_back(file_replaceable(name_.c_str(), mode));
    results.push_back(file_open_read(f, name_.c_str()));
    results.push_back(file_close(f));
    results.push_back(folder_lock());
    folder_unlock();
    results.push_back(folder_sync_of(name_.c_str()));
    results.push_back(file_remove(name_.c_str()));
    return results;
  }

  std::string dir_, name_, before_;
};

TEST_F(FaultSeamTest, EveryOperationCountsOnce) {
  std::size_t written, read;
  auto results = session(written, read);
  EXPECT_EQ(fault_operation_count(), 12);
  EXPECT_EQ(results, std::vector<int>(12, 0));
  // The sync of the file is kept by its number; the folder's is not.
  ASSERT_EQ(fault_syncs().count, 1u);
  EXPECT_EQ(fault_syncs().numbers[0], 3);
  fault_reset();
  EXPECT_EQ(fault_operation_count(), 0);
  EXPECT_EQ(fault_syncs().count, 0u);
}

TEST_F(FaultSeamTest, TheNthOperationFailsAndNoOtherDoes) {
  for (long n = 1; n <= 12; ++n) {
    fault_reset();
    fault_fail_operation(n, ENOSPC);
    std::size_t written, read;
    auto results = session(written, read);
    for (long i = 1; i <= static_cast<long>(results.size()); ++i) {
      // A failed create or open leaves nothing to act on: the operations on
      // the handle then fail by themselves, which the seam does not decide.
      if (i == n) {
        EXPECT_EQ(results[i - 1], ENOSPC) << "operation " << i << " of fault " << n;
      } else if (i < n) {
        EXPECT_EQ(results[i - 1], 0) << "operation " << i << " of fault " << n;
      }
    }
    std::remove(name_.c_str());
  }
}

TEST_F(FaultSeamTest, ShortTransferMovesFewerBytes) {
  fault_short_operation(2);
  std::size_t written = 0, read = 0;
  auto results = session(written, read);
  EXPECT_EQ(results[1], 0);
  EXPECT_EQ(written, 5u);  // half of the 10 asked
  EXPECT_EQ(read, 5u);     // only 5 bytes reached the file

  fault_reset();
  fault_short_operation(5);
  results = session(written, read);
  EXPECT_EQ(written, 10u);
  EXPECT_EQ(read, 5u);

  // An operation that moves no bytes fails instead: the create, the sync.
  for (long n : {1, 3}) {
    fault_reset();
    fault_short_operation(n);
    results = session(written, read);
    EXPECT_EQ(results[static_cast<std::size_t>(n - 1)], EIO) << n;
  }
}

// A transfer at an offset counts once, fails when chosen, or moves half.
TEST_F(FaultSeamTest, TransfersAtAnOffsetPassTheSeam) {
  FileHandle f;
  ASSERT_EQ(file_create_new(f, name_.c_str(), true), 0);
  char buffer[10];
  std::size_t moved = 0;
  fault_reset();
  EXPECT_EQ(file_write_at(f, "0123456789", 10, 20, moved), 0);
  EXPECT_EQ(file_read_at(f, buffer, 10, 20, moved), 0);
  EXPECT_EQ(fault_operation_count(), 2);

  fault_reset();
  fault_fail_operation(1, ENOSPC);
  EXPECT_EQ(file_write_at(f, "0123456789", 10, 0, moved), ENOSPC);
  EXPECT_EQ(moved, 0u);
  fault_fail_operation(2, EIO);
  EXPECT_EQ(file_read_at(f, buffer, 10, 20, moved), EIO);
  EXPECT_EQ(moved, 0u);

  fault_reset();
  fault_short_operation(1);
  EXPECT_EQ(file_write_at(f, "abcdefghij", 10, 20, moved), 0);
  EXPECT_EQ(moved, 5u);
  fault_short_operation(2);
  EXPECT_EQ(file_read_at(f, buffer, 10, 20, moved), 0);
  EXPECT_EQ(std::string(buffer, moved), "abcde");
  EXPECT_EQ(file_close(f), 0);
}

TEST_F(FaultSeamTest, AFailedCloseStillReleasesTheFile) {
  FileHandle f;
  ASSERT_EQ(file_create(f, name_.c_str()), 0);
  int fd = f.fd;
  fault_fail_operation(2, EIO);
  EXPECT_EQ(file_close(f), EIO);
  EXPECT_FALSE(file_is_open(f));
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);
}

TEST_F(FaultSeamTest, SettingsFromTheEnvironment) {
  std::string count_path = dir_ + "/count";
  setenv("ORVANE_FAULT_AT", "2", 1);
  setenv("ORVANE_FAULT_ERRNO", "28", 1);
  setenv("ORVANE_FAULT_COUNT", count_path.c_str(), 1);
  setenv("ORVANE_FREE_UNITS", "159", 1);
  fault_configure_from_environment();
  std::size_t written, read;
  auto results = session(written, read);
  EXPECT_EQ(results[1], 28);
  EXPECT_EQ(free_memory_units(), 159);
  fault_write_count();

  setenv("ORVANE_FAULT_SHORT", "1", 1);
  fault_reset();
  fault_configure_from_environment();
  results = session(written, read);
  EXPECT_EQ(written, 5u);

  for (const char* name : {"ORVANE_FAULT_AT", "ORVANE_FAULT_ERRNO", "ORVANE_FAULT_COUNT",
                           "ORVANE_FREE_UNITS", "ORVANE_FAULT_SHORT"}) {
    unsetenv(name);
  }
  fault_configure_from_environment();
  set_free_memory_units_for_test(-1);

  FileHandle f;
  ASSERT_EQ(file_open_read(f, count_path.c_str()), 0);
  char text[16];
  std::size_t moved;
  file_read(f, text, sizeof text, moved);
  file_close(f);
  EXPECT_EQ(std::string(text, moved), "12\n3\n");  // the count, then the file's sync
}

}  // namespace
}  // namespace platform

#endif
