// The program on a real terminal (a pseudo-terminal): colour and a cleared
// screen at start only where the terminal can take them, the line editor's
// Esc, Ctrl-C while the editor waits, and the terminal's settings as found
// after every way out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/run_tool.h"

namespace {

constexpr char kTitle[] = "      Orvane Maintenance ";
const std::string kPrompt(test_support::kSelectionPrompt);
constexpr char kClearHome[] = "\x1b[2J\x1b[H";

// A generous limit that only keeps a broken program from hanging the test.
constexpr auto kPatience = std::chrono::seconds(30);

// The program running on a pseudo-terminal. The test keeps the terminal's
// own side open too, so its settings can be read before and after the run.
struct PtyRun {
  int master = -1;
  int slave = -1;
  pid_t pid = -1;
  std::string screen;     // every byte the program sent to the terminal
  int status = -1;        // exit status once it ended; 1000 + signal if killed
  struct termios before;  // the terminal's settings before the program started
};

bool same_settings(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Starts the program (or the command line given, navtool's say) on a new
// pseudo-terminal of rows rows (the default size when 0); with output_file
// its standard output goes to that file of the folder instead.
void start(PtyRun& run, const std::string& folder, const std::vector<std::string>& env_settings,
           unsigned short rows = 0, const char* output_file = nullptr,
           const std::vector<std::string>& command = {}) {
  struct winsize window = {rows, 80, 0, 0};
  ASSERT_EQ(openpty(&run.master, &run.slave, nullptr, nullptr, rows > 0 ? &window : nullptr), 0);
  ASSERT_EQ(tcgetattr(run.slave, &run.before), 0);
  run.pid = fork();
  ASSERT_GE(run.pid, 0);
  if (run.pid == 0) {
    close(run.master);
    if (login_tty(dup(run.slave)) != 0 || chdir(folder.c_str()) != 0) _exit(97);
    if (output_file != nullptr) {
      int file = open(output_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (file < 0 || dup2(file, STDOUT_FILENO) < 0) _exit(96);
    }
    unsetenv("NO_COLOR");
    for (const char* name : {"ORVANE_PRINTER", "ORVANE_FAULT_AT", "ORVANE_FREE_UNITS"})
      unsetenv(name);
    for (const std::string& setting : env_settings) putenv(const_cast<char*>(setting.c_str()));
    if (command.empty()) execl(ORVANE_BINARY, ORVANE_BINARY, static_cast<char*>(nullptr));
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(98);
  }
}

// Reads what the program writes until the screen holds text at or after
// from (or the program ends, or patience runs out); true when it appeared.
bool read_until(PtyRun& run, const std::string& text, std::size_t from = 0) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (run.screen.find(text, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    struct pollfd p = {run.master, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) {
      int status;
      if (run.status < 0 && waitpid(run.pid, &status, WNOHANG) == run.pid) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      }
      if (run.status >= 0) return run.screen.find(text, from) != std::string::npos;
      continue;
    }
    char buffer[4096];
    ssize_t got = read(run.master, buffer, sizeof buffer);
    if (got > 0) run.screen.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

void type(PtyRun& run, const std::string& keys) {
  ASSERT_EQ(write(run.master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

// Waits for the end of the program, gathering what it still writes, and
// gives back whether the terminal's settings are as before.
bool finish(PtyRun& run) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (run.status < 0 && std::chrono::steady_clock::now() < deadline) {
    read_until(run, std::string(1, '\0'));  // never written: reads until the end
  }
  if (run.status < 0) {
    kill(run.pid, SIGKILL);
    waitpid(run.pid, nullptr, 0);
  }
  struct pollfd p = {run.master, POLLIN, 0};
  char buffer[4096];
  ssize_t got;
  while (poll(&p, 1, 0) > 0 && (got = read(run.master, buffer, sizeof buffer)) > 0) {
    run.screen.append(buffer, static_cast<std::size_t>(got));
  }
  struct termios after;
  bool restored = tcgetattr(run.slave, &after) == 0 && same_settings(run.before, after);
  close(run.master);
  close(run.slave);
  return restored;
}

TEST(OnATerminal, StartSequencesByTerminalType) {
  const struct {
    const char* name;
    std::vector<std::string> env;
    const char* colour;  // the colour set before the clear; null: none
    bool clears;
  } cases[] = {
      {"colour terminal", {"TERM=xterm"}, "\x1b[0;1;33;40m", true},
      {"monochrome terminal", {"TERM=vt100-mono"}, "\x1b[0;1;37;40m", true},
      {"colour turned off", {"TERM=xterm", "NO_COLOR=1"}, nullptr, true},
      {"dumb terminal", {"TERM=dumb"}, nullptr, false},
      {"no terminal type", {"TERM="}, nullptr, false},
  };
  for (const auto& c : cases) {
    test_support::ScratchFolder folder;
    PtyRun run;
    start(run, folder.path, c.env);
    EXPECT_TRUE(read_until(run, kPrompt)) << c.name << ": " << test_support::escaped(run.screen);
    std::string opening = run.screen.substr(0, run.screen.find(kTitle));
    type(run, "q\r");
    EXPECT_TRUE(finish(run)) << c.name << ": terminal settings changed";
    EXPECT_EQ(run.status, 0) << c.name;

    std::string expected_opening =
        std::string(c.colour ? c.colour : "") + (c.clears ? kClearHome : "");
    EXPECT_EQ(opening, expected_opening) << c.name << ": " << test_support::escaped(opening);
    std::string after_start = run.screen.substr(opening.size());
    if (c.colour) {
      EXPECT_TRUE(after_start.ends_with("\x1b[0m"))
          << c.name << ": " << test_support::escaped(after_start);
      after_start.resize(after_start.size() - 4);
    }
    EXPECT_EQ(after_start.find('\x1b'), std::string::npos)
        << c.name << ": " << test_support::escaped(after_start);
  }
}

// The line editor at the menu prompt, a row per key: each step types keys
// and waits for what they show after the prompt.
TEST(OnATerminal, TheLineEditorsKeys) {
  struct Step {
    std::string keys;
    std::string shown;  // the screen from the prompt on holds this
  };
  const struct {
    const char* title;
    std::vector<Step> steps;
    int status;
    std::string unseen;              // never on the screen after the prompt; empty: no check
    std::vector<std::string> tails;  // the whole screen after the prompt, one of these; empty: any
  } rows[] = {
      // Were "xyz" still there, the answer would be X and the menu would ask again.
      {"Esc clears the typed line",
       {{"xyz", "xyz"}, {"\x1b", "xyz\b \b\b \b\b \b"}, {"q\r", ""}},
       0,
       kTitle,
       {}},
      // The 127th character is refused with the bell and never echoed.
      {"Backspace, and the line limit",
       {{"x\x7f", "x\b \b"},
        {std::string(127, 'z'), std::string(126, 'z') + "\a"},
        {"\x1b"
         "q\r",
         ""}},
       0,
       std::string(127, 'z'),
       {}},
      // The terminal turns the program's CR LF into CR CR LF on the way out.
      {"Ctrl-C while the editor waits ends with 255",
       {{"ab", "ab"}, {"\x03", ""}},
       255,
       "",
       {"ab^C\r\n\x1b[0m", "ab^C\r\r\n\x1b[0m"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    test_support::ScratchFolder folder;
    PtyRun run;
    start(run, folder.path, {"TERM=xterm"});
    ASSERT_TRUE(read_until(run, kPrompt)) << test_support::escaped(run.screen);
    const std::size_t typed_at = run.screen.find(kPrompt) + kPrompt.size();
    for (const Step& step : row.steps) {
      type(run, step.keys);
      ASSERT_TRUE(read_until(run, step.shown, typed_at)) << test_support::escaped(run.screen);
    }
    EXPECT_TRUE(finish(run)) << "terminal settings changed";
    EXPECT_EQ(run.status, row.status) << test_support::escaped(run.screen);
    const std::string after = run.screen.substr(typed_at);
    if (!row.unseen.empty()) {
      EXPECT_EQ(after.find(row.unseen), std::string::npos) << test_support::escaped(after);
    }
    if (!row.tails.empty()) {
      EXPECT_NE(std::find(row.tails.begin(), row.tails.end(), after), row.tails.end())
          << test_support::escaped(after);
    }
  }
}

// Each typed name opens MASTER.DAT (no records) only when Backspace and Esc
// removed whole characters, and the echo shows one rub-out per column: a
// UTF-8 character is one, a Tab shows as "^I" and is two. A Tab left in the
// name is its byte: "MASTER<Tab>.DAT" (one record) opens.
TEST(OnATerminal, BackspaceAndEscRemoveWhatTheEchoShows) {
  const std::string rub = "\b \b";
  const std::string z122(122, 'z');
  std::string rub_z122;
  for (int i = 0; i < 122; ++i) rub_z122 += rub;
  const std::string none_read = "0 records read.";
  const struct {
    const char* name;
    std::string keys;
    std::string echo;
    std::string count;  // the count line of the file opened
  } cases[] = {
      {"a two-byte character", "MASTER\xc3\xa9\x7f.DAT", "MASTER\xc3\xa9" + rub + ".DAT",
       none_read},
      {"a three-byte character", "MASTER\xe2\x82\xac\x08.DAT", "MASTER\xe2\x82\xac" + rub + ".DAT",
       none_read},
      {"Esc over three characters", "x\xe2\x82\xac\xc3\xa9\x1bMASTER.DAT",
       "x\xe2\x82\xac\xc3\xa9" + rub + rub + rub + "MASTER.DAT", none_read},
      // 122 + 3 bytes fill 125 of the 126: the two bytes of the last do not fit.
      {"a character that does not fit whole is refused",
       z122 + "\xe2\x82\xac\xc3\xa9\x7f\x1bMASTER.DAT",
       z122 + "\xe2\x82\xac\a" + rub + rub_z122 + "MASTER.DAT", none_read},
      {"Tab then Backspace", "MASTER\t\x7f.DAT", "MASTER^I" + rub + rub + ".DAT", none_read},
      {"Tab then Esc", "ABC\t\x1bMASTER.DAT", "ABC^I" + rub + rub + rub + rub + rub + "MASTER.DAT",
       none_read},
      {"a Tab stays in the name", "MASTER\t.DAT", "MASTER^I.DAT", "1 records read."},
  };
  test_support::ScratchFolder folder;
  test_support::write_file(folder.path, "MASTER.DAT", "");
  test_support::write_file(folder.path, "MASTER\t.DAT",
                           test_support::data_file({test_support::make_record({})}));
  PtyRun run;
  start(run, folder.path, {"TERM=xterm"});
  std::size_t from = 0;  // the menu of the next case comes after this
  for (const auto& c : cases) {
    ASSERT_TRUE(read_until(run, kPrompt, from))
        << c.name << ": " << test_support::escaped(run.screen);
    type(run, "i\r");
    ASSERT_TRUE(read_until(run, std::string(test_support::kMasterPrompt), from)) << c.name;
    const std::size_t echo_at = run.screen.find(std::string(test_support::kMasterPrompt), from) +
                                test_support::kMasterPrompt.size();
    type(run, c.keys + "\r");
    EXPECT_TRUE(read_until(run, std::string(test_support::kListingPrompt), echo_at))
        << c.name << ": " << test_support::escaped(run.screen.substr(echo_at));
    EXPECT_EQ(run.screen.substr(echo_at, c.echo.size()), c.echo)
        << c.name << ": " << test_support::escaped(run.screen.substr(echo_at));
    type(run, "n\r");
    ASSERT_TRUE(read_until(run, c.count, echo_at))
        << c.name << ": " << test_support::escaped(run.screen.substr(echo_at));
    from = run.screen.find(c.count, echo_at);
  }
  type(run, "q\r");
  EXPECT_TRUE(finish(run)) << "terminal settings changed";
  EXPECT_EQ(run.status, 0) << test_support::escaped(run.screen);
}

// Ctrl-Z, then fg: the shell gives the program back a terminal in the
// shell's own settings (whole lines, the kernel's echo); the program sets
// the line editor's again, so keys still act one by one.
TEST(OnATerminal, ContinuedAfterAStopTheEditorsSettingsComeBack) {
  test_support::ScratchFolder folder;
  PtyRun run;
  start(run, folder.path, {"TERM=xterm"});
  ASSERT_TRUE(read_until(run, kPrompt)) << test_support::escaped(run.screen);
  struct termios editing;
  ASSERT_EQ(tcgetattr(run.slave, &editing), 0);
  ASSERT_FALSE(same_settings(editing, run.before));
  // SIGSTOP: the program leads its own session, where a SIGTSTP is dropped.
  kill(run.pid, SIGSTOP);
  int status = 0;
  ASSERT_EQ(waitpid(run.pid, &status, WUNTRACED), run.pid);
  ASSERT_TRUE(WIFSTOPPED(status));
  ASSERT_EQ(tcsetattr(run.slave, TCSANOW, &run.before), 0);  // as the shell does
  kill(run.pid, SIGCONT);
  bool editor_settings = false;
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!editor_settings && std::chrono::steady_clock::now() < deadline) {
    struct termios now;
    editor_settings = tcgetattr(run.slave, &now) == 0 && same_settings(now, editing);
    if (!editor_settings) usleep(10000);
  }
  EXPECT_TRUE(editor_settings) << "the line editor's settings were not set again";
  type(run, "Q\r");
  EXPECT_TRUE(finish(run)) << "terminal settings changed";
  EXPECT_EQ(run.status, 0) << test_support::escaped(run.screen);
}

// --- The pager of a screen listing ----------------------------------------

const std::string kListing(test_support::kListingPrompt);
const std::string kMoreShown = "\x1b[7m-- More -- (Space: page, Enter: line, Q: no more)\x1b[27m";
const std::string kErase = "\r\x1b[K";
// The printer's header words over the screen's columns: Ident, T and Name
// stand at the first character of their fields (a name of 20 characters),
// and the line end as the terminal passes it on (CR LF as CR CR LF).
const std::string kScreenHeader =
    "Status Ident T       Name                  Elev  Freq    Lat      Lon    Var\r\r\n";

// Thirty records R01 to R30, listed in this order by the I command.
std::vector<NavaidRecord> pager_records() {
  std::vector<NavaidRecord> records;
  for (int i = 1; i <= 30; ++i) {
    const std::string ident = std::string(i < 10 ? "R0" : "R") + std::to_string(i);
    records.push_back(test_support::make_record({.ident = ident, .types = "V", .name = "PAGER"}));
  }
  return records;
}

// The idents of the listing lines in screen text, in order.
std::vector<std::string> listed_idents(const std::string& text) {
  std::vector<std::string> idents;
  const std::string line_start = "       R";  // the blank status, a space, the ident
  for (std::size_t at = text.find(line_start); at != std::string::npos;
       at = text.find(line_start, at + 1)) {
    idents.push_back(text.substr(at + 7, 3));
  }
  return idents;
}

std::vector<std::string> idents_from(int first, int last) {
  std::vector<std::string> idents;
  for (int i = first; i <= last; ++i)
    idents.push_back(std::string(i < 10 ? "R0" : "R") + std::to_string(i));
  return idents;
}

// Starts the I command on NAV with the listing target answer and gives back
// where the listing prompt stands on the screen.
std::size_t list_nav(PtyRun& run, const std::string& target) {
  EXPECT_TRUE(read_until(run, kPrompt)) << test_support::escaped(run.screen);
  type(run, "i\r");
  EXPECT_TRUE(read_until(run, std::string(test_support::kMasterPrompt)))
      << test_support::escaped(run.screen);
  type(run, "NAV\r");
  EXPECT_TRUE(read_until(run, kListing)) << test_support::escaped(run.screen);
  type(run, target + "\r");
  return run.screen.find(kListing);
}

// Waits for the next pause after from; gives back where its prompt stands
// (npos when none came).
std::size_t next_pause(PtyRun& run, std::size_t from) {
  if (!read_until(run, kMoreShown, from)) return std::string::npos;
  return run.screen.find(kMoreShown, from);
}

TEST(ScreenPager, PausesEachScreenfulAndFollowsTheWindow) {
  test_support::ScratchFolder folder;
  test_support::write_file(folder.path, "NAV", test_support::data_file(pager_records()));
  PtyRun run;
  start(run, folder.path, {"TERM=xterm"}, 10);
  const std::size_t listing = list_nav(run, "s");

  // Ten rows: nine lines, the header and eight records, then the prompt on
  // the last row.
  const std::size_t first = next_pause(run, listing);
  ASSERT_NE(first, std::string::npos) << test_support::escaped(run.screen.substr(listing));
  const std::string first_screen = run.screen.substr(listing, first - listing);
  EXPECT_TRUE(first_screen.starts_with(kListing + "s\r\r\n" + kScreenHeader + "       R01"))
      << test_support::escaped(first_screen);
  EXPECT_EQ(listed_idents(first_screen), idents_from(1, 8));

  const struct {
    const char* what;
    std::string key;
    unsigned short resize_to;  // 0: the window stays
    bool header;               // the lines begin with the header
    int first, last;           // the records shown before the next pause
  } steps[] = {
      {"Space: the next screenful", " ", 0, true, 9, 16},
      {"Enter: one more line", "\r", 0, false, 17, 17},
      {"the window shrunk to five rows: four lines", " ", 5, true, 18, 20},
      {"grown to eight rows: seven lines", " ", 8, true, 21, 26},
      {"the last four records, and no pause after them", " ", 0, true, 27, 30},
  };
  std::size_t pause_at = first;
  for (const auto& step : steps) {
    if (step.resize_to > 0) {
      struct winsize window = {step.resize_to, 80, 0, 0};
      ASSERT_EQ(ioctl(run.master, TIOCSWINSZ, &window), 0);
    }
    type(run, step.key);
    const std::size_t after = pause_at + kMoreShown.size();
    if (step.last == 30) {  // the listing ends with the screenful: no pause
      ASSERT_TRUE(read_until(run, "30 records read.", after)) << step.what;
      const std::string rest = run.screen.substr(after);
      EXPECT_TRUE(rest.starts_with(kErase + kScreenHeader))
          << step.what << ": " << test_support::escaped(rest);
      EXPECT_EQ(listed_idents(rest), idents_from(step.first, step.last)) << step.what;
      EXPECT_EQ(rest.find("-- More --"), std::string::npos) << step.what;
      break;
    }
    const std::size_t next = next_pause(run, after);
    ASSERT_NE(next, std::string::npos)
        << step.what << ": " << test_support::escaped(run.screen.substr(after));
    const std::string shown = run.screen.substr(after, next - after);
    EXPECT_TRUE(shown.starts_with(kErase + (step.header ? kScreenHeader : "       R")))
        << step.what << ": " << test_support::escaped(shown);
    EXPECT_EQ(shown.find(kScreenHeader, 1), step.header ? kErase.size() : std::string::npos)
        << step.what;
    EXPECT_EQ(listed_idents(shown), idents_from(step.first, step.last)) << step.what;
    pause_at = next;
  }
  ASSERT_TRUE(read_until(run, kPrompt, pause_at))
      << test_support::escaped(run.screen.substr(pause_at));
  type(run, "q\r");
  EXPECT_TRUE(finish(run)) << "terminal settings changed";
  EXPECT_EQ(run.status, 0) << test_support::escaped(run.screen);
}

// Q, Esc and Ctrl-D show no more of the listing, but the command runs to its
// end: its count line shows and its index holds every record. Ctrl-C ends
// the program as anywhere else.
TEST(ScreenPager, KeysThatStopTheListing) {
  const std::vector<NavaidRecord> records = pager_records();
  const struct {
    const char* name;
    const char* key;
    int status;
  } cases[] = {
      {"q", "q", 0},         {"Q", "Q", 0},           {"Esc", "\x1b", 0},
      {"Ctrl-D", "\x04", 0}, {"Ctrl-C", "\x03", 255},
  };
  for (const auto& c : cases) {
    test_support::ScratchFolder folder;
    test_support::write_file(folder.path, "NAV", test_support::data_file(records));
    PtyRun run;
    start(run, folder.path, {"TERM=xterm"}, 10);
    const std::size_t pause_at = next_pause(run, list_nav(run, "s"));
    ASSERT_NE(pause_at, std::string::npos) << c.name << ": " << test_support::escaped(run.screen);
    type(run, c.key);
    const std::size_t after = pause_at + kMoreShown.size();
    if (c.status == 0) {
      ASSERT_TRUE(read_until(run, "30 records read.\r", after))
          << c.name << ": " << test_support::escaped(run.screen.substr(after));
      ASSERT_TRUE(read_until(run, kPrompt, after)) << c.name;
      const std::string rest = run.screen.substr(after);
      EXPECT_TRUE(rest.starts_with(kErase + "30 records read."))
          << c.name << ": " << test_support::escaped(rest);
      EXPECT_TRUE(listed_idents(rest).empty()) << c.name << ": " << test_support::escaped(rest);
      type(run, "q\r");
    }
    EXPECT_TRUE(finish(run)) << c.name << ": terminal settings changed";
    EXPECT_EQ(run.status, c.status)
        << c.name << ": " << test_support::escaped(run.screen.substr(after));
    if (c.status == 0) {
      EXPECT_EQ(test_support::read_file(folder.path, "AIRINDEX.NEW"),
                test_support::index_file(records))
          << c.name;
    } else {
      EXPECT_TRUE(run.screen.substr(after).starts_with("^C\r"))
          << c.name << ": " << test_support::escaped(run.screen.substr(after));
    }
  }
}

// A terminal without control sequences gets the prompt as plain text,
// erased with spaces.
TEST(ScreenPager, OnADumbTerminalThePromptIsPlain) {
  test_support::ScratchFolder folder;
  test_support::write_file(folder.path, "NAV", test_support::data_file(pager_records()));
  PtyRun run;
  start(run, folder.path, {"TERM=dumb"}, 10);
  const std::string plain = "-- More -- (Space: page, Enter: line, Q: no more)";
  const std::size_t listing = list_nav(run, "s");
  ASSERT_TRUE(read_until(run, plain, listing)) << test_support::escaped(run.screen.substr(listing));
  const std::size_t pause_at = run.screen.find(plain, listing);
  EXPECT_EQ(listed_idents(run.screen.substr(listing, pause_at - listing)), idents_from(1, 8));
  type(run, "q");
  ASSERT_TRUE(read_until(run, kPrompt, pause_at))
      << test_support::escaped(run.screen.substr(pause_at));
  EXPECT_TRUE(run.screen.substr(pause_at + plain.size())
                  .starts_with("\r" + std::string(plain.size(), ' ') + "\r30 records read."))
      << test_support::escaped(run.screen.substr(pause_at));
  type(run, "q\r");
  EXPECT_TRUE(finish(run)) << "terminal settings changed";
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.screen.find('\x1b'), std::string::npos) << test_support::escaped(run.screen);
}

// Only a screen listing on a terminal pauses and has a header: not with
// standard output on a file, not on the printer, not for no listing.
TEST(ScreenPager, NothingPausesOffTheScreen) {
  const std::vector<NavaidRecord> records = pager_records();
  const struct {
    const char* name;
    const char* target;
    const char* output_file;
  } cases[] = {
      {"standard output a file", "s", "OUT.TXT"},
      {"the printer", "p", nullptr},
      {"no listing", "n", nullptr},
  };
  for (const auto& c : cases) {
    test_support::ScratchFolder folder;
    test_support::write_file(folder.path, "NAV", test_support::data_file(records));
    PtyRun run;
    start(run, folder.path, {"TERM=xterm"}, 10, c.output_file);
    type(run, std::string("i\rNAV\r") + c.target + "\rq\r");
    EXPECT_TRUE(finish(run)) << c.name << ": terminal settings changed";
    EXPECT_EQ(run.status, 0) << c.name << ": " << test_support::escaped(run.screen);
    const std::string shown =
        c.output_file ? test_support::read_file(folder.path, c.output_file) : run.screen;
    EXPECT_NE(shown.find("30 records read.\r"), std::string::npos)
        << c.name << ": " << test_support::escaped(shown);
    EXPECT_EQ(shown.find("-- More --"), std::string::npos) << c.name;
    EXPECT_EQ(shown.find("Status Ident"), std::string::npos) << c.name;
    EXPECT_EQ(listed_idents(shown), c.output_file ? idents_from(1, 30) : std::vector<std::string>{})
        << c.name;
  }
}

// A print command gets its whole job when the command ends: the printout
// is complete in the file while the menu waits, long before Q.
TEST(OnATerminal, APrintJobIsCompleteAtTheNextMenu) {
  const std::vector<NavaidRecord> records = pager_records();
  std::string printout = test_support::printer_page_header();
  for (const std::string& ident : idents_from(1, 30)) {
    printout += test_support::lines(
        {"       " + ident +
         "    V   PAGER                       0   0.0   0: 0.0   0: 0.0   0 E"});
  }
  test_support::ScratchFolder folder;
  test_support::write_file(folder.path, "NAV", test_support::data_file(records));
  PtyRun run;
  start(run, folder.path, {"TERM=xterm", "ORVANE_PRINTER=|cat >> LIST.TXT"});
  const std::size_t listing = list_nav(run, "p");
  ASSERT_TRUE(read_until(run, kPrompt, listing))
      << test_support::escaped(run.screen.substr(listing));
  EXPECT_EQ(test_support::escaped(test_support::read_file(folder.path, "LIST.TXT")),
            test_support::escaped(printout));
  type(run, "q\r");
  EXPECT_TRUE(finish(run)) << "terminal settings changed";
  EXPECT_EQ(run.status, 0) << test_support::escaped(run.screen);
}

// Record text reaches a terminal printable: every byte of an ident or name
// outside printable ASCII shows as "?", so a record cannot set the window
// title, clear the screen or make the terminal type an answer into the
// program. A pipe gets the bytes as stored. So with navtool's output, and
// its messages on standard error, which quote a list's fields and a
// record's ident and name.
TEST(OnATerminal, ControlBytesInRecordsShowAsQuestionMarks) {
  test_support::ScratchFolder folder;
  const std::string ident = "\x1b]0;X";
  const std::string name = "A\x1b[2J\x1b[6n\x07\x9b\xff,WA";
  const std::string master =
      test_support::data_file({test_support::make_record({.ident = ident, .name = name})});
  test_support::write_file(folder.path, "NAV", master);
  PtyRun run;
  start(run, folder.path, {"TERM=dumb"});
  ASSERT_TRUE(read_until(run, kPrompt)) << test_support::escaped(run.screen);
  type(run, "i\rNAV\rs\r");
  ASSERT_TRUE(read_until(run, "1 records read.")) << test_support::escaped(run.screen);
  type(run, "q\r");
  EXPECT_TRUE(finish(run)) << "terminal settings changed";
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.screen.find("?]0;X"), std::string::npos) << test_support::escaped(run.screen);
  EXPECT_NE(run.screen.find("A?[2J?[6n???,WA"), std::string::npos)
      << test_support::escaped(run.screen);
  EXPECT_EQ(run.screen.find_first_of("\x1b\x07\x9b\xff"), std::string::npos)
      << test_support::escaped(run.screen);

  const test_support::RunResult piped = test_support::run_program(folder.path, "i\nNAV\ns\nq\n");
  EXPECT_NE(piped.console.find(ident), std::string::npos) << test_support::describe(piped);
  EXPECT_NE(piped.console.find(name), std::string::npos) << test_support::describe(piped);

  // Twice, so that stats lists the key as repeated.
  const NavaidRecord rec = test_support::make_record({.ident = ident, .name = name});
  test_support::write_file(folder.path, "TWICE", test_support::data_file({rec, rec}));
  test_support::write_file(folder.path, "NDX", test_support::index_file({rec}));
  // A list row whose code is a terminal's commands, and a record that U
  // passes over (its ident begins with a space, the rest cut to five),
  // which delta reports.
  test_support::write_file(folder.path, "nav.dat",
                           "I\n810 Version\n\x1b]0;PWNED\x07\x1b[2J 47.4 -122.3 0 11680 130 0 SEA "
                           "SEATTLE VOR\n99\n");
  test_support::write_file(folder.path, "EMPTY", "");
  test_support::write_file(
      folder.path, "SPACED",
      test_support::data_file({test_support::make_record({.ident = " " + ident, .name = name})}));
  const struct {
    std::vector<std::string> args;
    int status;
    std::string shown;  // how the record's text shows on the terminal
    std::string raw;    // as a pipe gets it, on standard output or error
  } tool_rows[] = {
      {{"dump", "TWICE"}, 0, "A?[2J?[6n???,WA", name},
      {{"stats", "TWICE"}, 0, "\"?]0;XV\" 2 times", "\"" + ident + "V\" 2 times"},
      {{"index", "NDX"}, 0, "?]0;X", ident},
      {{"import", "navdat", "nav.dat", "-o", "OUT.DAT"},
       2,
       "row code '?]0;PWNED??[2J' is not a number",
       "row code '\x1b]0;PWNED\x07\x1b[2J' is not a number"},
      {{"delta", "EMPTY", "SPACED", "-o", "UPD.DAT"},
       1,
       "\" ?]0;V\" (A?[2J?[6n???,WA)",
       "\" \x1b]0;V\" (" + name + ")"},
  };
  for (const auto& row : tool_rows) {
    SCOPED_TRACE(row.args[0]);
    std::vector<std::string> command = {test_support::navtool_path()};
    command.insert(command.end(), row.args.begin(), row.args.end());
    PtyRun tool;
    start(tool, folder.path, {"TERM=xterm"}, 0, nullptr, command);
    EXPECT_TRUE(finish(tool)) << "terminal settings changed";
    EXPECT_EQ(tool.status, row.status) << test_support::escaped(tool.screen);
    EXPECT_NE(tool.screen.find(row.shown), std::string::npos) << test_support::escaped(tool.screen);
    EXPECT_EQ(tool.screen.find_first_of("\x1b\x07\x9b\xff"), std::string::npos)
        << test_support::escaped(tool.screen);
    const test_support::ToolRun tool_piped = test_support::navtool(folder.path, row.args);
    EXPECT_NE((tool_piped.out + tool_piped.err).find(row.raw), std::string::npos)
        << test_support::escaped(tool_piped.out + tool_piped.err);
  }
}

// Without -f, find and dump write a table for people to a terminal and
// CSV to a pipe; -f csv gives a terminal CSV, -f table a pipe the table.
TEST(OnATerminal, NavtoolWritesATableThereAndCsvElsewhere) {
  test_support::ScratchFolder folder;
  test_support::write_file(folder.path, "F.DAT",
                           test_support::written_data_file(
                               {test_support::make_record({"SEA", "VT", 116.8, "SEATTLE,WA", 47,
                                                           26.1, -122, -18.6, 19, 'E', 354}),
                                test_support::make_record({"AA", "N", 365, "KENIE,ND", 47, 0.5, -96,
                                                           -48.9, 4, 'E', 0})}));
  const std::string csv = test_support::navtool(folder.path, {"dump", "F.DAT"}).out;
  const std::string table =
      test_support::navtool(folder.path, {"dump", "-f", "table", "F.DAT"}).out;
  ASSERT_EQ(csv.rfind("ident,type,freq,", 0), 0u) << csv;
  ASSERT_EQ(table.rfind("ident  type   freq  name", 0), 0u) << table;
  // The terminal ends each line with CR LF.
  const auto on_screen = [](std::string text) {
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
      text.insert(at, 1, '\r');
    return text;
  };
  const struct {
    std::vector<std::string> args;
    std::string shown;
  } rows[] = {
      {{"dump", "F.DAT"}, table},
      {{"find", "F.DAT"}, table},
      {{"find", "F.DAT", "-f", "csv"}, csv},
      {{"dump", "--format", "table", "F.DAT"}, table},
  };
  for (const auto& row : rows) {
    std::vector<std::string> command = {test_support::navtool_path()};
    command.insert(command.end(), row.args.begin(), row.args.end());
    SCOPED_TRACE(row.args[0] + " " + row.args.back());
    PtyRun tool;
    start(tool, folder.path, {"TERM=xterm"}, 0, nullptr, command);
    EXPECT_TRUE(finish(tool)) << "terminal settings changed";
    EXPECT_EQ(tool.status, 0) << test_support::escaped(tool.screen);
    EXPECT_EQ(tool.screen.substr(0, on_screen(row.shown).size()), on_screen(row.shown))
        << test_support::escaped(tool.screen);
  }
}

TEST(OnATerminal, TerminationSignalsRestoreTheTerminal) {
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(sig);
    test_support::ScratchFolder folder;
    PtyRun run;
    start(run, folder.path, {"TERM=xterm"});
    ASSERT_TRUE(read_until(run, kPrompt)) << test_support::escaped(run.screen);
    kill(run.pid, sig);
    EXPECT_TRUE(finish(run)) << "terminal settings changed";
    EXPECT_EQ(run.status, 128 + sig);
    EXPECT_TRUE(run.screen.ends_with("\x1b[0m")) << test_support::escaped(run.screen);
  }
}

}  // namespace
