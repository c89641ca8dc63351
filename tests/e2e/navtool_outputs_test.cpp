// navtool's outputs under the program's policy, seen from outside: an
// output that is an input (by any name), a device, a FIFO or a folder is
// refused with nothing changed; a stale work file or a planted link never
// gets in the way or is written through; a replaced file keeps its bits; a
// folder locked by another run is left alone; standard output appended to
// an input is refused; every fatal signal leaves the earlier file and no
// work file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/navaid_fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/run_tool.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

// The name field is quoted because it holds a comma of its own. This single row is what the load
// tests expand into the 255-byte data file they check for.
const std::string kCsv =
    "ident,type,freq,name,lat,lon,var,var_dir,elev\n"
    "KSEA,A,0,\"SEATTLE,WA\",47.449,-122.309306,17,E,433\n";
const std::string kOutline = R"({"type":"FeatureCollection","features":[]})";

// What a folder holds: each name with its bytes, or where its link leads,
// and its permission bits.
struct Entry {
  // Stays empty for an entry that is neither a link nor a regular file, such as a folder or a
  // FIFO; its mode alone then tells it apart.
  std::string bytes;
  // The whole st_mode, with the type bits above the permission bits, so a link or FIFO turned into
  // a regular file counts as a change.
  unsigned mode = 0;
  // Comparing two snapshots rests on this member-wise equality. Times and inode numbers are not
  // kept, so a file rewritten with the same bytes and mode compares equal.
  bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

// Walks the tree below the folder without entering linked folders, which is the iterator's
// default. A link such as alias -> sub is therefore one entry, and the files of sub are not listed
// twice. The folder's own mode is not recorded.
Snapshot snapshot(const std::string& folder) {
  Snapshot shot;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    // A purely textual step: resolving the path here would record a link under the name of its
    // target.
    const std::string name = e.path().lexically_relative(folder).string();
    struct stat st;
    // lstat, not stat, so that a link is described itself; stat would follow it, and would fail on
    // a link that leads nowhere.
    lstat(e.path().c_str(), &st);
    Entry entry;
    entry.mode = st.st_mode;
    // Only regular files are opened below. Reading a FIFO would wait for a writer, and a link's
    // target text says more here than the bytes behind it.
    if (S_ISLNK(st.st_mode))
      entry.bytes = "-> " + fs::read_symlink(e.path()).string();
    else if (S_ISREG(st.st_mode))
      entry.bytes = read_file(folder, name);
    shot[name] = entry;
  }
  return shot;
}

// The folder every row starts from: a CSV, a data file, an outline, a
// nav.dat list, a file no command names, and the data folder of an import
// (an outline of Washington and the magnetic model).
void place_inputs(const std::string& folder) {
  write_file(folder, "u.csv", kCsv);
  // The comma within the name is the same case as in the CSV above.
  write_file(folder, "M.DAT", data_file({make_record({.ident = "SEA", .name = "SEATTLE,WA"})}));
  write_file(folder, "o.geojson", kOutline);
  write_file(folder, "nav.dat", one_vor_navdat());
  write_file(folder, "victim", "not to be written");
  // Must come before the outline and the model, which are both placed inside it.
  fs::create_directory(folder + "/data");
  // A closed ring of longitude, latitude pairs, its first point repeated at the end as GeoJSON
  // requires: a plain box from 125 to 116 degrees west and 45 to 49 north.
  write_file(folder, "data/regions.geojson",
             R"({"type":"FeatureCollection","features":[{"type":"Feature",)"
             R"("properties":{"country":"US","subdivision":"WA"},"geometry":{"type":"Polygon",)"
             R"("coordinates":[[[-125,45],[-116,45],[-116,49],[-125,49],[-125,45]]]}}]})");
  // The model is copied, not linked, since one row names a model file as an output; a tool that
  // got this wrong would then spoil only the scratch copy.
  fs::copy(ORVANE_SOURCE_DIR "/share/navtool/magnetic", folder + "/data/magnetic",
           fs::copy_options::recursive);
}

// import's words before its outputs: nav.dat with the data folder above.
std::vector<std::string> import_writing(std::vector<std::string> outputs) {
  // The paths are relative to the scratch folder, so the error messages can be compared word for
  // word without its changing name.
  std::vector<std::string> args = {"import", "navdat", "nav.dat", "--data", "data"};
  args.insert(args.end(), outputs.begin(), outputs.end());
  return args;
}

// Each row gets a fresh folder, changes it with its setup, and is then run once. The outcome must
// be status 2, exactly one message line, and a folder equal to its snapshot from just before the
// run.
TEST(NavtoolOutputs, AnOutputIsRefusedWhereItWouldDestroyAnInputOrADevice) {
  const std::string in_use = "input file is output file";
  const struct {
    const char* title;
    // May be null, which leaves an empty std::function; the loop tests for that, as calling an
    // empty one throws.
    std::function<void(const std::string&)> setup;
    std::vector<std::string> args;
    std::string message;  // after "navtool: "
    // Set where the refusal depends on permission bits. Root may write a 0444 file, so that row
    // would not be refused if it ran as root.
    bool plain_user = false;
  } rows[] = {
      {"load over its own CSV", nullptr, {"load", "u.csv", "u.csv"}, "u.csv: " + in_use},
      {"map over its data file",
       nullptr,
       {"map", "M.DAT", "-f", "svg", "-o", "M.DAT"},
       "M.DAT: " + in_use},
      {"map over its outline",
       nullptr,
       {"map", "M.DAT", "--outline", "o.geojson", "-f", "svg", "-o", "o.geojson"},
       "o.geojson: " + in_use},
      {"a hard link to the input",
       [](const std::string& f) { fs::create_hard_link(f + "/u.csv", f + "/H.DAT"); },
       {"load", "u.csv", "H.DAT"},
       "H.DAT: " + in_use},
      {"a symbolic link to the input",
       [](const std::string& f) { make_symlink(f, "L.DAT", "u.csv"); },
       {"load", "u.csv", "L.DAT"},
       "L.DAT: " + in_use},
      {"the input under the work file's name",
       [](const std::string& f) { write_file(f, "OUT.DAT.part", kCsv); },
       {"load", "OUT.DAT.part", "OUT.DAT"},
       "OUT.DAT.part: " + in_use},
      {"import over the outlines it reads", nullptr, import_writing({"-o", "data/regions.geojson"}),
       "data/regions.geojson: " + in_use},
      {"import's report over the magnetic model", nullptr,
       import_writing({"-o", "OUT.DAT", "--report", "data/magnetic/wmm2025.wmm.cof"}),
       "data/magnetic/wmm2025.wmm.cof: " + in_use},
      {"two outputs of one name in two spellings",
       [](const std::string& f) { write_file(f, "MASTER.DAT", "earlier"); },
       import_writing({"-o", "MASTER.DAT", "--report", "./MASTER.DAT"}),
       "./MASTER.DAT: named twice as an output"},
      {"two new outputs in one folder reached by two names",
       [](const std::string& f) {
         // Neither NEW.DAT exists yet, so there is no file whose identity could be compared. That
         // the two names meet shows only in their folders, which are one folder under two names.
         fs::create_directory(f + "/sub");
         make_symlink(f, "alias", "sub");
       },
       import_writing({"-o", "sub/NEW.DAT", "--report", "alias/NEW.DAT"}),
       "alias/NEW.DAT: named twice as an output"},
      {"an output under the other's work file name", nullptr,
       import_writing({"-o", "R.part", "--report", "R"}), "R: named twice as an output"},
      {"two outputs that are hard links of one file",
       [](const std::string& f) {
         // Here the spellings and the directory entries differ, and only the shared inode shows
         // that both outputs are one file.
         write_file(f, "OUT.DAT", "earlier");
         fs::create_hard_link(f + "/OUT.DAT", f + "/HARD");
       },
       import_writing({"-o", "OUT.DAT", "--report", "HARD"}), "HARD: named twice as an output"},
      {"standard output twice", nullptr, import_writing({"-o", "-", "--report", "-"}),
       "-: named twice as an output"},
      {"a FIFO",
       [](const std::string& f) { mkfifo((f + "/pipe").c_str(), 0644); },
       {"load", "u.csv", "pipe"},
       "pipe: not a regular file (a device or FIFO is not replaced; name - for standard output)"},
      {"a device through a link",
       [](const std::string& f) { make_symlink(f, "null", "/dev/null"); },
       {"map", "M.DAT", "-f", "svg", "-o", "null"},
       "null: not a regular file (a device or FIFO is not replaced; name - for standard output)"},
      {"a folder",
       [](const std::string& f) { fs::create_directory(f + "/sub"); },
       {"load", "u.csv", "sub"},
       "sub: cannot replace: Is a directory"},
      {"a folder through a link",
       [](const std::string& f) {
         // The link resolves to a folder, and the expected words are those for a folder named
         // directly, except that the message keeps the name from the command line.
         fs::create_directory(f + "/sub");
         make_symlink(f, "OUT.DAT", "sub");
       },
       {"load", "u.csv", "OUT.DAT"},
       "OUT.DAT: cannot replace: Is a directory"},
      {"a link that leads to no file",
       [](const std::string& f) { make_symlink(f, "OUT.DAT", "nowhere/OUT.DAT"); },
       {"load", "u.csv", "OUT.DAT"},
       "OUT.DAT: a link that leads to no file (name the file it is to be)"},
      {"a link to itself",
       [](const std::string& f) { make_symlink(f, "OUT.DAT", "OUT.DAT"); },
       {"load", "u.csv", "OUT.DAT"},
       "OUT.DAT: cannot create: Too many levels of symbolic links"},
      {"standard output under two names", nullptr,
       import_writing({"-o", "-", "--report", "/dev/stdout"}),
       "/dev/stdout: named twice as an output"},
      {"a missing folder",
       nullptr,
       {"load", "u.csv", "none/OUT.DAT"},
       "none/OUT.DAT: cannot create: No such file or directory"},
      {"a file that is not writable",
       [](const std::string& f) {
         // Bytes first, bits second: without root's rights the test itself could not fill a file
         // that is already 0444.
         write_file(f, "RO.DAT", "read only");
         chmod((f + "/RO.DAT").c_str(), 0444);
       },
       {"load", "u.csv", "RO.DAT"},
       "RO.DAT: cannot replace: Permission denied",
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    // Skips this row alone; the others do not need the plain user.
    if (row.plain_user && !plain_user_runs_program())
      continue;  // the plain user cannot run it here
    ScratchFolder folder;
    place_inputs(folder.path);
    if (row.setup) row.setup(folder.path);
    // Taken after the setup, so that planted links, FIFOs and work files are part of what must
    // survive unchanged.
    const Snapshot before = snapshot(folder.path);
    const ToolRun run =
        navtool(folder.path, row.args, "", {.append_to = "", .plain_user = row.plain_user});
    EXPECT_EQ(run.status, 2);
    // Full equality, so a second line or a warning fails the row as well.
    EXPECT_EQ(run.err, "navtool: " + row.message + "\n");
    EXPECT_EQ(snapshot(folder.path), before);
  }
  // The snapshot sees just the link to /dev/null, not what it leads to. A run with enough rights
  // could have put a regular file in the device's place, so the device is looked at separately.
  struct stat st;
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// A first run in its own folder gives the reference bytes. Every row then checks the file that was
// to be written, takes it out of the snapshots from before and after, and compares what remains.
TEST(NavtoolOutputs, AReplacedOutputIsWrittenBesideAndKeepsItsBits) {
  ScratchFolder plain;
  write_file(plain.path, "u.csv", kCsv);
  ASSERT_EQ(navtool(plain.path, {"load", "u.csv", "OUT.DAT"}).status, 0);
  const std::string loaded = read_file(plain.path, "OUT.DAT");
  ASSERT_EQ(loaded.size(), 255u);

  const struct {
    const char* title;
    std::function<void(const std::string&)> setup;
    std::vector<std::string> args;
    // Where the bytes must arrive, which for a link is the file at its end and not the name given
    // in the arguments.
    std::string output;  // the name written
    unsigned mode;       // its bits after the run
  } rows[] = {
      {"a new file", nullptr, {"load", "u.csv", "OUT.DAT"}, "OUT.DAT", 0644},
      {"a file of 0600",
       [](const std::string& f) {
         // chmod sets the bits exactly, whatever the umask, so 0600 differs for certain from the
         // 0644 a new file gets.
         write_file(f, "OUT.DAT", "earlier");
         chmod((f + "/OUT.DAT").c_str(), 0600);
       },
       {"load", "u.csv", "OUT.DAT"},
       "OUT.DAT",
       0600},
      {"a map of 0640",
       [](const std::string& f) {
         write_file(f, "m.svg", "earlier");
         chmod((f + "/m.svg").c_str(), 0640);
       },
       {"map", "M.DAT", "-o", "m.svg"},
       "m.svg",
       0640},
      {"a stale work file of a killed run",
       [](const std::string& f) { write_file(f, "OUT.DAT.part", "stale"); },
       {"load", "u.csv", "OUT.DAT"},
       "OUT.DAT",
       0644},
      {"a link planted under the work file's name",
       [](const std::string& f) { make_symlink(f, "OUT.DAT.part", "victim"); },
       {"load", "u.csv", "OUT.DAT"},
       "OUT.DAT",
       0644},
      {"a link under the name: the file it leads to, the link kept",
       [](const std::string& f) { make_symlink(f, "OUT.DAT", "victim"); },
       {"load", "u.csv", "OUT.DAT"},
       "victim",
       0644},
      {"a link to a file of 0600 in another folder",
       [](const std::string& f) {
         // The link and its target lie in different folders, so the bits and the bytes are both
         // looked up under sub/real.dat.
         fs::create_directory(f + "/sub");
         write_file(f, "sub/real.dat", "earlier");
         chmod((f + "/sub/real.dat").c_str(), 0600);
         make_symlink(f, "OUT.DAT", "sub/real.dat");
       },
       {"load", "u.csv", "OUT.DAT"},
       "sub/real.dat",
       0600},
      {"a chain of links, each relative to its own folder",
       [](const std::string& f) {
         // OUT.DAT leads to sub/next, which holds ../victim. Read from sub, that is victim in the
         // scratch folder; read from the folder of OUT.DAT it would point outside the scratch
         // folder altogether.
         fs::create_directory(f + "/sub");
         make_symlink(f, "sub/next", "../victim");
         make_symlink(f, "OUT.DAT", "sub/next");
       },
       {"load", "u.csv", "OUT.DAT"},
       "victim",
       0644},
  };
  // The tool inherits this mask. A file requested with 0666 becomes 0666 & ~022 = 0644, so the
  // expected modes do not depend on the mask the tests were started with.
  umask(022);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    ScratchFolder folder;
    place_inputs(folder.path);
    if (row.setup) row.setup(folder.path);
    Snapshot expected = snapshot(folder.path);
    const ToolRun run = navtool(folder.path, row.args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The message names the output as the user typed it, also in the rows where a link sends the
    // bytes to victim or sub/real.dat.
    EXPECT_EQ(run.err, row.args[0] == "load" ? "navtool: 1 record written to OUT.DAT\n"
                                             : "navtool: 1 record drawn in m.svg\n");
    const Snapshot after = snapshot(folder.path);
    // An assertion and not an expectation, because the at() calls below throw when the name is
    // absent.
    ASSERT_TRUE(after.contains(row.output));
    // The mode comes from lstat, so this also fails if a link stands where the written file should
    // be.
    EXPECT_TRUE(S_ISREG(after.at(row.output).mode));
    // The mask drops the file type and keeps the permission bits along with setuid, setgid and
    // sticky.
    EXPECT_EQ(after.at(row.output).mode & 07777, row.mode);
    // A load can be compared byte for byte with the reference run. There is no reference for a
    // map, so only its opening is checked.
    if (row.args[0] == "load") {
      EXPECT_EQ(after.at(row.output).bytes, loaded);
    } else {
      EXPECT_TRUE(after.at(row.output).bytes.starts_with("<?xml"));
    }
    // Nothing else changed, and no work file is left.
    expected.erase(row.output);
    // Erased from the expected side alone: a work file planted before the run must be gone after
    // it, and one left behind makes the comparison fail. In the planted link's row victim stays on
    // both sides, which shows that nothing was written through the link. Erasing an absent name
    // does nothing.
    expected.erase(row.output + ".part");
    Snapshot others = after;
    others.erase(row.output);
    EXPECT_EQ(others, expected);
  }
}

// A name that leads to the run's own standard output is standard output,
// as - is, whatever standard output is: the bytes go there, and the names
// (links of the system's, or one of the folder's) stay as they were.
TEST(NavtoolOutputs, ANameOfStandardOutputIsStandardOutput) {
  ScratchFolder plain;
  write_file(plain.path, "u.csv", kCsv);
  const ToolRun loaded = navtool(plain.path, {"load", "u.csv", "-"});
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  ASSERT_EQ(loaded.out.size(), 255u);
  // The link itself, by lstat, before any run that names it. Its inode is compared later, since a
  // replacement could look the same and still be another file.
  const struct stat before_stdout = [] {
    struct stat st {};
    lstat("/dev/stdout", &st);
    return st;
  }();
  // The first three names belong to the system; the last is a link in the scratch folder that
  // takes one more step to get to the same place.
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "out"}) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    place_inputs(folder.path);
    // Made in every round, also where it is not the name used, so that it is part of the snapshot
    // that must not change.
    make_symlink(folder.path, "out", "/dev/stdout");
    const Snapshot before = snapshot(folder.path);
    // Standard output is first captured by the helper and then appended to a file, and the same
    // bytes are expected both ways. Each folder sees one appending run, so that file holds exactly
    // one output.
    for (const bool appended : {false, true}) {
      const ToolRun run = navtool(folder.path, {"load", "u.csv", name}, "",
                                  {.append_to = appended ? "appended" : "", .plain_user = false});
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(appended ? read_file(folder.path, "appended") : run.out, loaded.out);
    }
    Snapshot after = snapshot(folder.path);
    // This file is the run's redirected standard output, the one addition that is expected.
    after.erase("appended");
    EXPECT_EQ(after, before);
    struct stat st {};
    ASSERT_EQ(lstat("/dev/stdout", &st), 0);
    EXPECT_EQ(st.st_mode, before_stdout.st_mode);
    EXPECT_EQ(st.st_ino, before_stdout.st_ino);
  }
}

// The test holds the lock while two commands run and fail, then releases it and lets one of them
// succeed, which shows that nothing but the lock stood in the way.
TEST(NavtoolOutputs, AFolderLockedByAnotherRunIsLeftAlone) {
  ScratchFolder folder;
  place_inputs(folder.path);
  // The lock the program takes for a command: flock on the folder itself.
  const int fd = open(folder.path.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  // LOCK_NB makes a lock held elsewhere fail the test at once and not hang it. A flock belongs to
  // the open file description, so a tool that opens the folder anew conflicts with it.
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  const Snapshot before = snapshot(folder.path);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"load", "u.csv", "OUT.DAT"}, {"map", "M.DAT", "-o", "m.svg"}}) {
    SCOPED_TRACE(args[0]);
    const ToolRun run = navtool(folder.path, args);
    EXPECT_EQ(run.status, 2);
    // In both commands the output is the last argument, so args.back() is the name the message
    // must carry.
    EXPECT_EQ(run.err,
              "navtool: " + args.back() + ": files in this folder are in use by another run\n");
    EXPECT_EQ(snapshot(folder.path), before);
  }
  // Standard output is no file in the folder: nothing to lock.
  EXPECT_EQ(navtool(folder.path, {"load", "u.csv", "-"}).status, 0);
  // Closing the last descriptor of the open folder releases the lock; no separate unlock is
  // needed.
  close(fd);
  EXPECT_EQ(navtool(folder.path, {"load", "u.csv", "OUT.DAT"}).status, 0);
}

// The refusal must come before the first byte of output: the input would otherwise grow by it,
// which the snapshot would show as changed bytes.
TEST(NavtoolOutputs, StandardOutputAppendedToAnInputIsRefused) {
  const struct {
    std::vector<std::string> args;
    std::string appended;  // the input standard output is appended to
    std::string input;     // standard input's bytes
  } rows[] = {
      {{"dump", "M.DAT"}, "M.DAT", ""},
      {{"stats", "M.DAT"}, "M.DAT", ""},
      {{"check", "M.DAT"}, "M.DAT", ""},
      {{"diff", "M.DAT", "M.DAT"}, "M.DAT", ""},
      {{"index", "M.DAT"}, "M.DAT", ""},
      {{"map", "M.DAT", "-o", "-"}, "M.DAT", ""},
      {{"map", "M.DAT", "--outline", "o.geojson", "-o", "-"}, "o.geojson", ""},
      {{"load", "u.csv", "-"}, "u.csv", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args[0] + " >> " + row.appended);
    ScratchFolder folder;
    place_inputs(folder.path);
    const Snapshot before = snapshot(folder.path);
    // The output goes onto the end of the named input, while the error text is still captured
    // apart from it.
    const ToolRun run =
        navtool(folder.path, row.args, row.input, {.append_to = row.appended, .plain_user = false});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "navtool: " + row.appended + ": input file is output file\n");
    EXPECT_EQ(snapshot(folder.path), before);
  }
}

// navtool started on a pipe that it reads until the test closes it: its
// output's work file exists meanwhile.
struct HeldTool {
  // The caller must wait for this process, both to learn how it ended and to know that its cleanup
  // is over.
  pid_t pid = -1;
  // The caller closes it. While it is open the tool gets no end of input and cannot finish the
  // load.
  int input = -1;  // the pipe's writing end
};

// Returns while the tool is still running, which a helper that hands back a finished run cannot
// do. The caller must already ignore SIGPIPE, or a tool that ends early would take the test down
// at the write below.
HeldTool start_load(const std::string& folder, const std::string& first_bytes) {
  int in[2];
  if (pipe(in) != 0) std::abort();
  HeldTool held;
  held.pid = fork();
  if (held.pid == 0) {
    dup2(in[0], STDIN_FILENO);
    // Both outputs are thrown away; the signal test judges the tool by its wait status and the
    // files it leaves.
    const int none = open("/dev/null", O_WRONLY);
    dup2(none, STDOUT_FILENO);
    dup2(none, STDERR_FILENO);
    close(in[0]);
    // The child must drop its copy of the writing end, or the tool would keep its own input open
    // and never see it end.
    close(in[1]);
    // The test ignores SIGPIPE, and an ignored signal stays ignored across exec. Without this
    // reset the SIGPIPE row would not start from the default action.
    std::signal(SIGPIPE, SIG_DFL);
    const struct rlimit no_core = {0, 0};  // a signal that dumps core leaves none in the folder
    setrlimit(RLIMIT_CORE, &no_core);
    // _exit, as the forked copy must not run the test program's exit handlers or flush its buffers
    // a second time.
    if (chdir(folder.c_str()) != 0) _exit(126);
    // Input from - keeps the tool reading the pipe. The cast gives the variadic call a null
    // pointer of the right type to end its list.
    execl(navtool_path().c_str(), "navtool", "load", "-", "OUT.DAT", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  held.input = in[1];
  // The bytes are few enough for the pipe's buffer, so this does not wait for the tool to read
  // them.
  if (write(held.input, first_bytes.data(), first_bytes.size()) < 0) std::abort();
  return held;
}

// True once folder/name exists, waiting at most ten seconds.
bool appears(const std::string& folder, const std::string& name) {
  // The steady clock, so that a change of the system time neither cuts the wait short nor draws it
  // out.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!file_exists(folder, name)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Each signal arrives while the work file exists and the input is still open, the moment when a
// run has something to clean up. SIGKILL is not among the rows, since no process can catch it and
// clean up.
TEST(NavtoolOutputs, EveryFatalSignalLeavesTheEarlierFileAndNoWorkFile) {
  std::signal(SIGPIPE, SIG_IGN);  // the test writes to a pipe whose reader ends
  const struct {
    int sig;
    bool fault;  // a fault's signal: the test build's sanitizer may report it
  } rows[] = {
      {SIGHUP, false},  {SIGINT, false},    {SIGQUIT, false},  {SIGILL, true},   {SIGTRAP, true},
      {SIGABRT, false}, {SIGBUS, true},     {SIGFPE, true},    {SIGUSR1, false}, {SIGSEGV, true},
      {SIGUSR2, false}, {SIGPIPE, false},   {SIGALRM, false},  {SIGTERM, false}, {SIGSTKFLT, false},
      {SIGXCPU, false}, {SIGVTALRM, false}, {SIGPROF, false},  {SIGIO, false},   {SIGPWR, false},
      {SIGSYS, true},   {SIGRTMIN, false},  {SIGRTMAX, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(strsignal(row.sig));
    ScratchFolder folder;
    write_file(folder.path, "OUT.DAT", "earlier");
    HeldTool held = start_load(folder.path, kCsv);
    // Without this wait the signal could arrive before there is a work file, and the row would
    // prove nothing.
    ASSERT_TRUE(appears(folder.path, "OUT.DAT.part"));
    kill(held.pid, row.sig);
    int status = 0;
    waitpid(held.pid, &status, 0);
    // Closed only after the wait. Closed earlier, it would end the input, and the load could
    // finish and replace OUT.DAT before the signal took effect.
    close(held.input);
    // A sanitizer may turn a fault into an ordinary exit with a failure code, so those rows rule
    // out success alone. The others must die of the very signal sent, so that a calling shell sees
    // it.
    if (row.fault)
      EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    else
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.sig) << status;
    // The exact list also rules out a core file, not just OUT.DAT.part.
    EXPECT_EQ(list_files(folder.path), std::vector<std::string>{"OUT.DAT"});
    EXPECT_EQ(read_file(folder.path, "OUT.DAT"), "earlier");
  }
}

TEST(NavtoolOutputs, AWritePastTheFileSizeLimitFailsAndLeavesNoWorkFile) {
  ScratchFolder folder;
  std::string csv = kCsv;
  // Adds 100 rows with the identifiers K0 to K99 to the one already there, 101 in all.
  for (int i = 0; i < 100; ++i) csv += "K" + std::to_string(i) + ",A,0,X,1,2,0,E,0\n";
  write_file(folder.path, "u.csv", csv);
  write_file(folder.path, "OUT.DAT", "earlier");
  // A limit of a few blocks; the 21 blocks are 5 KiB.
  const std::string command = "cd '" + folder.path + "' && ulimit -f 2 && '" + navtool_path() +
                              "' load u.csv OUT.DAT 2>err";
  // The limit is set in the shell that system() starts, so it binds that shell and the tool but
  // not the test process. The result is a wait status, to be taken apart with the W macros.
  const int raw = std::system(command.c_str());
  // A write past the limit raises SIGXFSZ, which kills a process by default. An exit with 2 shows
  // that the tool outlived it and saw the write fail.
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << raw;
  EXPECT_EQ(read_file(folder.path, "err"), "navtool: OUT.DAT: cannot write: File too large\n");
  EXPECT_EQ(read_file(folder.path, "OUT.DAT"), "earlier");
  // The err file is the shell's redirection, not the tool's. Capitals sort before small letters,
  // hence the order.
  EXPECT_EQ(list_files(folder.path), (std::vector<std::string>{"OUT.DAT", "err", "u.csv"}));
}

// A sync that fails, injected into navtool's fsync calls by strace, is a
// failed write: the outputs not yet renamed keep their earlier files. Only
// the folder's sync comes after the renames, and the new files stay.
TEST(NavtoolOutputs, AFailedSyncIsAFailedWriteAndTheEarlierFilesStay) {
  // Tracing may be absent or forbidden, as in some containers; the test is then reported as
  // skipped, not as passed.
  if (!tracer_usable()) GTEST_SKIP() << "strace cannot trace here";
  const std::vector<std::string> load = {"load", "u.csv", "OUT.DAT"};
  const std::vector<std::string> import = {"import",  "navdat",   "nav.dat", "-o",
                                           "OUT.DAT", "--report", "R.csv"};
  const struct {
    const char* title;
    std::vector<std::string> args;
    // For a load, call 1 is the data file's and call 2 the folder's. For the import, call 2 is the
    // report's, and OUT.DAT must still be the earlier file although its own sync succeeded.
    int sync;           // the fsync call that fails, from 1
    const char* error;  // as strace names it
    std::string message;
    bool replaced;  // OUT.DAT is the new file
  } rows[] = {
      {"the data file's", load, 1, "EIO", "OUT.DAT: cannot write: Input/output error", false},
      {"a full disk", load, 1, "ENOSPC", "OUT.DAT: cannot write: No space left on device", false},
      {"the second output's", import, 2, "EIO", "R.csv: cannot write: Input/output error", false},
      {"the folder's, after the rename", load, 2, "EIO",
       "OUT.DAT: cannot write: Input/output error", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    ScratchFolder folder;
    place_inputs(folder.path);
    write_file(folder.path, "nav.dat", one_vor_navdat());
    write_file(folder.path, "OUT.DAT", "earlier");
    write_file(folder.path, "R.csv", "earlier report");
    Snapshot expected = snapshot(folder.path);
    // The trace goes to /dev/null because strace would otherwise write it to standard error, which
    // is compared exactly. For the last row the injection reads fsync:error=EIO:when=2, so the
    // first call goes through and the second fails.
    const ToolRun run = navtool_under(
        "strace -o /dev/null -e trace=fsync -e inject=fsync:error=" + std::string(row.error) +
            ":when=" + std::to_string(row.sync),
        folder.path, row.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "navtool: " + row.message + "\n");
    Snapshot after = snapshot(folder.path);
    // The new file is checked by its size and then taken out of both snapshots, so that the
    // comparison below still covers the rest of the folder.
    if (row.replaced) {
      EXPECT_EQ(after.at("OUT.DAT").bytes.size(), 255u);
      after.erase("OUT.DAT");
      expected.erase("OUT.DAT");
    }
    // No work file was there before the run, so one left behind by the failed write shows up here
    // as an extra entry.
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
}  // namespace test_support
