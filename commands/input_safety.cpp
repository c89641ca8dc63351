#include "commands/input_safety.h"

#include "navfiles/streams.h"

bool name_is_input(const FileName& name, const platform::FileIdentity& input) {
  return output_is_input(terminated(name).data(), input);
}

platform::FileIdentity identity_of(const FileName& name) {
  return platform::file_identity(terminated(name).data());
}
