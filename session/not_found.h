// The message of an input file that cannot be opened.
#pragma once

#include "records/counted_string.h"

// Writes prefix, the name, "  not found" and a line end to the console.
void write_not_found(const char* prefix, const FileName& name);
