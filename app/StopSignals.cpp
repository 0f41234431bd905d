// The stop signals set a flag and arm an alarm, nothing else: a handler may do no more than that safely.
// The run checks the flag between frames; should a frame never end, the alarm ends the process a few
// seconds later, so a stop signal always stops it. Not one second: a sanitizer build on a busy machine
// takes longer than that to load a level, and its summary would be lost.
#include "app/StopSignals.h"

#include <unistd.h>

#include <csignal>

namespace app {
namespace {
volatile std::sig_atomic_t g_stop = 0;
using Handler = void (*)(int);
Handler g_previousInt = SIG_DFL;
Handler g_previousTerm = SIG_DFL;

// What a run stopped by the alarm exits with: the shell's code for a run ended by SIGTERM.
constexpr int kExitStoppedHard = 128 + SIGTERM;

constexpr unsigned kHardStopSeconds = 3;

void noteStop(int /*signal*/) {
    g_stop = 1;
    alarm(kHardStopSeconds);
}

void stopNow(int /*signal*/) {
    constexpr char message[] = "knockabout: a frame did not end within seconds of the stop signal; stopped\n";
    // Nothing to do if standard error is gone: the process ends either way.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof(message) - 1);
    _exit(kExitStoppedHard);
}

// A signal the starting shell ignores (SIGINT for a job in the background) stays ignored.
Handler claim(int signal) {
    const Handler previous = std::signal(signal, noteStop);
    if (previous == SIG_IGN) std::signal(signal, SIG_IGN);
    return previous;
}
}  // namespace

StopSignals::StopSignals() {
    g_stop = 0;
    g_previousInt = claim(SIGINT);
    g_previousTerm = claim(SIGTERM);
    std::signal(SIGALRM, stopNow);
}

StopSignals::~StopSignals() {
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    std::signal(SIGINT, g_previousInt == SIG_ERR ? SIG_DFL : g_previousInt);
    std::signal(SIGTERM, g_previousTerm == SIG_ERR ? SIG_DFL : g_previousTerm);
}

bool StopSignals::received() {
    return g_stop != 0;
}

}  // namespace app
