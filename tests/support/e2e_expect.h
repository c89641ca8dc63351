// GoogleTest checks over a finished run and its folder.
#pragma once

#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace test_support {

// The run ended by itself with status, its console bytes are exactly
// console and its standard error exactly errors (by default nothing). On a
// mismatch the message shows both texts with control characters escaped.
void expect_run(const RunResult& result, const std::string& console, int status,
                const std::string& errors = "");

// Each expected file exists in folder with exactly its bytes.
void expect_files(const std::string& folder, const std::vector<FileImage>& expected);

// The folder holds exactly these names (in any order).
void expect_file_names(const std::string& folder, std::vector<std::string> names);

}  // namespace test_support

namespace test_support {

// One row of an end-to-end table: the files going in, the lines typed, the
// exact console bytes, the files that must then hold exactly these bytes,
// every name the folder holds at the end, and the exit status.
struct E2eCase {
  std::string title;
  std::vector<FileImage> files_in;
  std::string typed;
  std::string console;
  std::vector<FileImage> files_out;  // inputs expected unchanged belong here too
  std::vector<std::string> names;    // the whole folder at the end
  int status = 0;
  std::string errors{};  // standard error, exactly
};

// Runs the row in a fresh scratch folder and checks all of it.
void run_case(const E2eCase& row);

}  // namespace test_support
