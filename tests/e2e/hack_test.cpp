// The Linux build as an X11 screensaver hack run by hand: into a window named by
// -window-id or XSCREENSAVER_WINDOW (with --root), or on the root window with --root
// alone. No input ends it, the instance guard does not apply, SIGTERM ends it with
// status 0, and bad input ends it with one line on stderr and without a window of ours.
#include "tests/support/galaxy_look.h"
#include "tests/support/mapped_windows.h"
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines None and Bool as macros.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr Rgb kUndrawn{255, 0, 255};

// A window of the test's own, standing in for the one a daemon makes for its hack.
class HostWindow {
public:
    HostWindow(const std::string& displayName, int x, int y, int width, int height) : x(x), y(y) {
        display_ = XOpenDisplay(displayName.c_str());
        if (display_ == nullptr) throw std::runtime_error("cannot open " + displayName);
        id = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, width, height, 0, 0, 0xff00ff);
        XMapWindow(display_, id);
        XSync(display_, False);
    }
    ~HostWindow() { XCloseDisplay(display_); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    void resize(int width, int height) {
        XResizeWindow(display_, id, width, height);
        XSync(display_, False);
    }
    void destroy() {
        XDestroyWindow(display_, id);
        XSync(display_, False);
    }
    std::string hex() const {
        char text[16];
        std::snprintf(text, sizeof text, "0x%lx", id);
        return text;
    }

    unsigned long id = 0;
    int x, y;

private:
    Display* display_;
    const XErrorGrab errors_;  // windows come and go here; a request about a gone one just fails
};

std::function<PixelRgb(int, int)> region(const ScreenImage& image, int left, int top) {
    return [&image, left, top](int px, int py) {
        const Rgb p = image.at(left + px, top + py);
        return PixelRgb{p.r, p.g, p.b};
    };
}

// Waits until the area shows the galaxy; the last problem seen otherwise.
std::string waitForGalaxy(XScreen& screen, int left, int top, int width, int height,
                          std::chrono::seconds timeout = 30s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string problem;
    do {
        const ScreenImage image = screen.capture();
        problem = galaxyProblem(width, height, region(image, left, top));
        if (problem.empty()) return problem;
        std::this_thread::sleep_for(200ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return problem;
}

void sendEveryKindOfInput(XScreen& screen, int x, int y) {
    screen.moveMouse(x, y);  // keys follow the pointer
    screen.moveMouse(x + 20, y + 10);
    screen.pressAndReleaseKey("a");
    screen.pressAndReleaseKey("Escape");
    screen.pressAndReleaseButton(1);
    screen.pressAndReleaseButton(3);
}

// How the window is named to the saver.
struct NamingCase {
    const char* name;
    std::function<std::vector<std::string>(const HostWindow&)> arguments;
    std::function<std::vector<std::string>(const HostWindow&)> environment;
};

const NamingCase kNamings[] = {
    {"XscreensaverWindowHex", [](const HostWindow&) { return std::vector<std::string>{"--root"}; },
     [](const HostWindow& w) { return std::vector<std::string>{"XSCREENSAVER_WINDOW=" + w.hex()}; }},
    {"XscreensaverWindowDecimalOldRoot", [](const HostWindow&) { return std::vector<std::string>{"-root"}; },
     [](const HostWindow& w) { return std::vector<std::string>{"XSCREENSAVER_WINDOW=" + std::to_string(w.id)}; }},
    {"WindowIdDecimal",
     [](const HostWindow& w) { return std::vector<std::string>{"-window-id", std::to_string(w.id), "--fps"}; },
     [](const HostWindow&) { return std::vector<std::string>{"XSCREENSAVER_WINDOW"}; }},
    {"WindowIdHex", [](const HostWindow& w) { return std::vector<std::string>{"--window-id", w.hex()}; },
     [](const HostWindow&) { return std::vector<std::string>{"XSCREENSAVER_WINDOW"}; }},
};

// SIGTERM, as the daemon ends a hack: status 0, from the handler that ends it at once.
// (Not within a wall-clock bound: on a loaded machine the exit of a process with the
// driver's threads alone took two seconds. One that ignored or postponed the signal would
// still be running when the grace ends, and be killed: status 137.)
void expectSigtermEndsIt(ChildProcess& saver) {
    saver.terminate(10s);
    const auto status = saver.waitFor(0ms);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << "SIGTERM did not end the hack by itself";
}

// The saver drawing into a 320 x 240 window of the test's, named as the case names it.
class HackInWindow : public testing::TestWithParam<std::tuple<SaverBuild, NamingCase>> {
protected:
    void startInWindow(int screenWidth, int screenHeight) {
        const auto& [build, naming] = GetParam();
        stage = std::make_unique<SaverStage>(build, screenWidth, screenHeight);
        host = std::make_unique<HostWindow>(stage->displayName(), 40, 30, 320, 240);
        shown = std::make_unique<MappedWindows>(stage->displayName());
        saver = stage->startSaver(naming.arguments(*host), naming.environment(*host));
        ASSERT_EQ(waitForGalaxy(stage->screen(), host->x, host->y, 320, 240), "") << saver->standardError();
    }

    std::unique_ptr<SaverStage> stage;
    std::unique_ptr<HostWindow> host;
    std::unique_ptr<MappedWindows> shown;  // the windows shown since the host's
    std::unique_ptr<ChildProcess> saver;
};

TEST_P(HackInWindow, DrawsThereFollowsResizesIgnoresInputAndEndsOnSigterm) {
    ASSERT_NO_FATAL_FAILURE(startInWindow(800, 600));
    EXPECT_EQ(stage->screen().shownTopLevelWindows().size(), 1u) << "a window besides the host's is shown";
    EXPECT_EQ(stage->screen().capture().at(host->x + 330, host->y + 120), Rgb{}) << "drawn outside the window";

    host->resize(560, 420);
    EXPECT_EQ(waitForGalaxy(stage->screen(), host->x, host->y, 560, 420, 10s), "") << "the resize was not followed";

    sendEveryKindOfInput(stage->screen(), host->x + 100, host->y + 100);
    EXPECT_FALSE(saver->waitFor(2s)) << "input ended the hack; " << saver->standardError();
    expectSigtermEndsIt(*saver);
}

TEST_P(HackInWindow, EndsWithOneLineWhenTheWindowGoesAway) {
    ASSERT_NO_FATAL_FAILURE(startInWindow(640, 480));
    host->destroy();
    const auto status = saver->waitFor(10s);
    ASSERT_TRUE(status) << "the hack outlived its window";
    EXPECT_EQ(*status, 0);
    EXPECT_NE(saver->standardError().find("orlinde-saver: window " + host->hex()), std::string::npos)
        << saver->standardError();
    EXPECT_NE(saver->standardError().find("went away"), std::string::npos) << saver->standardError();
    EXPECT_EQ(shown->windows().size(), 0u) << "the hack showed a window of its own";
}

INSTANTIATE_TEST_SUITE_P(Namings, HackInWindow,
                         testing::Combine(testing::ValuesIn(buildsUnderTest({SaverBuild::Linux})),
                                          testing::ValuesIn(kNamings)),
                         [](const auto& info) { return std::string(std::get<1>(info.param).name); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HackInWindow);

class Hack : public testing::TestWithParam<SaverBuild> {};

TEST_P(Hack, RootAloneDrawsFullScreenOnTheRootWindow) {
    SaverStage stage(GetParam(), 800, 600);
    auto saver = stage.startSaver({"--root"}, {"XSCREENSAVER_WINDOW"});
    ASSERT_EQ(waitForGalaxy(stage.screen(), 0, 0, 800, 600), "") << saver->standardError();
    const ScreenImage image = stage.screen().capture();
    for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}}) {
        EXPECT_GT(image.at(x, y).b, 50) << "the corner " << x << ", " << y << " is not drawn";
    }
    EXPECT_TRUE(stage.screen().shownTopLevelWindows().empty()) << "a window of its own is shown";

    sendEveryKindOfInput(stage.screen(), 400, 300);
    EXPECT_FALSE(saver->waitFor(2s)) << "input ended the hack; " << saver->standardError();
    expectSigtermEndsIt(*saver);
}

// A daemon runs one hack per screen while anything else may hold the guard.
TEST_P(Hack, RunsBesideAGuardedRunAndAnotherHack) {
    SaverStage stage(GetParam(), 800, 600);
    auto guarded = stage.startSaver({});
    ASSERT_TRUE(stage.screen().waitForWindow("Orlinde Screensaver", 30s)) << guarded->standardError();
    HostWindow first(stage.displayName(), 20, 20, 300, 200);
    HostWindow second(stage.displayName(), 400, 300, 300, 200);
    auto one = stage.startSaver({"-window-id", first.hex()});
    auto two = stage.startSaver({"--root"}, {"XSCREENSAVER_WINDOW=" + second.hex()});
    EXPECT_EQ(waitForGalaxy(stage.screen(), first.x, first.y, 300, 200), "") << one->standardError();
    EXPECT_EQ(waitForGalaxy(stage.screen(), second.x, second.y, 300, 200), "") << two->standardError();
    EXPECT_TRUE(one->running());
    EXPECT_TRUE(two->running());
    EXPECT_TRUE(guarded->running());
}

INSTANTIATE_TEST_SUITE_P(Builds, Hack, testing::ValuesIn(buildsUnderTest({SaverBuild::Linux})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Hack);

struct BadInput {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    const char* line;  // what stderr says, whole
};

class HackRefuses : public testing::TestWithParam<std::tuple<SaverBuild, BadInput>> {};

TEST_P(HackRefuses, WithOneLineAndStatusZeroAndNoWindow) {
    const auto& [build, input] = GetParam();
    SaverStage stage(build, 640, 480);
    auto saver = stage.startSaver(input.arguments, input.environment);
    std::optional<int> status;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!(status = saver->waitFor(20ms)) && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(stage.screen().shownTopLevelWindows().empty()) << "a window was shown";
    }
    ASSERT_TRUE(status) << "it did not end";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(saver->standardError(), std::string(input.line) + "\n");
    EXPECT_EQ(saver->standardOutput(), "") << "it got as far as loading the scene";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HackRefuses,
    testing::Combine(
        testing::ValuesIn(buildsUnderTest({SaverBuild::Linux})),
        testing::Values(
            BadInput{"EnvironmentNotANumber", {"--root"}, {"XSCREENSAVER_WINDOW=screen0"},
                     "orlinde-saver: XSCREENSAVER_WINDOW is not a window id: \"screen0\""},
            BadInput{"WindowIdNotANumber", {"-window-id", "12ab"}, {},
                     "orlinde-saver: -window-id is not a window id: \"12ab\""},
            BadInput{"WindowIdMissing", {"--window-id"}, {}, "orlinde-saver: --window-id needs a window id"},
            BadInput{"NoSuchWindow", {"--window-id", "0x1fffff00"}, {},
                     "orlinde-saver: no window 0x1fffff00 (from --window-id)"},
            BadInput{"EnvironmentNamesNoWindow", {"-root"}, {"XSCREENSAVER_WINDOW=536870656"},
                     "orlinde-saver: no window 0x1fffff00 (from XSCREENSAVER_WINDOW)"})),
    [](const auto& info) { return std::string(std::get<1>(info.param).name); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HackRefuses);

}  // namespace
