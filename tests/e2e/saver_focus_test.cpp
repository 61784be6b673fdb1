// Another program on the desk: a window that takes the focus, with a window manager
// (MATE's marco) and without one. The run must hear every key and never run on hidden.
#include "tests/e2e/monitor_coverage.h"
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Another client's window on the stage: xmessage, as a notification would come.
struct OtherProgram {
    std::unique_ptr<ChildProcess> process;
    std::string window;  // its id, for xdotool
};

OtherProgram startOtherProgram(SaverStage& stage) {
    OtherProgram other;
    other.process = stage.stage().start({"/usr/bin/xmessage", "-title", "notification", "Another program"});
    const auto window = stage.screen().waitForWindow("notification", 30s);
    EXPECT_TRUE(window) << other.process->standardError();
    if (window) other.window = std::to_string(window->id);
    return other;
}

void xdotool(SaverStage& stage, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"/usr/bin/xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto run = stage.stage().start(argv);
    EXPECT_EQ(run->waitFor(30s), 0) << run->standardError();
}

// The pointer over every corner and back; the run must go on.
void moveTheMouseAround(SaverStage& stage) {
    const int w = stage.screen().width(), h = stage.screen().height();
    for (const auto& [x, y] : {std::pair{5, 5}, {w - 5, 5}, {w - 5, h - 5}, {5, h - 5}, {w / 2, h / 2}}) {
        stage.screen().moveMouse(x, y);
        std::this_thread::sleep_for(100ms);
    }
}

class SaverWithAnotherProgram : public testing::TestWithParam<SaverBuild> {};

// Under a window manager, the focus at start-up and the mouse leave the run alone; another
// program's window taking the focus ends it. GLFW by itself iconified the window and drew
// on unseen.
TEST_P(SaverWithAnotherProgram, UnderAWindowManagerEndsWhenAnotherWindowTakesTheFocus) {
    SaverStage stage(GetParam());
    auto manager = startWindowManager(stage);
    const OtherProgram other = startOtherProgram(stage);
    auto saver = startCovered(stage);
    moveTheMouseAround(stage);
    ASSERT_TRUE(saver->running()) << "the run ended without another program taking the focus";

    xdotool(stage, {"windowactivate", other.window});
    const auto status = saver->waitFor(30s);
    ASSERT_TRUE(status) << "the run went on behind another program's window";
    EXPECT_EQ(*status, 0);
    manager->terminate(5s);
}

// Without a window manager the focus goes wherever a program or a tool puts it. On X11
// the run holds the keyboard, so a key still ends it; on Windows another program taking
// the foreground ends it at once, as Windows' own screensavers end.
TEST_P(SaverWithAnotherProgram, WithoutAWindowManagerHearsEveryKey) {
    SaverStage stage(GetParam());
    const OtherProgram other = startOtherProgram(stage);
    auto saver = startCovered(stage);
    moveTheMouseAround(stage);
    ASSERT_TRUE(saver->running()) << "the run ended without another program taking the focus";

    xdotool(stage, {"windowfocus", other.window});
    if (GetParam() == SaverBuild::Windows) {
        const auto status = saver->waitFor(30s);
        ASSERT_TRUE(status) << "the run went on after another program took the foreground";
        EXPECT_EQ(*status, 0);
        return;
    }
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(saver->running()) << "the focus going elsewhere ended the run";
    stage.screen().pressAndReleaseKey("space");
    const auto status = saver->waitFor(30s);
    ASSERT_TRUE(status) << "a key went to the other program and the run went on";
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, SaverWithAnotherProgram, testing::ValuesIn(buildsUnderTest()));

}  // namespace
