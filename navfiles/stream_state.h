// The state of the four block streams, one program-wide instance each,
// defined in the stream's own file. The writers each keep one block being
// filled, the reader hands its records out of its file's buffer; the
// buffered files beneath them read and write many blocks at a time. A
// writer's block goes to its file's buffer only when the entry after its
// last arrives, or at close.
#pragma once

#include <array>
#include <cstdint>

#include "navfiles/block_input.h"
#include "navfiles/block_output.h"
#include "records/blocks.h"
#include "records/counted_string.h"
#include "records/navaid_record.h"

// The four streams' buffers, apart from their states: a state holds a
// closed file's -1, so the program file carries it whole and its pages are
// copies of the file's; the buffers, zero from the start, take no room there
// and are fresh pages where they are touched. What a buffer holds counts
// only up to its state's counts.
struct StreamBuffers {
  StreamBuffer reader{};      // the record reader's
  StreamBuffer sort_input{};  // the sort input's
  StreamBuffer data{};        // the data writer's
  StreamBuffer index{};       // the index writer's

  bool operator==(const StreamBuffers&) const = default;
};
extern StreamBuffers stream_buffers;

struct RecordReaderState {
  // The file read record by record.
  BlockInput reader_file = block_input_over(stream_buffers.reader);
  // The slots of the block being handed out, in reader_file's buffer: the
  // next to hand out and the end of the block's last. When they meet (as
  // both null do), the next record needs a block read.
  const std::uint8_t* reader_next = nullptr;
  const std::uint8_t* reader_end = nullptr;
  std::int32_t records_read = 0;  // records returned since the last open
  // Key of the last record, 7F x6 at the end.
  std::array<std::uint8_t, kRecordKeyBytes> last_read_key{};
  bool at_end = false;  // read_next_record has met the end of the file

  bool operator==(const RecordReaderState&) const = default;
};
extern RecordReaderState record_reader;

struct SortInputState {
  // Read block by block by the sort's input phase.
  BlockInput sort_input_file = block_input_over(stream_buffers.sort_input);

  bool operator==(const SortInputState&) const = default;
};
extern SortInputState sort_input;

struct DataWriterState {
  BlockOutput output_file = block_output_over(stream_buffers.data);  // the data file being written
  DataBlock output_block;                                            // the block being filled
  std::uint16_t output_slot = 0;  // slots filled in output_block, 0..5

  bool operator==(const DataWriterState&) const = default;
};
extern DataWriterState data_writer;

struct IndexWriterState {
  BlockOutput index_file = block_output_over(stream_buffers.index);  // the index file being written
  IndexBlock index_block;                                            // the block being filled
  std::uint16_t index_slot = 0;  // entries filled in index_block, 0..51

  bool operator==(const IndexWriterState&) const = default;
};
extern IndexWriterState index_writer;
