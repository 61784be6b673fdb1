// orlinde_first_frame: how long the saver takes from its start to its first frame on the
// screen, as a user waits for it: the Linux build natively and the Windows build under
// Wine, each full screen on a display of its own, run in turns in one run.
//
// Usage: orlinde_first_frame --linux-tree DIR --windows-tree DIR --wine 32|64 [--screen WxH] [--runs N]
// Prints "figures <Linux ms> <Wine ms> <Linux CPU ms> <Wine CPU ms>": the medians of N runs
// (default 9) each of the wall time and of the CPU time the saver's process used by then
// (in clock ticks: 10 ms steps). Each stage first runs the saver once unmeasured: Wine
// starts its services then, as they run in any Windows session before a screensaver starts.
#include "bench/process_cpu.h"
#include "stage/stage.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: orlinde_first_frame --linux-tree DIR --windows-tree DIR --wine 32|64 [--screen WxH] [--runs N]\n";

// The centre pixel of a display, read on a connection of our own.
class CentreProbe {
public:
    explicit CentreProbe(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
        if (display_ == nullptr) throw std::runtime_error("cannot open display " + displayName);
    }
    ~CentreProbe() { XCloseDisplay(display_); }
    CentreProbe(const CentreProbe&) = delete;
    CentreProbe& operator=(const CentreProbe&) = delete;

    // The galaxy's nearly white bulge, which is at the centre of every frame, on a black desktop.
    bool showsTheBulge() { return brightness() >= 3 * 185; }
    bool black() { return brightness() == 0; }

private:
    int brightness() {
        const int screen = DefaultScreen(display_);
        XImage* image = XGetImage(display_, RootWindow(display_, screen), DisplayWidth(display_, screen) / 2,
                                  DisplayHeight(display_, screen) / 2, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return 0;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        const int sum = channel(pixel, image->red_mask) + channel(pixel, image->green_mask) +
                        channel(pixel, image->blue_mask);
        XDestroyImage(image);
        return sum;
    }

    // A channel scaled to 0..255, whatever the visual's depth.
    static int channel(unsigned long pixel, unsigned long mask) {
        if (mask == 0) return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        const unsigned long top = mask >> shift;
        return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
    }

    Display* display_;
};

// One build of the saver on a stage of its own with a black desktop.
class Subject {
public:
    Subject(const std::string& tree, const std::string& saver, std::optional<WineKind> wine, int width, int height)
        : stage_(options(tree, wine, width, height)), probe_(stage_.displayName()) {
        stage_.screen().setDesktopColour({0, 0, 0});
        argv_ = {wine ? Stage::windowsPath(saver) : saver, "/s"};
        if (wine) argv_.insert(argv_.begin(), wine->loader());
    }

    struct Times {
        double wallMs = 0;
        double cpuMs = 0;
    };
    // From the saver's start to its first frame on the screen. Ends it then, and waits
    // until its window has gone, so that its end costs the next run nothing.
    Times firstFrame() {
        SpawnOptions spawn;
        spawn.output = SpawnOptions::Output::Discard;
        const auto start = Clock::now();
        const auto saver = stage_.start(argv_, spawn);
        if (!waitFor([&] { return probe_.showsTheBulge() || !saver->running(); }) || !saver->running()) {
            throw std::runtime_error(argv_[argv_.size() - 2] + ": no galaxy on the screen");
        }
        const Times times{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                          1000 * processCpuSeconds(saver->pid())};
        saver->kill();
        if (!waitFor([&] { return probe_.black(); })) throw std::runtime_error("the desktop did not come back");
        return times;
    }

private:
    static StageOptions options(const std::string& tree, std::optional<WineKind> wine, int width, int height) {
        StageOptions o;
        o.tree = tree;
        o.server.width = width;
        o.server.height = height;
        o.wine = wine;
        return o;
    }

    // Polls every millisecond, for at most a minute.
    template <typename Condition>
    static bool waitFor(Condition condition) {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Stage stage_;
    CentreProbe probe_;
    std::vector<std::string> argv_;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Command {
    std::string linuxTree;
    std::string windowsTree;
    WineKind wine;
    int width = 640;
    int height = 480;
    int runs = 9;
};

Command parse(int argc, char** argv) {
    Command c;
    bool wine = false;
    const auto fail = [] {
        std::cerr << kUsage;
        std::exit(2);
    };
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc) fail();
        const std::string option = argv[i];
        const std::string value = argv[++i];
        if (option == "--linux-tree") {
            c.linuxTree = value;
        } else if (option == "--windows-tree") {
            c.windowsTree = value;
        } else if (option == "--wine" && (value == "32" || value == "64")) {
            c.wine = WineKind{std::stoi(value)};
            wine = true;
        } else if (option == "--screen") {
            if (std::sscanf(value.c_str(), "%dx%d", &c.width, &c.height) != 2) fail();
        } else if (option == "--runs") {
            c.runs = std::atoi(value.c_str());
        } else {
            fail();
        }
    }
    if (c.linuxTree.empty() || c.windowsTree.empty() || !wine || c.runs <= 0) fail();
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const Command c = parse(argc, argv);
    try {
        Subject native(c.linuxTree, c.linuxTree + "/orlinde-saver", std::nullopt, c.width, c.height);
        Subject underWine(c.windowsTree, c.windowsTree + "/Orlinde.scr", c.wine, c.width, c.height);
        native.firstFrame();
        underWine.firstFrame();
        std::vector<double> wall[2], cpu[2];
        for (int run = 0; run < c.runs; ++run) {
            // Each goes first in every other run, so neither always follows the other.
            for (const int k : run % 2 == 0 ? std::vector<int>{0, 1} : std::vector<int>{1, 0}) {
                const Subject::Times times = (k == 0 ? native : underWine).firstFrame();
                wall[k].push_back(times.wallMs);
                cpu[k].push_back(times.cpuMs);
            }
        }
        std::printf("figures %.1f %.1f %.0f %.0f\n", median(wall[0]), median(wall[1]), median(cpu[0]), median(cpu[1]));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "orlinde_first_frame: " << error.what() << "\n";
        return 1;
    }
}
