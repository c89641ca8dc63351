#include "tests/support/run_tool.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/run_program.h"

namespace test_support {

std::string navtool_path() {
  return (std::filesystem::path(ORVANE_BINARY).parent_path() / "navtool").string();
}

namespace {

ToolRun run_navtool(const std::string& under, const std::string& folder,
                    const std::vector<std::string>& args, const std::string& input,
                    const ToolSetting& setting) {
  if (!std::filesystem::exists(navtool_path()))
    ADD_FAILURE() << navtool_path() << " is missing: build the navtool target";
  write_file(folder, ".stdin", input);
  // As root every file is writable whatever its bits: a refusal by the
  // bits shows only to a plain user, who is given the folder.
  const bool as_plain_user = setting.plain_user && geteuid() == 0;
  std::string command = "cd '" + folder + "' && ";
  if (as_plain_user) {
    if (chown(folder.c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown " << folder;
    command += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  // The leak check of the test build cannot run under a tracer.
  if (!under.empty()) command += "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + under + " ";
  command += "'" + navtool_path() + "'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " <.stdin 2>.stderr";
  command += setting.append_to.empty() ? " >.stdout" : " >>'" + setting.append_to + "'";
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = read_file(folder, ".stdout");
  run.err = read_file(folder, ".stderr");
  for (const char* name : {".stdin", ".stdout", ".stderr"})
    std::filesystem::remove(std::filesystem::path(folder) / name);
  return run;
}

}  // namespace

ToolRun navtool(const std::string& folder, const std::vector<std::string>& args,
                const std::string& input, const ToolSetting& setting) {
  return run_navtool("", folder, args, input, setting);
}

ToolRun navtool_under(const std::string& under, const std::string& folder,
                      const std::vector<std::string>& args) {
  return run_navtool(under, folder, args, "", {});
}

std::vector<std::vector<std::string>> csv_rows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    rows.push_back(fields);
  }
  return rows;
}

}  // namespace test_support
