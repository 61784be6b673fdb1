#include "app/hack_options.h"
#include "app/saver_entry.h"
#include "platform/host_window.h"

#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Screensaver hosts end a hack with SIGTERM; that, an interrupt or a hang-up ends the run
// with the status every other way ends it with.
void endWithStatusZero(int) { _exit(0); }

// A reader of our output or an X server that goes away must not end us with SIGPIPE: the
// write just fails. Caught rather than ignored, so that what we start (the browser) gets
// the default back at exec.
void onBrokenPipe(int) {}

// What the starter left ignored stays ignored, for us and for what we start (nohup, a
// shell's background job); the rest is caught.
void prepareSignals() {
    struct Catch {
        int signal;
        void (*handler)(int);
    };
    for (const Catch c : {Catch{SIGPIPE, onBrokenPipe}, Catch{SIGTERM, endWithStatusZero},
                          Catch{SIGINT, endWithStatusZero}, Catch{SIGHUP, endWithStatusZero}}) {
        struct sigaction inherited {};
        if (sigaction(c.signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        struct sigaction caught {};
        caught.sa_handler = c.handler;
        caught.sa_flags = SA_RESTART;
        sigemptyset(&caught.sa_mask);
        sigaction(c.signal, &caught, nullptr);
    }
}

int refuse(const std::string& problem) {
    std::fprintf(stderr, "orlinde-saver: %s\n", problem.c_str());
    return 0;
}

int runHack(const HackLaunch& launch) {
    if (launch.kind == HackLaunch::Kind::Refused) return refuse(launch.problem);
    const bool onRoot = launch.kind == HackLaunch::Kind::Root;
    const HackWindow target = findHackWindow(onRoot ? std::nullopt : std::optional(launch.window), launch.origin);
    if (!target.window) return refuse(target.problem);
    const std::string lost =
        "orlinde-saver: window " + windowIdText(*target.window) + " (from " + launch.origin + ") went away";
    return runHostedSaver(*target.window, lost.c_str());
}

}  // namespace

// A screensaver daemon's options come first (see hack_options.h). Otherwise the
// arguments joined with single spaces give the same narrow command line that Windows
// hands to WinMain, so "/p 1234" and "/p" "1234" both work.
int main(int argc, char** argv) {
    prepareSignals();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const HackLaunch launch = translateHackOptions(arguments, std::getenv("XSCREENSAVER_WINDOW"));
    if (launch.kind != HackLaunch::Kind::NotAHack) return runHack(launch);
    std::string commandLine;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) commandLine += ' ';
        commandLine += arguments[i];
    }
    return runSaverEntry(commandLine.c_str(), nullptr, 0);
}
