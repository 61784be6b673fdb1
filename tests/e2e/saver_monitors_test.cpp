// Desktops with several monitors (Xorg with the dummy driver): the full-screen run covers
// every monitor with the galaxy drawn for that monitor's own size, input on any of them
// ends it, monitors may come and go, and the About window opens on the primary monitor.
#include "tests/e2e/monitor_coverage.h"
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

using MonitorCase = std::tuple<SaverBuild, const char*>;

class SaverMonitors : public testing::TestWithParam<MonitorCase> {
protected:
    // Sets the desktop colour before the saver starts, then expects its window within 60 s and
    // waitUntilCovered to return an empty problem list within 90 s. EXPECT is used rather than
    // ASSERT, since ASSERT cannot return from a function with a value, and the process is handed
    // back either way.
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
    // A multi-monitor run still shows exactly one titled window, on the primary monitor.
    ASSERT_EQ(titled.size(), 1u);
    EXPECT_EQ(titled[0].x, primary.x);
    EXPECT_EQ(titled[0].y, primary.y);
    EXPECT_EQ(titled[0].width, primary.width);
    EXPECT_EQ(titled[0].height, primary.height);
    EXPECT_TRUE(saver->running());
}

TEST_P(SaverMonitors, AKeyOrAClickOnAnotherMonitorEndsTheRun) {
    for (const bool click : {false, true}) {
        // Each pass needs a fresh stage, because the previous pass ends its saver.
        SaverStage stage(std::get<0>(GetParam()), std::get<1>(GetParam()));
        auto saver = startCovered(stage);
        const ScreenMonitor other = stage.screen().monitors().back();
        // The pointer goes to the centre of the last monitor; a monitor at x 1024 and width 1024
        // gets x 1536.
        stage.screen().moveMouse(other.x + other.width / 2, other.y + other.height / 2);  // keys follow the pointer
        std::this_thread::sleep_for(300ms);
        // Checked before the key or click, so that pointer motion alone is shown not to end the
        // run.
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
    // Turns off the last monitor, then requires the remaining monitors to stay covered while the
    // saver keeps running.
    xrandr(stage, {"--output", leaving.name, "--off"});
    EXPECT_EQ(waitUntilCovered(stage, 60s), "") << "with " << leaving.name << " turned off";
    EXPECT_TRUE(saver->running());

    // The old position in xrandr's form, for example "1024x0", puts the monitor back where it was.
    const std::string position = std::to_string(leaving.x) + "x" + std::to_string(leaving.y);
    xrandr(stage, {"--output", leaving.name, "--auto", "--pos", position});
    EXPECT_EQ(stage.screen().monitors().size(), monitors);
    EXPECT_EQ(waitUntilCovered(stage, 60s), "") << "with " << leaving.name << " back on";
    EXPECT_TRUE(saver->running());
}

INSTANTIATE_TEST_SUITE_P(Desktops, SaverMonitors,
                         testing::Combine(testing::ValuesIn(buildsUnderTest()),
                                          testing::Values("two-monitors.conf", "three-monitors.conf")),
                         [](const auto& info) {
                             const std::string conf = std::get<1>(info.param);
                             // A file name beginning with "two-" gives "TwoMonitors_"; any other
                             // gives "ThreeMonitors_".
                             const bool two = conf.rfind("two-", 0) == 0;
                             return std::string(two ? "TwoMonitors" : "ThreeMonitors") + "_" +
                                    buildName(std::get<0>(info.param));
                         });

}  // namespace
