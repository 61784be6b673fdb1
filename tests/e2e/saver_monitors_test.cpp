// Desktops with several monitors (Xorg with the dummy driver): the full-screen run covers
// every monitor with the galaxy drawn for that monitor's own size, input on any of them
// ends it, monitors may come and go, and the About window opens on the primary monitor.
#include "tests/support/galaxy_rings.h"
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

const Rgb kDesktop{255, 0, 255};  // the root window, wherever no window of ours covers it
const std::vector<double> kRadii = {0.15, 0.3, 0.45};

// What is wrong with one monitor's part of the screen, or nothing.
std::string monitorProblem(const ScreenImage& screen, const ScreenMonitor& m) {
    const auto pixel = [&](int x, int y) {
        const Rgb c = screen.at(m.x + x, m.y + y);
        return PixelRgb{c.r, c.g, c.b};
    };
    std::ostringstream problem;
    for (int y = 0; y < m.height; y += 7) {
        for (int x = 0; x < m.width; x += 7) {
            if (screen.at(m.x + x, m.y + y) == kDesktop) {
                problem << "the desktop shows at " << x << ", " << y;
                return problem.str();
            }
        }
    }
    if (const std::string look = galaxyProblem(m.width, m.height, pixel); !look.empty()) return look;
    // Judged against the CPU evaluation for this monitor's size: a picture of another
    // size, stretched or cut to fit, has other rings.
    static const NoiseTexture noise = committedNoise();
    const auto seen = ringBrightness(m.width, m.height, kRadii, pixel);
    const auto expected = referenceRingBrightness(m.width, m.height, kRadii, 0.0f, noise);
    for (std::size_t i = 0; i < kRadii.size(); ++i) {
        if (std::fabs(seen[i].horizontal - expected[i].horizontal) > 16 ||
            std::fabs(seen[i].vertical - expected[i].vertical) > 16) {
            problem << kRadii[i] << " heights out the galaxy is " << seen[i].horizontal << " / " << seen[i].vertical
                    << " bright (across / up and down), not about " << expected[i].horizontal << " / "
                    << expected[i].vertical;
            return problem.str();
        }
    }
    return {};
}

// Waits until every monitor shows the galaxy; the problems of the last look otherwise.
std::string waitUntilCovered(SaverStage& stage, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string problems;
    do {
        std::this_thread::sleep_for(500ms);
        const ScreenImage screen = stage.screen().capture();
        problems.clear();
        for (const ScreenMonitor& m : stage.screen().monitors()) {
            if (const std::string p = monitorProblem(screen, m); !p.empty()) problems += m.name + ": " + p + "; ";
        }
    } while (!problems.empty() && std::chrono::steady_clock::now() < deadline);
    return problems;
}

using MonitorCase = std::tuple<SaverBuild, const char*>;

class SaverMonitors : public testing::TestWithParam<MonitorCase> {
protected:
    std::unique_ptr<ChildProcess> startCovered(SaverStage& stage) {
        stage.screen().setDesktopColour(kDesktop);
        auto saver = stage.startSaver({"/s"});
        EXPECT_TRUE(stage.screen().waitForWindow("Orlinde Screensaver", 60s)) << saver->standardError();
        const std::string problems = waitUntilCovered(stage, 90s);
        EXPECT_EQ(problems, "") << saver->standardError();
        return saver;
    }
};

TEST_P(SaverMonitors, CoverEveryMonitorWithTheGalaxyAtItsOwnSize) {
    SaverStage stage(std::get<0>(GetParam()), std::get<1>(GetParam()));
    auto saver = startCovered(stage);

    // The primary monitor has the titled window of a single-monitor run, over exactly it.
    const ScreenMonitor primary = stage.screen().monitors().front();
    std::vector<ScreenWindow> titled;
    for (const auto& w : stage.screen().titledWindows()) {
        if (w.title == "Orlinde Screensaver") titled.push_back(w);
    }
    ASSERT_EQ(titled.size(), 1u);
    EXPECT_EQ(titled[0].x, primary.x);
    EXPECT_EQ(titled[0].y, primary.y);
    EXPECT_EQ(titled[0].width, primary.width);
    EXPECT_EQ(titled[0].height, primary.height);
    EXPECT_TRUE(saver->running());
}

TEST_P(SaverMonitors, AKeyOrAClickOnAnotherMonitorEndsTheRun) {
    for (const bool click : {false, true}) {
        SaverStage stage(std::get<0>(GetParam()), std::get<1>(GetParam()));
        auto saver = startCovered(stage);
        const ScreenMonitor other = stage.screen().monitors().back();
        stage.screen().moveMouse(other.x + other.width / 2, other.y + other.height / 2);  // keys follow the pointer
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(saver->running()) << "moving the mouse ended the run";
        if (click) {
            stage.screen().pressAndReleaseButton(1);
        } else {
            stage.screen().pressAndReleaseKey("a");
        }
        const auto status = saver->waitFor(20s);
        ASSERT_TRUE(status) << (click ? "a click" : "a key") << " on " << other.name << " did not end the run";
        EXPECT_EQ(*status, 0);
    }
}

TEST_P(SaverMonitors, MonitorsMayGoAndComeWhileItRuns) {
    SaverStage stage(std::get<0>(GetParam()), std::get<1>(GetParam()));
    auto saver = startCovered(stage);
    const std::size_t monitors = stage.screen().monitors().size();
    const ScreenMonitor leaving = stage.screen().monitors().back();
    const auto xrandr = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> argv = {"/usr/bin/xrandr"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        auto run = stage.stage().start(argv);
        EXPECT_EQ(run->waitFor(30s), 0) << run->standardError();
    };

    xrandr({"--output", leaving.name, "--off"});
    EXPECT_EQ(waitUntilCovered(stage, 60s), "") << "with " << leaving.name << " turned off";
    EXPECT_TRUE(saver->running());

    const std::string position = std::to_string(leaving.x) + "x" + std::to_string(leaving.y);
    xrandr({"--output", leaving.name, "--auto", "--pos", position});
    EXPECT_EQ(stage.screen().monitors().size(), monitors);
    EXPECT_EQ(waitUntilCovered(stage, 60s), "") << "with " << leaving.name << " back on";
    EXPECT_TRUE(saver->running());
}

INSTANTIATE_TEST_SUITE_P(Desktops, SaverMonitors,
                         testing::Combine(testing::ValuesIn(buildsUnderTest()),
                                          testing::Values("two-monitors.conf", "three-monitors.conf")),
                         [](const auto& info) {
                             const std::string conf = std::get<1>(info.param);
                             const bool two = conf.rfind("two-", 0) == 0;
                             return std::string(two ? "TwoMonitors" : "ThreeMonitors") + "_" +
                                    buildName(std::get<0>(info.param));
                         });

}  // namespace
