// Monitors on a desk (Xorg with the dummy driver): several refresh rates at one size, and
// monitors that come, go and change while the saver runs. Judged from xrandr and root
// screenshots.
#include "tests/e2e/monitor_coverage.h"
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>

using namespace std::chrono_literals;

namespace {

constexpr const char* kSeveralRates = "two-monitors-several-rates.conf";

// Each connected output's current mode as `xrandr -q` marks it: "<mode name> <rate>".
std::map<std::string, std::string> currentModes(SaverStage& stage) {
    auto query = stage.stage().start({"/usr/bin/xrandr", "-q"});
    EXPECT_EQ(query->waitFor(30s), 0) << query->standardError();
    std::map<std::string, std::string> modes;
    std::istringstream lines(query->standardOutput());
    std::string line, output;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (line.rfind(' ', 0) != 0) {
            std::string state;
            words >> state;
            output = state == "connected" ? first : "";
            continue;
        }
        for (std::string rate; !output.empty() && words >> rate;) {
            if (rate.find('*') != std::string::npos) modes[output] = first + " " + rate.substr(0, rate.find('*'));
        }
    }
    return modes;
}

class SaverMonitorsOnADesk : public testing::TestWithParam<SaverBuild> {};

// Every monitor stays at the mode the user set, while the saver runs and after: GLFW
// left to itself takes the fastest rate at each size (144 and 85 Hz here) and keeps it.
TEST_P(SaverMonitorsOnADesk, TakesEachMonitorAsItIsAndChangesNoMode) {
    SaverStage stage(GetParam(), kSeveralRates);
    const auto asFound = currentModes(stage);
    ASSERT_EQ(asFound.at("DUMMY0"), "mr1920x1080_60 60.00");
    ASSERT_EQ(asFound.at("DUMMY1"), "mr1280x1024_60 60.02");
    auto saver = startCovered(stage);
    EXPECT_EQ(currentModes(stage), asFound) << "while it runs";

    // The user changes the rates while it runs: the windows follow, and no mode goes back.
    xrandr(stage, {"--output", "DUMMY0", "--mode", "mr1920x1080_144", "--output", "DUMMY1", "--mode", "mr1280x1024_85"});
    const auto asChanged = currentModes(stage);
    ASSERT_EQ(asChanged.at("DUMMY0"), "mr1920x1080_144 143.88");
    EXPECT_EQ(waitUntilCovered(stage, 60s), "") << "at the new rates";
    EXPECT_EQ(currentModes(stage), asChanged) << "while it runs at the new rates";
    endWithAKey(stage, *saver);
    EXPECT_EQ(currentModes(stage), asChanged) << "after the run";
}

// One window per monitor, at that monitor's place and size, live: a monitor added after
// the start, the primary switched off (a laptop's lid) and back, the primary at another
// size and back, the primary role passed on, a monitor docked on the other side.
void followTheMonitors(SaverStage& stage) {
    xrandr(stage, {"--output", "DUMMY1", "--off"});
    auto saver = startCovered(stage);
    struct Step {
        const char* what;
        std::vector<std::string> xrandr;
    };
    const std::vector<Step> steps = {
        {"DUMMY1 added", {"--output", "DUMMY1", "--mode", "mr1280x1024_60", "--pos", "1920x0"}},
        // xrandr moves the remaining monitor to 0,0.
        {"the primary switched off", {"--output", "DUMMY0", "--off"}},
        {"the primary back",
         {"--output", "DUMMY0", "--mode", "mr1920x1080_60", "--pos", "0x0", "--primary", "--output", "DUMMY1", "--pos",
          "1920x0"}},
        {"the primary at 1280 x 720", {"--output", "DUMMY0", "--mode", "mr1280x720_60"}},
        {"the primary at 1920 x 1080 again", {"--output", "DUMMY0", "--mode", "mr1920x1080_60"}},
        // Nothing moves, but the monitors' Xinerama order, which window managers go by.
        {"DUMMY1 made the primary", {"--output", "DUMMY1", "--primary"}},
        {"DUMMY1 docked on the left", {"--output", "DUMMY1", "--pos", "0x0", "--output", "DUMMY0", "--pos", "1280x0"}},
    };
    for (const Step& step : steps) {
        xrandr(stage, step.xrandr);
        EXPECT_EQ(waitUntilCovered(stage, 60s), "") << "with " << step.what << "; " << saver->standardError();
        ASSERT_TRUE(saver->running()) << "the run ended with " << step.what;
    }
    endWithAKey(stage, *saver);
}

TEST_P(SaverMonitorsOnADesk, FollowsMonitorsThatComeGoAndChange) {
    SaverStage stage(GetParam(), kSeveralRates);
    followTheMonitors(stage);
}

// A window manager places full-screen windows itself, by the monitors' Xinerama order:
// told once, it kept the window of the monitor left after the primary went at the index
// that monitor no longer had, and made it larger than the whole desktop.
TEST_P(SaverMonitorsOnADesk, FollowsMonitorsUnderAWindowManager) {
    SaverStage stage(GetParam(), kSeveralRates);
    auto manager = startWindowManager(stage);
    followTheMonitors(stage);
    manager->terminate(5s);
}

INSTANTIATE_TEST_SUITE_P(Builds, SaverMonitorsOnADesk, testing::ValuesIn(buildsUnderTest()));

}  // namespace
