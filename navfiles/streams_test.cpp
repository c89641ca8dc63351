// The block streams on real files: writer block counts and layout, the
// reader's skip rules and end line, damaged and missing inputs, disk full,
// the identities of the open inputs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "navfiles/open_failure.h"
#include "navfiles/stream_state.h"
#include "navfiles/streams.h"
#include "platform/program_records.h"
#include "tests/support/console_capture.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/run_program.h"

#ifdef ORVANE_FAULT_INJECTION
#include "platform/fault_injection.h"
#endif

namespace {

// A record whose 50 bytes all differ from their neighbours, so a record put
// at the wrong offset shows; its first byte is a letter.
NavaidRecord patterned(int n) {
  NavaidRecord rec;
  for (std::size_t i = 0; i < kRecordBytes; ++i)
    rec.bytes[i] = static_cast<std::uint8_t>('A' + (n * 7 + i) % 26);
  return rec;
}

std::vector<NavaidRecord> patterned_records(int count) {
  std::vector<NavaidRecord> records;
  for (int i = 0; i < count; ++i) records.push_back(patterned(i));
  return records;
}

std::string bytes_of(const NavaidRecord& rec, std::size_t n = kRecordBytes) {
  return std::string(reinterpret_cast<const char*>(rec.bytes.data()), n);
}

std::string key_of(const std::uint8_t* key) {
  return std::string(reinterpret_cast<const char*>(key), kRecordKeyBytes);
}

class StreamsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::reset_program_records(); }
  test_support::ScratchFolder folder;

  FileName name(const std::string& file) const {
    FileName n;
    n.assign(folder.path + "/" + file);
    EXPECT_EQ(n.length, folder.path.size() + 1 + file.size()) << "path too long for a FileName";
    return n;
  }
  std::string path(const std::string& file) const { return folder.path + "/" + file; }
  // The path of file, zero-terminated, kept for the rest of the test.
  const char* at(const std::string& file) { return kept_paths.emplace_back(path(file)).c_str(); }
  std::deque<std::string> kept_paths;
  std::string read(const std::string& file) const {
    return test_support::read_file(folder.path, file);
  }
  void place(const std::string& file, const std::string& bytes) const {
    test_support::write_file(folder.path, file, bytes);
  }

  // Reads the whole file with the record reader; returns the records and
  // the console text of the run.
  std::vector<NavaidRecord> read_all(const std::string& file, std::string* console = nullptr) {
    auto c = test_support::begin_console_capture();
    std::vector<NavaidRecord> records;
    EXPECT_TRUE(open_reader(name(file), kReaderLinePrefix));
    NavaidRecord rec;
    for (read_next_record(rec); !reader_at_end(); read_next_record(rec)) records.push_back(rec);
    close_reader();
    const std::string text = test_support::end_console_capture(c);
    if (console) *console = text;
    return records;
  }
};

TEST_F(StreamsTest, DataWriterFillsBlocksOfFiveAndWritesOneZeroBlockForNone) {
  struct Case {
    int records;
    std::size_t blocks;
  };
  for (const Case c : {Case{0, 1}, Case{5, 1}, Case{6, 2}, Case{330, 66}}) {
    open_output(at("AIRPORTS.NEW"));
    const auto records = patterned_records(c.records);
    for (const auto& rec : records) write_record(rec);
    close_output();
    commit_outputs();
    const std::string file = read("AIRPORTS.NEW");
    ASSERT_EQ(file.size(), c.blocks * kBlockBytes) << c.records << " records";
    std::string expected(c.blocks * kBlockBytes, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
      expected.replace((i / 5) * kBlockBytes + (i % 5) * kRecordBytes, kRecordBytes,
                       bytes_of(records[i]));
    EXPECT_EQ(file, expected) << c.records << " records";
  }
}

TEST_F(StreamsTest, IndexWriterFillsBlocksOf51IdentsAndWritesOneZeroBlockForNone) {
  struct Case {
    int entries;
    std::size_t blocks;
  };
  for (const Case c : {Case{0, 1}, Case{51, 1}, Case{52, 2}}) {
    open_index(at("AIRINDEX.NEW"));
    const auto records = patterned_records(c.entries);
    for (const auto& rec : records) write_index_entry(rec);
    close_index();
    commit_outputs();
    std::string expected(c.blocks * kBlockBytes, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
      expected.replace(i * kIndexEntryBytes, kIndexEntryBytes, bytes_of(records[i], 5));
    EXPECT_EQ(read("AIRINDEX.NEW"), expected) << c.entries << " entries";
  }
}

TEST_F(StreamsTest, ReaderSkipsZeroAnd0x14SlotsButReturnsASpaceSlot) {
  NavaidRecord zero_first = patterned(1), mark_first = patterned(2), space_first = patterned(3);
  zero_first.bytes[0] = 0x00;
  mark_first.bytes[0] = 0x14;
  space_first.bytes[0] = ' ';
  const NavaidRecord plain = patterned(4);
  // A block of five empty slots, then one with the three kinds and a record.
  std::vector<NavaidRecord> slots(5, test_support::empty_slot());
  for (const auto& rec : {zero_first, mark_first, space_first, plain}) slots.push_back(rec);
  place("MASTER", test_support::data_file(slots));

  std::string console;
  const auto records = read_all("MASTER", &console);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(bytes_of(records[0]), bytes_of(space_first));
  EXPECT_EQ(bytes_of(records[1]), bytes_of(plain));
  EXPECT_EQ(console, "2 records read.\r\n");
  EXPECT_EQ(records_read(), 2);
}

TEST_F(StreamsTest, ReaderKeepsTheLastKeyAndRepeatsTheEndStep) {
  place("MASTER", test_support::data_file(patterned_records(6)));
  auto c = test_support::begin_console_capture();
  ASSERT_TRUE(open_reader(name("MASTER"), kReaderLinePrefix));
  EXPECT_FALSE(reader_at_end());
  NavaidRecord rec;
  for (int i = 0; i < 6; ++i) {
    read_next_record(rec);
    ASSERT_FALSE(reader_at_end());
    EXPECT_EQ(key_of(last_read_key()), bytes_of(patterned(i), 6));
  }
  read_next_record(rec);
  EXPECT_TRUE(reader_at_end());
  EXPECT_EQ(key_of(last_read_key()), std::string(6, '\x7F'));
  read_next_record(rec);
  EXPECT_TRUE(reader_at_end());
  close_reader();
  EXPECT_EQ(test_support::end_console_capture(c), "6 records read.\r\n6 records read.\r\n");
}

TEST_F(StreamsTest, EmptyFileAndEmptyNameAreAtTheirEndAtOnce) {
  place("EMPTY", "");
  std::string console;
  EXPECT_TRUE(read_all("EMPTY", &console).empty());
  EXPECT_EQ(console, "0 records read.\r\n");

  auto c = test_support::begin_console_capture();
  ASSERT_TRUE(open_reader(FileName{}, kReaderLinePrefix));
  NavaidRecord rec;
  read_next_record(rec);
  EXPECT_TRUE(reader_at_end());
  close_reader();
  ASSERT_TRUE(open_sort_input(FileName{}));
  EXPECT_TRUE(sort_input_at_end());
  close_sort_input();
  EXPECT_EQ(test_support::end_console_capture(c), "0 records read.\r\n");
}

// Only a regular file is an input: a FIFO, a device or a folder reads as
// not there; a file that is there but cannot be read says why.
TEST_F(StreamsTest, InputsThatDoNotOpenSayWhyInTheirOwnWords) {
  ASSERT_EQ(mkfifo(path("FIFO").c_str(), 0600), 0);
  std::filesystem::create_directory(path("FOLDER"));
  std::string expected;
  auto c = test_support::begin_console_capture();
  for (const char* file : {"NOSUCH", "FIFO", "FOLDER"}) {
    record_reader.at_end = true;
    EXPECT_FALSE(open_reader(name(file), kReaderLinePrefix));
    EXPECT_FALSE(reader_at_end());
    EXPECT_FALSE(open_sort_input(name(file)));
    expected +=
        "Update File " + path(file) + "  not found\r\nFile " + path(file) + "  not found\r\n";
  }
  FileName zero;
  zero.assign("/dev/zero");
  EXPECT_FALSE(open_sort_input(zero));
  expected += "File /dev/zero  not found\r\n";
  if (geteuid() != 0) {  // root reads whatever the bits say
    place("LOCKED", "");
    std::filesystem::permissions(path("LOCKED"), std::filesystem::perms::none);
    EXPECT_FALSE(open_reader(name("LOCKED"), kReaderLinePrefix));
    EXPECT_FALSE(open_sort_input(name("LOCKED")));
    expected += "Update File " + path("LOCKED") + "  cannot be read: Permission denied\r\n" +
                "File " + path("LOCKED") + "  cannot be read: Permission denied\r\n";
  }
  EXPECT_EQ(test_support::end_console_capture(c), expected);
}

TEST_F(StreamsTest, CountsBeyondSixteenBitsAndBuffersAcrossManyBlocks) {
  const auto records = patterned_records(40000);
  open_output(at("BIG"));
  for (const auto& rec : records) write_record(rec);
  close_output();
  commit_outputs();
  std::string console;
  const auto back = read_all("BIG", &console);
  ASSERT_EQ(back.size(), records.size());
  for (std::size_t i = 0; i < back.size(); i += 997)
    EXPECT_EQ(bytes_of(back[i]), bytes_of(records[i]));
  EXPECT_EQ(console, "40000 records read.\r\n");
  EXPECT_EQ(records_read(), 40000);
}

TEST_F(StreamsTest, SortInputHandsOutWholeBlocks) {
  const auto records = patterned_records(11);
  place("MASTER", test_support::data_file(records));
  ASSERT_TRUE(open_sort_input(name("MASTER")));
  int blocks = 0;
  DataBlock block;
  for (; !sort_input_at_end(); ++blocks) {
    read_sort_input_block(block);
    EXPECT_EQ(bytes_of(records[blocks * 5]),
              std::string(reinterpret_cast<const char*>(block.bytes.data()), kRecordBytes));
  }
  close_sort_input();
  EXPECT_EQ(blocks, 3);
}

using StreamsDeathTest = StreamsTest;

TEST_F(StreamsDeathTest, AFileEndingInsideABlockStopsWithError100AfterItsWholeBlocks) {
  std::string image = test_support::data_file(patterned_records(5));
  image.push_back('\x01');  // 256 bytes
  place("M256", image);
  const FileName m256 = name("M256");
  // Standard error names the file and says why; the console keeps the report.
  const std::string why = "^orvane: " + std::string(m256.view()) +
                          ": 256 bytes is not whole 255-byte blocks: not a data file; navtool "
                          "load makes one\n$";
  EXPECT_EXIT(
      {
        open_reader(m256, kReaderLinePrefix);
        NavaidRecord rec;
        for (int i = 0; i < 5; ++i) {
          read_next_record(rec);
          if (reader_at_end()) std::exit(3);  // a record of the first block missing
        }
        read_next_record(rec);
        std::exit(0);
      },
      ::testing::ExitedWithCode(100), why);
  EXPECT_EXIT(
      {
        open_sort_input(m256);
        DataBlock block;
        read_sort_input_block(block);
        if (sort_input_at_end()) std::exit(3);  // the partial block is not the end
        read_sort_input_block(block);
        std::exit(0);
      },
      ::testing::ExitedWithCode(100), why);
}

// An output replaces the file of its name whole: written beside it, it
// takes the name with the file's permission bits once every output of the
// command is complete, the index last; a file that is
// not writable is refused as opening it to write would be (error 13), and
// a link under the name stays a link: the file it leads to is replaced,
// written beside it too.
TEST_F(StreamsDeathTest, OutputsReplaceTheirNameWholeWithItsBits) {
  place("AIRPORTS.NEW", "earlier");
  std::filesystem::permissions(path("AIRPORTS.NEW"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write);
  place("TARGET", "planted");
  std::filesystem::create_symlink(path("TARGET"), path("AIRINDEX.NEW"));
  open_output(at("AIRPORTS.NEW"));
  open_index(at("AIRINDEX.NEW"));
  write_record(patterned(1));
  write_index_entry(patterned(1));
  EXPECT_EQ(read("AIRPORTS.NEW"), "earlier");  // untouched until complete
  close_output();
  EXPECT_EQ(read("AIRPORTS.NEW"), "earlier");  // and until the index is complete too
  close_index();
  EXPECT_EQ(read("AIRPORTS.NEW"), "earlier");
  EXPECT_EQ(read("TARGET"), "planted");
  EXPECT_TRUE(std::filesystem::exists(path("TARGET.$$$")));
  commit_outputs();
  EXPECT_EQ(read("AIRPORTS.NEW").substr(0, kRecordBytes), bytes_of(patterned(1)));
  EXPECT_EQ(std::filesystem::status(path("AIRPORTS.NEW")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(std::filesystem::is_symlink(path("AIRINDEX.NEW")));
  EXPECT_EQ(read("TARGET").substr(0, 5), bytes_of(patterned(1), 5));
  EXPECT_EQ(test_support::list_files(folder.path),
            (std::vector<std::string>{"AIRINDEX.NEW", "AIRPORTS.NEW", "TARGET"}));
  std::filesystem::permissions(path("AIRPORTS.NEW"), std::filesystem::perms::owner_read);
  std::filesystem::permissions(folder.path, std::filesystem::perms::owner_all |
                                                std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_exec);
  EXPECT_EXIT(
      {
        // As a user other than root, who writes whatever the bits say.
        if (geteuid() == 0 && setuid(65534) != 0) std::exit(250);
        open_output(at("AIRPORTS.NEW"));
        std::exit(0);
      },
      ::testing::ExitedWithCode(13), "");
}

#ifdef ORVANE_FAULT_INJECTION
TEST_F(StreamsDeathTest, FailedTransfersEndWithTheirCodes) {
  place("MASTER", test_support::data_file(patterned_records(3)));
  const FileName master = name("MASTER");
  // The open is operation 1, the first read operation 2.
  EXPECT_EXIT(
      {
        platform::fault_reset();
        platform::fault_fail_operation(2, 5);
        open_reader(master, kReaderLinePrefix);
        NavaidRecord rec;
        read_next_record(rec);
        std::exit(0);
      },
      ::testing::ExitedWithCode(5), "");
  // A write cut short: the check of the name replaced is operation 1, the
  // create 2, the write at close 3.
  EXPECT_EXIT(
      {
        platform::fault_reset();
        platform::fault_short_operation(3);
        open_output(at("OUT"));
        write_record(patterned(1));
        close_output();
        std::exit(0);
      },
      ::testing::ExitedWithCode(101), "");
}
#endif

// A command that ends early (here the end of input) drops the files it was
// writing: the earlier files of those names stay as they were, and no
// partial file is left, under the names or beside them.
TEST_F(StreamsTest, OutputsAbandonedLeaveTheEarlierFilesAsTheyWere) {
  place("AIRPORTS.NEW", "earlier data");
  open_output(at("AIRPORTS.NEW"));
  open_index(at("AIRINDEX.NEW"));
  for (const auto& rec : patterned_records(7)) {
    write_record(rec);
    write_index_entry(rec);
  }
  abandon_streams();
  EXPECT_FALSE(output_open());
  EXPECT_FALSE(index_open());
  EXPECT_EQ(test_support::list_files(folder.path), std::vector<std::string>{"AIRPORTS.NEW"});
  EXPECT_EQ(read("AIRPORTS.NEW"), "earlier data");
}

TEST_F(StreamsTest, EraseRemovesOnlyTheFilesThisRunCreated) {
  std::string output = path("AIRPORTS.NEW");
  open_output(output.c_str());
  write_record(patterned(1));
  open_index(at("AIRINDEX.NEW"));
  close_index();
  commit_outputs();
  output = path("OTHER");  // the name at creation counts
  erase_output();
  erase_index();  // complete: the index stays
  EXPECT_EQ(test_support::list_files(folder.path), std::vector<std::string>{"AIRINDEX.NEW"});
  place("AIRPORTS.NEW", "kept");
  erase_output();  // nothing created since the last erase
  EXPECT_EQ(read("AIRPORTS.NEW"), "kept");
  // A temporary stays the file its user removes.
  open_temporary_output(at("AIRPORTS.TMP"));
  close_output();
  EXPECT_TRUE(test_support::file_exists(folder.path, "AIRPORTS.TMP"));
}

TEST_F(StreamsTest, TheOpenInputsAreKnownByTheFileTheyRead) {
  place("MASTER", test_support::data_file(patterned_records(1)));
  std::filesystem::create_symlink(path("MASTER"), path("LINK"));
  auto c = test_support::begin_console_capture();
  ASSERT_TRUE(open_reader(name("LINK"), kReaderLinePrefix));
  ASSERT_TRUE(open_sort_input(name("MASTER")));
  EXPECT_TRUE(platform::same_file(reader_identity(), identity_of(name("MASTER"))));
  EXPECT_TRUE(platform::same_file(sort_input_identity(), identity_of(name("LINK"))));
  EXPECT_FALSE(identity_of(name("MISSING")).exists);
  close_reader();
  close_sort_input();
  ASSERT_TRUE(open_reader(FileName{}, kReaderLinePrefix));
  EXPECT_FALSE(reader_identity().exists);  // the empty stream is no file at all
  close_reader();
  EXPECT_EQ(test_support::end_console_capture(c), "");
}

}  // namespace
