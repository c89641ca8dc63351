// Closing every stream at once, when a command cannot go on.
#include "navfiles/stream_state.h"
#include "navfiles/streams.h"

void close_all_streams() {
  close_reader();
  close_sort_input();
  close_output();
  close_index();
}
