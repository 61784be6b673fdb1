// The full-screen run: the window it opens, what ends it and what does not.
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

class SaverRun : public testing::TestWithParam<SaverBuild> {};

// Passes when the window appears within 30 seconds at the origin and exactly as wide and as high
// as the screen, so it covers the whole display.
TEST_P(SaverRun, OpensTitledWindowCoveringTheScreen) {
    SaverStage stage(GetParam());
    auto saver = stage.startSaver({"/s"});
    const auto window = stage.screen().waitForWindow("Orlinde Screensaver", 30s);
    ASSERT_TRUE(window) << "no window titled \"Orlinde Screensaver\"; stderr: " << saver->standardError();
    EXPECT_EQ(window->x, 0);
    EXPECT_EQ(window->y, 0);
    EXPECT_EQ(window->width, stage.screen().width());
    EXPECT_EQ(window->height, stage.screen().height());
}

// The icon window managers show for it: the program's icon, the monitor upright. Under Wine
// the window first carries the class's stock icon until the library sets ours, so the test
// judges the icon the window settles on.
TEST_P(SaverRun, WindowCarriesTheMonitorIcon) {
    SaverStage stage(GetParam());
    auto saver = stage.startSaver({"/s"});
    const auto window = stage.screen().waitForWindow("Orlinde Screensaver", 30s);
    ASSERT_TRUE(window) << saver->standardError();
    // Maps a point on the 64-unit artwork grid to an index into the row-major pixels, dividing
    // left to right. For a 32 x 32 image, row 16 and column 48 give 16*32/64*32 + 48*32/64 = 256 +
    // 24 = 280.
    const auto pixelOf = [](const WindowIconImage& image, int row, int column) {  // on the artwork's 64-unit grid
        return image.argb[static_cast<std::size_t>(row * image.height / 64 * image.width + column * image.width / 64)];
    };
    // Requires every image to show a transparent top middle and red at (16, 16). An empty list
    // counts as not settled, so polling goes on.
    const auto showsMonitor = [&](const std::vector<WindowIconImage>& icon) {
        for (const WindowIconImage& image : icon) {
            // Pixels are 0xAARRGGBB, so shifting right by 24 leaves the alpha byte, and 0 means
            // fully transparent.
            if (pixelOf(image, 0, 32) >> 24 != 0u || pixelOf(image, 16, 16) != 0xffff4848u) return false;
        }
        return !icon.empty();
    };
    std::vector<WindowIconImage> icon;
    // Polls up to 100 times, 100 ms apart, with no wait before the first read. If the icon never
    // settles, the checks below report which pixels differ.
    for (int tries = 0; tries < 100 && !showsMonitor(icon); ++tries) {
        if (tries > 0) std::this_thread::sleep_for(100ms);
        icon = stage.screen().windowIcon(window->id);
    }
    ASSERT_FALSE(icon.empty()) << "no _NET_WM_ICON";
    for (const WindowIconImage& image : icon) {
        const auto at = [&](int row, int column) { return pixelOf(image, row, column); };
        SCOPED_TRACE(std::to_string(image.width) + " x " + std::to_string(image.height));
        // The rows used here are 0, 16 and 34 of 64, with columns 16, 32 and 48, one point for
        // each part of the monitor.
        EXPECT_EQ(at(0, 32) >> 24, 0u) << "the top rows are transparent";
        EXPECT_EQ(at(16, 16), 0xffff4848u) << "red top left";
        EXPECT_EQ(at(16, 48), 0xff00d946u) << "green top right";
        EXPECT_EQ(at(34, 16), 0xff4848ffu) << "blue bottom left";
        EXPECT_EQ(at(34, 48), 0xfff0f000u) << "yellow bottom right";
    }
}

TEST_P(SaverRun, MouseMotionAndWheelLeaveItRunning) {
    SaverStage stage(GetParam());
    auto saver = stage.startSaver({"/s"});
    ASSERT_TRUE(stage.screen().waitForWindow("Orlinde Screensaver", 30s));
    std::this_thread::sleep_for(500ms);
    // Ten moves, from (100, 100) to (460, 370) in steps of (40, 30).
    for (int step = 0; step < 10; ++step) stage.screen().moveMouse(100 + step * 40, 100 + step * 30);
    stage.screen().pressAndReleaseButton(4);  // wheel up
    stage.screen().pressAndReleaseButton(5);  // wheel down
    // waitFor gives no status if the process is still running after 2 seconds, which is the
    // passing case.
    EXPECT_FALSE(saver->waitFor(2s)) << "the saver ended on mouse motion or the wheel";
}

// Names one input that must end the saver; button is read only when key is null.
struct EndingInput {
    const char* name;
    const char* key;  // or nullptr for a button
    int button;
};

// Each test runs one build with one ending input.
class SaverEnds : public testing::TestWithParam<std::tuple<SaverBuild, EndingInput>> {};

TEST_P(SaverEnds, OnKeyOrButtonWithStatusZero) {
    const auto [build, input] = GetParam();
    SaverStage stage(build);
    auto saver = stage.startSaver({"/s"});
    ASSERT_TRUE(stage.screen().waitForWindow("Orlinde Screensaver", 30s));
    std::this_thread::sleep_for(500ms);
    stage.screen().moveMouse(stage.screen().width() / 2, stage.screen().height() / 2);  // keys follow the pointer
    if (input.key != nullptr) {
        stage.screen().pressAndReleaseKey(input.key);
    } else {
        stage.screen().pressAndReleaseButton(input.button);
    }
    // A missing status means the input did not end the saver within 10 seconds; an ending with any
    // status other than 0 also fails.
    const auto status = saver->waitFor(10s);
    ASSERT_TRUE(status) << input.name << " did not end the saver";
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, SaverRun, testing::ValuesIn(buildsUnderTest()),
                         [](const auto& info) { return std::string(buildName(info.param)); });

// Produces names such as "Escape_<build>". Buttons 1 and 3 are the left and right buttons, and the
// key entries carry 0 as an unused button.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SaverEnds,
    testing::Combine(testing::ValuesIn(buildsUnderTest()),
                     testing::Values(EndingInput{"KeyA", "a", 0}, EndingInput{"Escape", "Escape", 0},
                                     EndingInput{"LeftButton", nullptr, 1}, EndingInput{"RightButton", nullptr, 3})),
    [](const auto& info) {
        // The name comes first in the test name, then the build.
        return std::string(std::get<1>(info.param).name) + "_" + buildName(std::get<0>(info.param));
    });

}  // namespace
