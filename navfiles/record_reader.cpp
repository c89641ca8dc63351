// The record reader: hands out the non-empty records of a data file.
#include <cstring>
#include <string_view>

#include "navfiles/stream_state.h"
#include "navfiles/streams.h"
#include "platform/console.h"
#include "records/integer_text.h"

namespace {

constexpr std::uint8_t kSkippedSlotMark = 0x14;  // a slot beginning so is passed over
constexpr std::uint8_t kEndKeyByte = 0x7F;       // the key after the end: above every key

}  // namespace

bool open_reader(const FileName& name) {
  record_reader.records_read = 0;
  record_reader.reader_slot = 50;
  const int err = block_input_open(record_reader.reader_file, terminated(name).data());
  if (err != 0) write_open_failure("Update File ", name, err);
  record_reader.at_end = false;
  return err == 0;
}

void read_next_record(NavaidRecord& rec) {
  RecordReaderState& r = record_reader;
  for (;;) {
    if (r.reader_slot > kSlotsPerBlock) {
      if (block_input_at_end(r.reader_file)) {
        r.last_read_key.fill(kEndKeyByte);
        char count[kIntegerTextMax];
        platform::console_write(std::string_view(count, format_integer(r.records_read, 0, count)));
        platform::console_write(" records read.");
        platform::console_line_end();
        r.at_end = true;
        return;
      }
      block_input_read(r.reader_file, r.reader_block);
      r.reader_slot = 1;
    }
    std::memcpy(rec.bytes.data(), r.reader_block.bytes.data() + record_offset(r.reader_slot - 1u),
                kRecordBytes);
    ++r.reader_slot;
    std::memcpy(r.last_read_key.data(), rec.bytes.data(), kRecordKeyBytes);
    if (rec.bytes[0] != 0 && rec.bytes[0] != kSkippedSlotMark) break;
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
