/*
 * Forwards to the platform layer, choosing the ending by signal.
 */
#include "navtool/run/fatal_signals.h"

#include "platform/fatal_signals.h"

namespace navtool {

void catch_fatal_signals() {
  platform::catch_fatal_signals(platform::FatalSignalEnding::kSameSignal);
}

}  // namespace navtool
