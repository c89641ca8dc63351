#include "navtool/run/fatal_signals.h"

#include <array>
#include <csignal>
#include <cstring>

#include "navtool/run/output_files.h"

namespace navtool {
namespace {

// The signals of Linux whose default ends the process, but SIGKILL and
// SIGSTOP, which cannot be caught, and SIGXFSZ, which is ignored; the
// real-time signals are added in catch_fatal_signals.
constexpr std::array kFatalSignals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP,   SIGABRT,
                                      SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2,   SIGPIPE,
                                      SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF,
                                      SIGIO,   SIGPWR,  SIGSYS};

constexpr int kMaxSignal = 65;
std::array<struct sigaction, kMaxSignal> previous{};  // the action before ours, by signal

void on_fatal_signal(int sig, siginfo_t* info, void*) {
  remove_work_files_now();
  ::sigaction(sig, &previous[static_cast<std::size_t>(sig)], nullptr);
  // Sent by a process (kill, raise, abort): send it again, to end as it
  // would have. A fault of the program itself comes again as the handler
  // returns, to the handler before ours.
  if (info == nullptr || info->si_code <= 0) ::raise(sig);
}

// A signal ignored when navtool started (nohup, a background job) stays
// ignored.
void catch_signal(int sig) {
  if (sig <= 0 || sig >= kMaxSignal) return;
  struct sigaction& before = previous[static_cast<std::size_t>(sig)];
  if (::sigaction(sig, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) return;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = on_fatal_signal;
  action.sa_flags = SA_SIGINFO;
  sigfillset(&action.sa_mask);  // no other handler runs inside this one
  ::sigaction(sig, &action, nullptr);
}

}  // namespace

void catch_fatal_signals() {
  for (int sig : kFatalSignals) catch_signal(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) catch_signal(sig);
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace navtool
