#include "app/QuitSignal.h"

#include <signal.h>

#include <csignal>

namespace app {

namespace {
volatile std::sig_atomic_t gQuit = 0;

extern "C" void onQuitSignal(int) {
    gQuit = 1;
}
}  // namespace

void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a signal during a write must not turn into a failed save.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    // A shell starts background jobs with SIGINT ignored, so that a Ctrl-C meant for the
    // terminal's foreground leaves them running; that choice is kept.
    struct sigaction inherited {};
    if (sigaction(SIGINT, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) return;
    sigaction(SIGINT, &action, nullptr);
}

bool quitSignalled() {
    return gQuit != 0;
}

}  // namespace app
