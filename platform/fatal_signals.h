// The signals whose default action ends a process: all of Linux's, the
// real-time ones included, but SIGKILL and SIGSTOP, which cannot be
// caught, and SIGXFSZ, which both programs ignore (a write past the
// file-size limit then fails with EFBIG and is reported as any failed
// write). Each is caught so that no scratch file (scratch_files.h)
// outlives the run. A fault of the run's own code (a SIGSEGV that no
// process sent) is handed, once the scratch files are gone, to the action
// before ours, which it meets again as the handler returns: a core where
// the default dumps one, the sanitizer's report in the test build. A
// signal that a process sent ends the run as its program has it
// (FatalSignalEnding). A read of a guarded mapping that faults because
// the file was cut short ends the run as its guard says (mapped_file.h).
#pragma once

namespace platform {

// How a signal that a process sent ends the run, once the scratch files
// are removed.
enum class FatalSignalEnding {
  // With exit status 128 + the signal (the program, whose Ctrl-Break ends
  // it with 255). A fault's signal is caught over whatever handled it.
  kExitStatus,
  // By the signal itself, under the action before ours, as if never
  // caught (navtool). A signal ignored at the start stays ignored, a
  // fault's too: sent again, it would not end the run.
  kSameSignal,
};

// Ignores SIGXFSZ and catches each fatal signal whose action is still the
// default: one the parent ignored (nohup's SIGHUP) stays ignored, and one
// the run's host or the run itself handles already (a fuzzer's SIGALRM,
// the program's Ctrl-Break) stays theirs; a fault's signal as ending says.
// first, when given, runs first in the handler, every time: it must be
// async-signal-safe (the program puts its terminal back). Called once, at
// the start.
void catch_fatal_signals(FatalSignalEnding ending, void (*first)() = nullptr);

// Installs handler for sig, a plain one (a flag to set, a terminal to set
// again), run with every fatal signal held off so that no ending
// interrupts it. restart: a call the signal interrupts goes on
// (SA_RESTART); otherwise it returns EINTR.
void catch_signal(int sig, void (*handler)(int), bool restart);

// Holds off every signal that can be caught until release_signals, which
// then delivers the ones that came meanwhile: for a step that no signal may
// cut in two (the renames of a commit). A fault of the run's own code
// meanwhile still ends it. Not nested.
void hold_signals();
void release_signals();

}  // namespace platform
