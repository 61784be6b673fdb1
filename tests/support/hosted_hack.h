#pragma once

#include "tests/support/galaxy_fit.h"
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

// Waits until the rectangle shows the galaxy drawn for its size; the last judgement.
GalaxyFit waitForGalaxy(XScreen& screen, const ScreenRect& rect, std::chrono::milliseconds timeout);

// Waits until `condition` holds; whether it did.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// The stage's processes besides its X server, as "<pid> <command line>" lines.
std::vector<std::string> stageProcesses(SaverStage& stage);

// The figures of a judgement, for the test's log.
std::string describe(const GalaxyFit& fit, const ScreenRect& rect);

// A shown top-level window whose title starts with `title`.
std::optional<unsigned long> topLevelWindow(SaverStage& stage, const std::string& title);
