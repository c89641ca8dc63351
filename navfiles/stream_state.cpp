#include "navfiles/stream_state.h"

RecordReaderState record_reader;
SortInputState sort_input;
DataWriterState data_writer;
InputIdentities input_identities;
IndexWriterState index_writer;
