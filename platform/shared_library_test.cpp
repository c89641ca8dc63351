/*
 * Opens a real library and calls into it, then checks that a missing symbol and a missing library
 * each give nullptr, the latter with a message.
 */
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(SharedLibrary, OpensALibraryAndFindsItsProceduresByName) {
  const char* error = nullptr;
  void* maths = open_shared_library("libm.so.6", error);
  ASSERT_NE(maths, nullptr) << error;
  EXPECT_EQ(error, nullptr);
  // Nothing checks this cast: the type must match the real signature of cos.
  auto* cosine = reinterpret_cast<double (*)(double)>(shared_library_symbol(maths, "cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0), 1);
  EXPECT_EQ(shared_library_symbol(maths, "no_such_procedure"), nullptr);
}

TEST(SharedLibrary, ALibraryThatIsNotThereSaysWhy) {
  const char* error = nullptr;
  EXPECT_EQ(open_shared_library("libno-such-library.so.9", error), nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(std::string(error).find("libno-such-library.so.9"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
