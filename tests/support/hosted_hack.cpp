/*
 * Watches the saver program as screensaver hosts run it on a stage. It finds hack processes by
 * name among the descendants of the stage's marked processes, reads the X window each was given,
 * and judges the galaxy drawn there against the CPU evaluation. HostedHacks remembers each hack
 * that running() returns by PID and start time, so survivors() can tell a hack still running from
 * a new process that reused its PID. The waiting helpers poll through waitUntil and report success
 * as an empty string or an empty problem.
 */
#include "tests/support/hosted_hack.h"

#include "platform/display_errors_linux.h"
#include "stage/process_marks.h"

#include <X11/Xlib.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Base 0 reads "0x..." as hexadecimal and plain digits as decimal. Text that is no number gives 0,
// which callers take as no window.
unsigned long readWindowId(const std::string& text) { return std::strtoul(text.c_str(), nullptr, 0); }

// The entries are NUL-separated, and matching "NAME=" keeps NAME from matching NAME2. The result
// is empty when the variable is absent or the process has gone.
std::string environmentValue(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    const std::string environment((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream entries(environment);
    for (std::string entry; std::getline(entries, entry, '\0');) {
        if (entry.compare(0, name.size() + 1, name + "=") == 0) return entry.substr(name.size() + 1);
    }
    return "";
}

// The program's name, and the link UKUI's screensaver runs it by.
bool isHackName(const std::string& name) { return name == "orlinde-saver" || name == "orlinde"; }

struct ProcessStat {
    pid_t parent;
    unsigned long long startTime;
};

// Every live process (zombies have ended) with its parent and start time.
std::map<pid_t, ProcessStat> liveProcesses() {
    std::map<pid_t, ProcessStat> processes;
    // Only numeric names in /proc are processes.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string line;
        std::getline(in, line);
        // The command name in parentheses may itself hold spaces or ')', so the fields are read
        // after the last ')' and the following space. State is field 3, the parent is field 4, and
        // fields 5 to 21 are skipped.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 2));
        std::string state, skipped;
        ProcessStat stat{0, 0};
        fields >> state >> stat.parent;
        for (int field = 5; field < 22; ++field) fields >> skipped;  // up to starttime, field 22
        fields >> stat.startTime;
        // A process that ended mid-read leaves the stream failed, so it is left out.
        if (fields && state != "Z") processes[std::stoi(name)] = stat;
    }
    return processes;
}

std::vector<std::string> commandLine(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(in, argument, '\0');) arguments.push_back(argument);
    return arguments;
}

}  // namespace

HostedHacks::~HostedHacks() {
    // Sends SIGKILL to each seen hack that still runs as the same process.
    for (const pid_t pid : survivors()) ::kill(pid, SIGKILL);
}

std::vector<HostedHack> HostedHacks::running() {
    std::set<pid_t> hosts;
    for (const MarkedProcess& process : markedProcesses(stage_.stage().mark())) hosts.insert(process.pid);
    const std::map<pid_t, ProcessStat> processes = liveProcesses();
    const auto hosted = [&](pid_t pid) {
        // Walks up the parents, at most 64 steps, looking for one of the stage's marked processes,
        // and stops at PID 1 or at a PID missing from the snapshot. Example: hack 500, whose
        // parent 480 has parent 400, a marked host, counts as hosted.
        for (int depth = 0; depth < 64 && pid > 1; ++depth) {
            if (hosts.count(pid) != 0) return true;
            const auto found = processes.find(pid);
            if (found == processes.end()) return false;
            pid = found->second.parent;
        }
        return false;
    };
    std::vector<HostedHack> hacks;
    for (const auto& [pid, stat] : processes) {
        const std::vector<std::string> arguments = commandLine(pid);
        // The name comes from argv[0]'s file name, so either name matches whatever path started
        // it.
        if (arguments.empty() || !isHackName(fs::path(arguments[0]).filename()) || !hosted(pid)) continue;
        HostedHack hack{pid, 0, ""};
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            hack.commandLine += (i > 0 ? " " : "") + arguments[i];
            // A later window argument overrides an earlier one.
            if ((arguments[i] == "-window-id" || arguments[i] == "--window-id") && i + 1 < arguments.size()) {
                hack.window = readWindowId(arguments[i + 1]);
            }
        }
        // A host that passes no window argument may pass the window in XSCREENSAVER_WINDOW; 0
        // remains when neither is given.
        if (hack.window == 0) hack.window = readWindowId(environmentValue(pid, "XSCREENSAVER_WINDOW"));
        // The start time lets survivors() tell this process from a later one that reuses the PID.
        seen_[pid] = stat.startTime;
        hacks.push_back(hack);
    }
    return hacks;
}

std::vector<pid_t> HostedHacks::survivors() const {
    const std::map<pid_t, ProcessStat> processes = liveProcesses();
    std::vector<pid_t> alive;
    for (const auto& [pid, startTime] : seen_) {
        const auto found = processes.find(pid);
        // The same PID with the same start time is still the hack that was seen.
        if (found != processes.end() && found->second.startTime == startTime) alive.push_back(pid);
    }
    return alive;
}

std::optional<ScreenRect> windowRectangle(const std::string& displayName, unsigned long window) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) return std::nullopt;
    std::optional<ScreenRect> rect;
    {
        const XErrorGrab errors;  // the host may destroy the window at any moment
        XWindowAttributes attributes;
        Window child;
        int x = 0, y = 0;
        // Translating the window's origin to the root gives its place on the screen, whatever its
        // parents are. If either call fails, no rectangle is returned.
        if (XGetWindowAttributes(display, window, &attributes) != 0 &&
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) != 0) {
            rect = ScreenRect{x, y, attributes.width, attributes.height};
        }
    }
    XCloseDisplay(display);
    return rect;
}

// The condition is checked before any waiting and then every 100 ms, so it runs at least once,
// even with a zero timeout.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

std::vector<std::string> stageProcesses(SaverStage& stage) {
    std::vector<std::string> found;
    // X servers are left out; each remaining process is given as "<pid> <command line>".
    for (const MarkedProcess& process : markedProcesses(stage.stage().mark())) {
        const auto server = process.commandLine.rfind("/usr/bin/Xvfb ", 0) == 0 ||
                            process.commandLine.rfind("/usr/bin/Xorg ", 0) == 0;
        if (!server) found.push_back(std::to_string(process.pid) + " " + process.commandLine);
    }
    return found;
}

namespace {

// The pixel at root coordinates, or the nearest one on the screen.
Rgb onScreen(const ScreenImage& image, int x, int y) {
    // Clamping lets a window that overhangs the screen by a pixel be read at its own size, with
    // its outer pixels taken from the screen's edge.
    return image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
}

// One look: the one hack in the window the host gave it, judged where that window is now.
HostedPicture lookAtHostedGalaxy(SaverStage& stage, HostedHacks& hacks) {
    HostedPicture picture;
    const auto seen = hacks.running();
    // A host's window is known only when exactly one hack runs and that hack names a window.
    if (seen.size() != 1 || seen[0].window == 0) {
        picture.problem = std::to_string(seen.size()) + " hacks run, not one in a window of the host's";
        return picture;
    }
    picture.hack = seen[0];
    const auto rect = windowRectangle(stage.displayName(), picture.hack.window);
    if (!rect) {
        picture.problem = "the host's window is gone";
        return picture;
    }
    picture.rect = *rect;
    const ScreenImage image = stage.screen().capture();
    // A host may lay its window a pixel beyond the screen's edges (UKUI's screensaver makes
    // it one larger on each side): judged at its own size, from what shows of it.
    constexpr int kOverhang = 1;
    // Example: on a 1280 x 1024 screen, a 1282 x 1026 window at -1, -1 passes, as its right edge
    // -1 + 1282 = 1281 is within 1280 + 1; the same window at -2 fails.
    if (rect->x < -kOverhang || rect->y < -kOverhang || rect->x + rect->width > image.width + kOverhang ||
        rect->y + rect->height > image.height + kOverhang) {
        picture.problem = "the window reaches beyond the screen";
        return picture;
    }
    picture.fit = judgeGalaxyRings(rect->width, rect->height, [&](int x, int y) {
        const Rgb p = onScreen(image, rect->x + x, rect->y + y);
        return PixelRgb{p.r, p.g, p.b};
    });
    picture.problem = picture.fit.problem;
    // With a zero wait, the program's own window is checked once, now.
    if (picture.problem.empty() && stage.screen().waitForWindow("Orlinde Screensaver", 0ms)) {
        picture.problem = "the program opened a window of its own";
    }
    return picture;
}

}  // namespace

HostedPicture waitForHostedGalaxy(SaverStage& stage, HostedHacks& hacks, std::chrono::milliseconds timeout) {
    // Hosts lay their windows out after starting the hack: look until it all fits.
    HostedPicture picture;
    // The return value of waitUntil is not needed: the last look is returned, carrying its problem
    // when no look fit.
    waitUntil(
        [&] {
            picture = lookAtHostedGalaxy(stage, hacks);
            return picture.problem.empty();
        },
        timeout);
    return picture;
}

namespace {

// The window's gas 0.3 heights from its centre, where the arms turn through.
std::vector<Rgb> gasAround(const ScreenImage& image, const ScreenRect& rect) {
    // The same 720 positions are read from every capture of the same rectangle, so two captures
    // compare sample by sample.
    constexpr int kSamples = 720;
    std::vector<Rgb> gas;
    for (int i = 0; i < kSamples; ++i) {
        const double angle = 2 * M_PI * i / kSamples;
        gas.push_back(onScreen(image, rect.x + rect.width / 2 + static_cast<int>(0.3 * rect.height * std::cos(angle)),
                               rect.y + rect.height / 2 + static_cast<int>(0.3 * rect.height * std::sin(angle))));
    }
    return gas;
}

// The mean over the samples of the largest channel difference, in levels.
double meanChange(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    double change = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Example: a sample that went from (10, 20, 30) to (13, 20, 22) adds 8.
        change += std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    }
    return change / a.size();
}

}  // namespace

std::string waitForHostedMotion(SaverStage& stage, const HostedPicture& picture, std::chrono::milliseconds timeout) {
    constexpr double kMovedLevels = 4;
    // Each later capture is compared with this first one, not with the previous capture, so slow
    // motion adds up until it passes 4 levels or the time runs out.
    const std::vector<Rgb> first = gasAround(stage.screen().capture(), picture.rect);
    double change = 0;
    const bool moved = waitUntil(
        [&] {
            change = meanChange(first, gasAround(stage.screen().capture(), picture.rect));
            return change > kMovedLevels;
        },
        timeout);
    // On a timeout, the message gives the last change measured.
    return moved ? "" : "the gas changed by only " + std::to_string(change) + " levels";
}

std::string describe(const HostedPicture& picture) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%d x %d at %d, %d: rings within %.1f levels of the CPU evaluation, %.1f%% of the edge drawn",
                  picture.rect.width, picture.rect.height, picture.rect.x, picture.rect.y, picture.fit.ringDeviation,
                  picture.fit.drawnEdgeShare * 100);
    return text;
}

std::optional<unsigned long> topLevelWindow(SaverStage& stage, const std::string& title) {
    const auto shown = stage.screen().shownTopLevelWindows();
    for (const ScreenWindow& window : stage.screen().titledWindows()) {
        // A window counts only when it is both titled and shown at top level; the first such
        // window whose title starts with `title` is taken.
        const bool topLevel = std::find(shown.begin(), shown.end(), window.id) != shown.end();
        if (topLevel && window.title.rfind(title, 0) == 0) return window.id;
    }
    return std::nullopt;
}

std::string closeHost(SaverStage& stage, HostedHacks& hacks, ChildProcess& host, const std::string& title) {
    const auto window = topLevelWindow(stage, title);
    if (!window) return "no window \"" + title + "...\"";
    stage.screen().requestClose(*window);
    // An empty result from waitFor counts as the host having stayed.
    if (!host.waitFor(15s)) return "the host stayed after its window was closed";
    // After that, every hack seen through `hacks` must be gone as the same process within 10 s.
    if (!waitUntil([&] { return hacks.survivors().empty(); }, 10s)) return "the hack outlived its host";
    return "";
}

std::string deactivateAndActivateAgain(HostedHacks& hacks, const std::function<bool(const char*)>& command,
                                       const char* deactivate, const char* activate) {
    // `command` reports whether the daemon's command succeeded, and each failing step is named. An
    // empty string means the hack ended and then ran again.
    if (!command(deactivate)) return std::string(deactivate) + " failed";
    if (!waitUntil([&] { return hacks.running().empty(); }, 10s)) return "the hack outlived " + std::string(deactivate);
    if (!command(activate)) return std::string(activate) + " failed";
    // Running again is given 30 s, three times as long as ending.
    if (!waitUntil([&] { return !hacks.running().empty(); }, 30s)) return "not run again at " + std::string(activate);
    return "";
}
