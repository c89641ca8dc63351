#include "navfiles/stream_state.h"

RecordReaderState record_reader;
SortInputState sort_input;
DataWriterState data_writer;
IndexWriterState index_writer;
