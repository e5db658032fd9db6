#include "engine/platform/StopSignal.h"

#include <csignal>

namespace engine {

namespace {

// Written by the handler alone: the one thing a signal handler may safely do.
volatile std::sig_atomic_t Received = 0;

#ifdef __linux__
void Remember(int signal) {
    Received = signal;
}
#endif

} // namespace

void StopSignal::Install() {
#ifdef __linux__
    struct sigaction action {};
    action.sa_handler = Remember;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read or wait in progress returns with EINTR, so its caller sees the request.
    action.sa_flags = 0;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
#endif
}

int StopSignal::received() {
    return Received;
}

void StopSignal::Forwarded() {
    Received = 0;
}

const char* StopSignal::name() {
    switch (Received) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "";
    }
}

} // namespace engine
