// The record reader: hands out the non-empty records of a data file.
#include <cstring>
#include <string_view>

#include "navfiles/open_failure.h"
#include "navfiles/stream_state.h"
#include "navfiles/streams.h"
#include "platform/console.h"
#include "platform/program_records.h"
#include "records/integer_text.h"

RecordReaderState record_reader;

namespace {

platform::ProgramRecord record_reader_entry(record_reader, "record_reader", close_reader);

constexpr std::uint8_t kEndKeyByte = 0x7F;  // the key after the end: above every key

}  // namespace

bool open_reader(const FileName& name, const char* prefix) {
  record_reader.records_read = 0;
  record_reader.reader_next = nullptr;
  record_reader.reader_end = nullptr;
  const int err = block_input_open(record_reader.reader_file, name);
  if (err != 0) write_open_failure(prefix, name, err);
  record_reader.at_end = false;
  return err == 0;
}

namespace {

// Brings in the next block; at the end of the file sets the end key, writes
// the count and returns false. Kept out of read_next_record, which then
// runs four records in five without saving a register.
[[gnu::noinline]] bool next_block(RecordReaderState& r) {
  if (block_input_at_end(r.reader_file)) {
    r.last_read_key.fill(kEndKeyByte);
    char count[kIntegerTextMax];
    platform::console_write(std::string_view(count, format_integer(r.records_read, 0, count)));
    platform::console_write(" records read.");
    platform::console_line_end();
    r.at_end = true;
    return false;
  }
  r.reader_next = block_input_next(r.reader_file);
  r.reader_end = r.reader_next + record_offset(kSlotsPerBlock);
  return true;
}

}  // namespace

void read_next_record(NavaidRecord& rec) {
  RecordReaderState& r = record_reader;
  for (;;) {
    if (r.reader_next == r.reader_end && !next_block(r)) return;
    const std::uint8_t* slot = r.reader_next;
    r.reader_next = slot + kRecordBytes;
    std::memcpy(rec.bytes.data(), slot, kRecordBytes);
    std::memcpy(r.last_read_key.data(), slot, kRecordKeyBytes);
    if (!reader_skips_slot(slot)) break;
  }
  ++r.records_read;
}

const std::uint8_t* last_read_key() { return record_reader.last_read_key.data(); }

bool reader_at_end() { return record_reader.at_end; }

std::int32_t records_read() { return record_reader.records_read; }

void close_reader() { block_input_close(record_reader.reader_file); }

platform::FileIdentity reader_identity() {
  return platform::file_identity(record_reader.reader_file.file);
}
