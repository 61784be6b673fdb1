#pragma once

#include "tests/support/hack_layer.h"
#include "tests/support/host_home.h"
#include "tests/support/saver_stage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A screensaver daemon as a desktop session runs it, headless: as root in a D-Bus session
// of its own (dbus-run-session) in the hack layer's namespace, with a home of the test's own
// and its settings in gsettings' keyfile backend (with the default backend, values set from
// outside did not reach MATE's daemon here).
class HostSession {
public:
    // `settings` are shell lines run in the session before it becomes `daemon` (a command
    // line found on PATH), e.g. "gsettings set org.mate.screensaver mode single".
    HostSession(SaverStage& stage, const HackLayer& layer, const std::string& settings, const std::string& daemon);

    // The session's environment (its home, its settings, its bus), once the daemon is there.
    std::vector<std::string> environment();
    // Runs one of the daemon's commands until it answers with status 0 (the daemon takes a
    // moment to own its name on the bus); what it wrote, or nothing when it never did.
    std::optional<std::string> command(const std::vector<std::string>& argv);
    // Ends the daemon by its PID with SIGTERM, as the end of a desktop session does.
    void terminateDaemon();

    ChildProcess& session() { return *session_; }
    // What the session wrote, for a failing test's message.
    std::string log() const;

private:
    SaverStage& stage_;
    HostHome home_;
    std::unique_ptr<ChildProcess> session_;
};
