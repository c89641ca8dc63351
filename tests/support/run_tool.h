// Running the navtool binary (beside the program's) for the end-to-end
// tests: one command line in a folder, standard input from a string,
// standard output and standard error caught as bytes; and the rows of the
// CSV it writes.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct ToolRun {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;  // exit status; 128 + the signal when one ended it
};

// The navtool binary of the build.
std::string navtool_path();

// How a run's standard output and user differ from the plain case.
struct ToolSetting {
  std::string append_to;    // standard output appended to this file of the folder; "" caught
  bool plain_user = false;  // run as the plain user 65534 when the tests run as root
};

// Runs navtool in folder with args (each passed as one word) and input as
// standard input.
ToolRun navtool(const std::string& folder, const std::vector<std::string>& args,
                const std::string& input = "", const ToolSetting& setting = {});

// As navtool, run under the command words (strace and its options), with
// nothing on standard input.
ToolRun navtool_under(const std::string& under, const std::string& folder,
                      const std::vector<std::string>& args);

// The fields of the rows of a CSV (quotes as RFC 4180 has them; no line
// ends inside fields), header included.
std::vector<std::vector<std::string>> csv_rows(const std::string& csv);

}  // namespace test_support
