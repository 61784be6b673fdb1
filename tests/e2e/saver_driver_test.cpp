// What a driver or a desktop may do to the saver for a night: a 16-bit desktop, and a
// context that is reset (a driver update, a GPU that hung). Judged from screenshots
// against the CPU evaluation, the saver's windows and its status.
#include "tests/e2e/monitor_coverage.h"
#include "tests/support/galaxy_fit.h"
#include "tests/support/galaxy_rings.h"
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr const char* kTitle = "Orlinde Screensaver";

class SaverOnADriver : public testing::TestWithParam<SaverBuild> {};

// A 16-bit desktop, as a remote session in "High Color" gives: the galaxy drawn as on any
// other and no box. Nearly every pixel of the disc lies within one step of a 5-bit channel
// (8 levels) of the CPU evaluation; the noise that the .scr once read through the
// desktop's depth left 6 % of them further off. (GLFW by itself switched the .scr's
// monitor to a 24-bit mode, which failed with an "Error" box, and left the screen black.)
TEST_P(SaverOnADriver, DrawsOnASixteenBitDesktop) {
    constexpr int kFiveBitStep = 8;
    XServerSetup server;
    server.depth = 16;
    SaverStage stage(GetParam(), server);
    auto saver = startCovered(stage);
    const ScreenImage shot = stage.screen().capture();
    const auto pixel = [&shot](int x, int y) {
        const Rgb p = shot.at(x, y);
        return PixelRgb{p.r, p.g, p.b};
    };
    const GalaxyFit fit = fitGalaxyPicture(shot.width, shot.height, pixel, committedNoise());
    std::printf("figures at %.5f s: %.3f %% of %ld disc pixels within %d levels, worst %d\n", fit.time,
                100.0 * fit.shareWithin(kFiveBitStep), fit.pixels(), kFiveBitStep, fit.worst());
    EXPECT_GE(fit.shareWithin(kFiveBitStep), 0.999) << "at " << fit.time << " s, the best fit";
    EXPECT_EQ(stage.screen().titledWindows().size(), 1u) << "a box besides the saver's window";
    endWithAKey(stage, *saver);
    EXPECT_EQ(saver->standardError().find("Error"), std::string::npos) << saver->standardError();
}

// A driver that resets the context: the galaxy comes back on a new context (a new
// window), and a driver that keeps resetting ends the run, status 0.
TEST_P(SaverOnADriver, ComesBackAfterAContextReset) {
    SaverStage stage(GetParam());
    char folder[] = "/tmp/orlinde-reset-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string trigger = std::string(folder) + "/reset";
    stage.screen().setDesktopColour(kDesktop);
    auto saver = stage.startVariant("saver_resetting_driver", {"/s"},
                                    {"ORLINDE_TEST_RESET_FILE=" + stage.programPath(trigger)});
    const auto before = stage.screen().waitForWindow(kTitle, 60s);
    ASSERT_TRUE(before) << saver->standardError();
    EXPECT_EQ(waitUntilCovered(stage, 90s), "") << saver->standardError();

    std::ofstream(trigger) << "once";
    for (const auto deadline = std::chrono::steady_clock::now() + 30s;
         std::filesystem::exists(trigger) && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_FALSE(std::filesystem::exists(trigger)) << "the reset status was never asked";
    // The window of the lost context goes; a new one comes.
    std::optional<ScreenWindow> after;
    for (const auto deadline = std::chrono::steady_clock::now() + 60s;
         (!after || after->id == before->id) && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(100ms);
        after = stage.screen().waitForWindow(kTitle, 1s);
    }
    ASSERT_TRUE(after && after->id != before->id) << "no new window after the reset; " << saver->standardError();
    EXPECT_EQ(waitUntilCovered(stage, 90s), "") << "after the reset; " << saver->standardError();
    EXPECT_TRUE(saver->running());

    std::ofstream(trigger) << "again";
    const auto status = saver->waitFor(60s);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(status) << "a driver that keeps resetting did not end the run";
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, SaverOnADriver, testing::ValuesIn(buildsUnderTest()));

}  // namespace
