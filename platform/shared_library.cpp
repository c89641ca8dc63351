#include "platform/shared_library.h"

#include <dlfcn.h>

namespace platform {

void* open_shared_library(const char* soname, const char*& error) {
  // Each symbol bound when first called; the library's own stay its own.
  void* library = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
  error = library == nullptr ? dlerror() : nullptr;
  if (library == nullptr && error == nullptr) error = "the library does not open";
  return library;
}

void* shared_library_symbol(void* library, const char* name) { return dlsym(library, name); }

}  // namespace platform
