// The stop signals set a flag and nothing else: a handler may do no more than that safely.
#include "app/StopSignals.h"

#include <csignal>

namespace app {
namespace {
volatile std::sig_atomic_t g_stop = 0;
using Handler = void (*)(int);
Handler g_previousInt = SIG_DFL;
Handler g_previousTerm = SIG_DFL;

void noteStop(int /*signal*/) {
    g_stop = 1;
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
}

StopSignals::~StopSignals() {
    std::signal(SIGINT, g_previousInt == SIG_ERR ? SIG_DFL : g_previousInt);
    std::signal(SIGTERM, g_previousTerm == SIG_ERR ? SIG_DFL : g_previousTerm);
}

bool StopSignals::received() {
    return g_stop != 0;
}

}  // namespace app
