// Scratch files made, committed and removed through the list: the way out
// removes what is still named and nothing else, a create that fails names
// nothing, and a commit that fails leaves the file to the way out.
#include "platform/scratch_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/run_program.h"

namespace platform {
namespace {

// One step in the scratch folder; ok: whether it returns 0.
struct Step {
  enum { create, commit, remove, plain_file, folder } kind;
  std::string name;
  std::string target = "";  // commit: the name it takes
  bool ok = true;
};

TEST(ScratchFiles, TheWayOutRemovesWhatIsStillNamedAndNothingElse) {
  const struct {
    const char* title;
    std::vector<Step> steps;
    std::vector<std::string> left;  // after the way out
  } rows[] = {
      {"a created file goes", {{Step::create, "A.part"}}, {}},
      {"a committed one stays, under its target",
       {{Step::create, "A.part"}, {Step::commit, "A.part", "A"}},
       {"A"}},
      {"a removed one is forgotten: a file made later under its name stays",
       {{Step::create, "A"}, {Step::remove, "A"}, {Step::plain_file, "A"}},
       {"A"}},
      {"a create that fails names nothing: the list has room for all six after it",
       {{Step::create, "none/A", "", false},
        {Step::create, "B"},
        {Step::create, "C"},
        {Step::create, "D"},
        {Step::create, "E"},
        {Step::create, "F"},
        {Step::create, "G"}},
       {}},
      {"a seventh is refused and never created",
       {{Step::create, "A"},
        {Step::create, "B"},
        {Step::create, "C"},
        {Step::create, "D"},
        {Step::create, "E"},
        {Step::create, "F"},
        {Step::create, "G", "", false}},
       {}},
      {"a commit that fails leaves the file named",
       {{Step::folder, "D"}, {Step::create, "A.part"}, {Step::commit, "A.part", "D", false}},
       {"D"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    test_support::ScratchFolder folder;
    const test_support::ChildRun run = test_support::run_in_child("", [&] {
      if (chdir(folder.path.c_str()) != 0) _exit(98);
      int step_number = 1;
      for (const Step& step : row.steps) {
        int err = 0;
        FileHandle f;
        switch (step.kind) {
          case Step::create:
            err = scratch_file_create(f, step.name.c_str(), false);
            if (err == 0) file_close(f);
            break;
          case Step::commit:
            err = scratch_file_commit(step.name.c_str(), step.target.c_str());
            break;
          case Step::remove: err = scratch_file_remove(step.name.c_str()); break;
          case Step::plain_file: err = file_create(f, step.name.c_str()) || file_close(f); break;
          case Step::folder: err = mkdir(step.name.c_str(), 0755); break;
        }
        if ((err == 0) != step.ok) _exit(step_number);
        ++step_number;
      }
      scratch_files_remove();
      _exit(0);
    });
    EXPECT_EQ(run.status, 0) << "the step that went otherwise, from 1";
    EXPECT_EQ(test_support::list_files(folder.path), row.left);
  }
}

}  // namespace
}  // namespace platform
