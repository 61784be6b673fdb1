/*
 * Runs a screensaver daemon in a D-Bus session inside the hack layer, and gives tests the
 * session's environment, the daemon's commands and a way to end it. The constructor's script
 * writes the daemon's PID and bus address to $HOME/session before becoming the daemon. Every other
 * method reads that file, waiting until it is there.
 */
#include "tests/support/host_session.h"

#include "tests/support/hosted_hack.h"

#include <signal.h>

#include <chrono>
#include <fstream>

using namespace std::chrono_literals;

HostSession::HostSession(SaverStage& stage, const HackLayer& layer, const std::string& settings,
                         const std::string& daemon)
    : stage_(stage), home_(0) {
    // The daemon takes over the shell's PID: the file names both it and the bus.
    const std::string script = settings +
                               "\necho \"$$ $DBUS_SESSION_BUS_ADDRESS\" > \"$HOME/session.new\""
                               " && mv \"$HOME/session.new\" \"$HOME/session\"\n"
                               "exec " + daemon + "\n";
    session_ = stage.stage().start(layer.inNamespace({"/usr/bin/env", "HOME=" + home_.path(), "GSETTINGS_BACKEND=keyfile",
                                                      "/usr/bin/dbus-run-session", "--", "/bin/sh", "-ec", script}));
}

namespace {

struct SessionFile {
    pid_t daemon = 0;
    std::string bus;
};

SessionFile readSessionFile(const std::string& home) {
    SessionFile file;
    // Retries until both fields parse or 20 s pass; on a timeout the daemon's PID may stay 0.
    waitUntil([&] { return static_cast<bool>(std::ifstream(home + "/session") >> file.daemon >> file.bus); }, 20s);
    return file;
}

}  // namespace

std::vector<std::string> HostSession::environment() {
    return {"HOME=" + home_.path(), "GSETTINGS_BACKEND=keyfile",
            "DBUS_SESSION_BUS_ADDRESS=" + readSessionFile(home_.path()).bus};
}

std::optional<std::string> HostSession::command(const std::vector<std::string>& argv) {
    const auto environment = this->environment();
    std::optional<std::string> output;
    waitUntil(
        [&] {
            // Each try waits at most 10 s. Only status 0 counts, and the output is standard output
            // followed by standard error.
            auto run = stage_.stage().start(argv, environment);
            const auto status = run->waitFor(10s);
            if (status && *status == 0) output = run->standardOutput() + run->standardError();
            return output.has_value();
        },
        20s);
    return output;
}

void HostSession::terminateDaemon() {
    const pid_t daemon = readSessionFile(home_.path()).daemon;
    // A PID of 0 is skipped, because kill(0, ...) would signal the test's whole process group.
    if (daemon > 0 && session_->running()) ::kill(daemon, SIGTERM);
}

std::string HostSession::log() const { return "session: " + session_->standardError() + session_->standardOutput(); }
