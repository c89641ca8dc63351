// The one handler of the fatal signals: the scratch files removed, then the
// end the program asked for, or the fault handed on.
#include "platform/fatal_signals.h"

#include <unistd.h>
#include <array>
#include <csignal>
#include <cstring>

#include "platform/mapped_file.h"
#include "platform/scratch_files.h"

namespace platform {
namespace {

// Linux's signals whose default ends the process, but SIGKILL, SIGSTOP and
// SIGXFSZ; the real-time signals are added where these are used.
constexpr int kFatalSignals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                 SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                 SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// A fault of the run's own code: its signal comes again from the kernel
// once the handler returns.
bool is_fault_signal(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGTRAP ||
         sig == SIGSYS || sig == SIGABRT;
}

constexpr int kSignalSlots = 65;  // signal numbers 1 to 64

// No initializers: the state is zero in static storage from the start, with
// nothing to run (nor any page to touch) before main.
struct FatalSignalState {
  FatalSignalEnding ending;                            // how a sent signal ends the run
  void (*first)();                                     // run first by the handler, when set
  std::array<struct sigaction, kSignalSlots> earlier;  // each signal's action before ours
  sigset_t held_off;                                   // every fatal signal: none interrupts ours
  bool held_off_set;                                   // held_off is made, once
  sigset_t before_hold;                                // the mask hold_signals replaced
};
FatalSignalState fatal_signals;

void on_fatal_signal(int sig, siginfo_t* info, void*) {
  if (fatal_signals.first != nullptr) fatal_signals.first();
  scratch_files_remove();
  const bool sent = info == nullptr || info->si_code <= 0;  // by kill, raise or abort
  // A read of a mapped file that was cut short meanwhile: a failure of the
  // run's input, not of its code, where the mapping is guarded.
  if (sig == SIGBUS && !sent) end_run_if_guarded(info->si_addr);
  if (sent && fatal_signals.ending == FatalSignalEnding::kExitStatus) ::_exit(128 + sig);
  ::sigaction(sig, &fatal_signals.earlier[static_cast<std::size_t>(sig)], nullptr);
  // A sent signal again, held off until the handler returns, then acted on
  // as the earlier action has it; a fault comes again by itself.
  if (sent) ::raise(sig);
}

// No fatal signal's handler runs inside another handler of ours.
const sigset_t& fatal_signal_mask() {
  if (!fatal_signals.held_off_set) {
    sigemptyset(&fatal_signals.held_off);
    for (int sig : kFatalSignals) sigaddset(&fatal_signals.held_off, sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&fatal_signals.held_off, sig);
    fatal_signals.held_off_set = true;
  }
  return fatal_signals.held_off;
}

bool caught_over(const struct sigaction& present, int sig) {
  const bool is_default = (present.sa_flags & SA_SIGINFO) == 0 && present.sa_handler == SIG_DFL;
  if (is_default || !is_fault_signal(sig)) return is_default;
  const bool ignored = (present.sa_flags & SA_SIGINFO) == 0 && present.sa_handler == SIG_IGN;
  return fatal_signals.ending == FatalSignalEnding::kExitStatus || !ignored;
}

// Ours goes in at once, taking the earlier action in the same call, and
// the earlier goes back where it is not to be caught over: one call for a
// signal instead of a look first. The caller holds the signals off, so
// none meets ours where the earlier action stays.
void catch_fatal_signal(int sig, const struct sigaction& action) {
  if (sig <= 0 || sig >= kSignalSlots) return;
  struct sigaction& earlier = fatal_signals.earlier[static_cast<std::size_t>(sig)];
  if (::sigaction(sig, &action, &earlier) != 0) return;
  if (!caught_over(earlier, sig)) ::sigaction(sig, &earlier, nullptr);
}

}  // namespace

void catch_fatal_signals(FatalSignalEnding ending, void (*first)()) {
  fatal_signals.ending = ending;
  fatal_signals.first = first;
  std::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = on_fatal_signal;
  action.sa_flags = SA_SIGINFO;
  action.sa_mask = fatal_signal_mask();
  // A signal that comes meanwhile waits, and is acted on as the action
  // left in place has it.
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &action.sa_mask, &before);
  for (int sig : kFatalSignals) catch_fatal_signal(sig, action);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) catch_fatal_signal(sig, action);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void hold_signals() {
  sigset_t every;
  sigfillset(&every);
  ::sigprocmask(SIG_BLOCK, &every, &fatal_signals.before_hold);
}

void release_signals() { ::sigprocmask(SIG_SETMASK, &fatal_signals.before_hold, nullptr); }

void catch_signal(int sig, void (*handler)(int), bool restart) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  action.sa_flags = restart ? SA_RESTART : 0;
  action.sa_mask = fatal_signal_mask();
  ::sigaction(sig, &action, nullptr);
}

}  // namespace platform
