// The console on pipes: how typed lines are cut and ended, that a pipe never
// gets a control sequence, and how failed output and Ctrl-Break end the run.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <string>

#include "platform/program_exit.h"
#include "tests/support/child_process.h"

namespace platform {
namespace {

using test_support::run_in_child;

// Echoes every line read as "<line>" CR LF, then "EOF" once the input ends
// and "EOF" again if a second read still says so.
void echo_lines() {
  console_start();
  char line[kConsoleLineMax];
  std::size_t length = 0;
  while (console_read_line(line, length)) {
    console_write("<");
    console_write(std::string_view(line, length));
    console_write(">");
    console_line_end();
  }
  console_write("EOF");
  if (!console_read_line(line, length)) console_write("EOF");
  console_line_end();
  program_exit(0);
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

struct LineCase {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(ConsoleInput, LinesFromAPipe) {
  const std::string x126 = repeat('x', 126);
  const LineCase cases[] = {
      {"lf", "ab\ncd\n", "<ab>\r\n<cd>\r\nEOFEOF\r\n"},
      {"cr lf", "ab\r\ncd\r\n", "<ab>\r\n<cd>\r\nEOFEOF\r\n"},
      {"cr inside a line stays", "a\rb\n", "<a\rb>\r\nEOFEOF\r\n"},
      {"empty lines", "\n\r\n", "<>\r\n<>\r\nEOFEOF\r\n"},
      {"last line without lf", "ab\nlast", "<ab>\r\n<last>\r\nEOFEOF\r\n"},
      {"no input", "", "EOFEOF\r\n"},
      {"126 characters", x126 + "\n", "<" + x126 + ">\r\nEOFEOF\r\n"},
      {"127th character discarded", x126 + "y\nnext\n", "<" + x126 + ">\r\n<next>\r\nEOFEOF\r\n"},
      {"cr beyond the limit", x126 + "\r\nz\n", "<" + x126 + ">\r\n<z>\r\nEOFEOF\r\n"},
      {"cr at the limit", repeat('x', 125) + "\r\n", "<" + repeat('x', 125) + ">\r\nEOFEOF\r\n"},
      {"a line longer than the input buffer", repeat('x', 10000) + "\nz\n",
       "<" + x126 + ">\r\n<z>\r\nEOFEOF\r\n"},
  };
  for (const LineCase& c : cases) {
    auto run = run_in_child(c.input, echo_lines);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.output, c.expected) << c.name;
  }
}

TEST(ConsoleInput, ManyLinesAcrossBufferBoundaries) {
  std::string input, expected;
  for (int i = 0; i < 3000; ++i) {
    std::string line = std::to_string(i * 7919);
    input += line + (i % 2 ? "\r\n" : "\n");
    expected += "<" + line + ">\r\n";
  }
  auto run = run_in_child(input, echo_lines);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, expected + "EOFEOF\r\n");
}

TEST(ConsoleOutput, CursorAtLineStart) {
  auto run = run_in_child("", [] {
    console_start();
    std::string seen;
    seen += console_at_line_start() ? 'y' : 'n';
    console_write("ab");
    seen += console_at_line_start() ? 'y' : 'n';
    console_line_end();
    seen += console_at_line_start() ? 'y' : 'n';
    console_write(seen);
    program_exit(0);
  });
  EXPECT_EQ(run.output, "ab\r\nyny");
}

TEST(ConsoleOutput, LongOutputArrivesWhole) {
  auto run = run_in_child("", [] {
    console_start();
    for (int i = 0; i < 20000; ++i) console_write("0123456789");
    program_exit(0);
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.size(), 200000u);
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
}

// Lines built in the console's buffer and lines written, mixed, after a
// short flushed prompt, so that many lines cross the ends of the pieces
// the output moves in: every byte arrives once and in order.
TEST(ConsoleOutput, LinesBuiltInPlaceArriveInOrder) {
  const auto line = [](int i) {
    return std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'a' + i % 26) + "\r\n";
  };
  auto run = run_in_child("", [&line] {
    console_start();
    console_write("Prompt: ");
    console_flush();
    for (int i = 0; i < 6000; ++i) {
      const std::string text = line(i);
      if (i % 3 == 0) {
        console_write(text);
        continue;
      }
      char* at = console_reserve(text.size() + 8);
      text.copy(at, text.size());
      at[text.size()] = 'x';  // past the line: room that is not taken
      console_commit(text.size());
    }
    console_write(console_at_line_start() ? "y" : "n");
    program_exit(0);
  });
  std::string expected = "Prompt: ";
  for (int i = 0; i < 6000; ++i) expected += line(i);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.output == expected + "y") << run.output.size() << " bytes";
}

// Points standard output somewhere else, then writes past the buffer.
void write_to(int fd) {
  dup2(fd, STDOUT_FILENO);
  console_start();
  for (int i = 0; i < 2000; ++i) console_write("0123456789");
  console_flush();
  _exit(0);
}

TEST(ConsoleOutput, DiskFullEndsWith101) {
  auto run = run_in_child("", [] { write_to(open("/dev/full", O_WRONLY)); });
  EXPECT_EQ(run.status, 101);
}

TEST(ConsoleOutput, ClosedPipeEndsWith32) {
  auto run = run_in_child("", [] {
    int p[2];
    if (pipe(p) != 0) _exit(98);
    close(p[0]);
    write_to(p[1]);
  });
  EXPECT_EQ(run.status, 32);
}

TEST(ConsoleInterrupt, NextOperationWritesCaretCAndEnds255) {
  struct Case {
    const char* name;
    void (*next_operation)();
  };
  const Case cases[] = {
      {"write", [] { console_write("never"); }},
      {"line end", [] { console_line_end(); }},
      {"flush", [] { console_flush(); }},
      {"read",
       [] {
         char line[kConsoleLineMax];
         std::size_t length;
         console_read_line(line, length);
       }},
  };
  for (const Case& c : cases) {
    auto run = run_in_child("typed\n", [&c] {
      console_start();
      console_write("ab");
      raise(SIGINT);
      c.next_operation();
      program_exit(0);
    });
    EXPECT_EQ(run.status, 255) << c.name;
    EXPECT_EQ(run.output, "ab^C\r\n") << c.name;
  }
}

}  // namespace
}  // namespace platform
