#include "app/saver_entry.h"

#include <signal.h>
#include <unistd.h>

#include <string>

namespace {

// Screensaver hosts end a hack with SIGTERM; that, an interrupt or a hang-up ends the run
// with the status every other way ends it with.
void endWithStatusZero(int) { _exit(0); }

// A host that stops reading our standard output must not end us with SIGPIPE: the
// loader's progress text then simply goes nowhere.
void prepareSignals() {
    signal(SIGPIPE, SIG_IGN);
    struct sigaction end {};
    end.sa_handler = endWithStatusZero;
    sigemptyset(&end.sa_mask);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &end, nullptr);
}

}  // namespace

// The arguments joined with single spaces give the same narrow command line that
// Windows hands to WinMain, so "/p 1234" and "/p" "1234" both work.
int main(int argc, char** argv) {
    prepareSignals();
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return runSaverEntry(commandLine.c_str(), nullptr, 0);
}
