// The guard that keeps a command from destroying its own input: a file the
// command will create or erase must not be one of the files it reads (same
// device and inode, whatever the names).
#pragma once

#include "records/counted_string.h"
#include "platform/files.h"

// output_is_input (navfiles/streams.h) for a typed or set name: true,
// after "File <name>  is an input of this command" and a line end, when the
// file called name exists and is the file input.
bool name_is_input(const FileName& name, const platform::FileIdentity& input);

// The identity of the file called name (exists false when there is none).
platform::FileIdentity identity_of(const FileName& name);
