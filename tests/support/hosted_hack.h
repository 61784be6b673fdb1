#pragma once

#include "tests/support/galaxy_ring_fit.h"
#include "tests/support/saver_stage.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What a test sees of the program run by a screensaver host on a stage.

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;  // root coordinates
};

// A running hack and the window a host gave it: by -window-id / --window-id, or in
// XSCREENSAVER_WINDOW (0 when neither names one).
struct HostedHack {
    pid_t pid = 0;
    unsigned long window = 0;
    std::string commandLine;
};

// The hacks hosts run on a stage. A host may start them with an environment of its own
// (MATE's screensaver passes on only a few variables, not the stage's mark), so they are
// found as descendants of the stage's marked processes. Each one seen is remembered, and
// ended by its PID should it outlive the test.
class HostedHacks {
public:
    explicit HostedHacks(SaverStage& stage) : stage_(stage) {}
    ~HostedHacks();
    HostedHacks(const HostedHacks&) = delete;
    HostedHacks& operator=(const HostedHacks&) = delete;

    std::vector<HostedHack> running();
    // Those seen so far that still run, whoever their parent is now.
    std::vector<pid_t> survivors() const;

private:
    SaverStage& stage_;
    std::map<pid_t, unsigned long long> seen_;  // and their start times: a PID may be reused
};

// The window's rectangle on the screen, or nothing once it is gone.
std::optional<ScreenRect> windowRectangle(const std::string& displayName, unsigned long window);

// Waits until `condition` holds; whether it did.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// The stage's processes besides its X server, as "<pid> <command line>" lines.
std::vector<std::string> stageProcesses(SaverStage& stage);

// The one hack a host runs, in the window the host made for it (a settings program's
// preview pane, or a daemon's full-screen window), and how the galaxy fills that window.
struct HostedPicture {
    HostedHack hack;
    ScreenRect rect;
    RingFit fit;
    std::string problem;  // empty when the galaxy fills the window and the program showed no window of its own
};
HostedPicture waitForHostedGalaxy(SaverStage& stage, HostedHacks& hacks, std::chrono::milliseconds timeout);

// Waits until the galaxy the picture shows moves on in its window; what did not, or nothing.
std::string waitForHostedMotion(SaverStage& stage, const HostedPicture& picture, std::chrono::milliseconds timeout);

// Its figures, for the test's log.
std::string describe(const HostedPicture& picture);

// A shown top-level window whose title starts with `title`.
std::optional<unsigned long> topLevelWindow(SaverStage& stage, const std::string& title);

// Closes the host's window whose title starts with `title`, as a user does; what went wrong
// (the window missing, the host staying, the hack outliving it), or nothing.
std::string closeHost(SaverStage& stage, HostedHacks& hacks, ChildProcess& host, const std::string& title);

// A daemon's deactivation ends its hack and the next activation runs it again; what went
// wrong, or nothing. `command` runs one of the daemon's commands and says whether it worked.
std::string deactivateAndActivateAgain(HostedHacks& hacks, const std::function<bool(const char*)>& command,
                                       const char* deactivate, const char* activate);
