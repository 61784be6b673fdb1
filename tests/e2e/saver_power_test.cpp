// The power plan on a desk (Windows build): the display may power off while the saver
// runs, and while it is off the saver draws nothing. Wine neither turns displays off nor
// says so, so the test says it, as Windows' power manager does (tools/win32/display_power),
// and reads Wine's log: the execution state the program asks for (warn+ntdll), the frames
// it presents (trace+wgl), and what reaches the default window procedure (trace+win).
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr const char* kTitle = "Orlinde Screensaver";

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

std::size_t presentedFrames(const ChildProcess& saver) { return count(saver.standardError(), "wglSwapBuffers"); }

// Waits until the saver has presented more than `frames`; the count then.
std::size_t waitForFramesBeyond(const ChildProcess& saver, std::size_t frames, std::chrono::seconds timeout) {
    std::size_t now = presentedFrames(saver);
    for (const auto deadline = std::chrono::steady_clock::now() + timeout;
         now <= frames && std::chrono::steady_clock::now() < deadline; now = presentedFrames(saver)) {
        std::this_thread::sleep_for(100ms);
    }
    return now;
}

// What the tool printed.
std::string tellDisplayPower(SaverStage& stage, const std::string& what) {
    auto tool = stage.startTool("display_power", {kTitle, what});
    EXPECT_EQ(tool->waitFor(30s), 0) << what << ": " << tool->standardError();
    std::string printed = tool->standardOutput();
    while (!printed.empty() && (printed.back() == '\n' || printed.back() == '\r')) printed.pop_back();
    return printed;
}

class SaverAndThePowerPlan : public testing::TestWithParam<SaverBuild> {};

TEST_P(SaverAndThePowerPlan, LetsTheDisplayPowerOffAndDrawsNothingWhileItIsOff) {
    SaverStage stage(GetParam());
    auto saver = stage.startSaver({"/s"}, {"WINEDEBUG=warn+ntdll,trace+wgl,trace+win"});
    ASSERT_TRUE(stage.screen().waitForWindow(kTitle, 60s)) << saver->standardError();
    std::size_t frames = waitForFramesBeyond(*saver, 10, 60s);
    ASSERT_GT(frames, 10u) << "no frames presented";

    // No request to keep the display on (ES_DISPLAY_REQUIRED, 0x2), ever.
    const std::regex displayRequired(R"(NtSetThreadExecutionState \(0x[0-9a-f]*[2367abef],)");
    EXPECT_FALSE(std::regex_search(saver->standardError(), displayRequired)) << "the display was kept on";

    // The display goes off: no frame after the notification was handled.
    tellDisplayPower(stage, "off");
    const std::size_t atOff = waitForFramesBeyond(*saver, presentedFrames(*saver), 1s);
    std::this_thread::sleep_for(2s);
    EXPECT_LE(presentedFrames(*saver), atOff + 1) << "frames presented while the display was off";

    // It comes back on: frames again at once.
    tellDisplayPower(stage, "on");
    frames = presentedFrames(*saver);
    EXPECT_GT(waitForFramesBeyond(*saver, frames + 5, 10s), frames + 5) << "no frames after the display came back";

    // A request to power the monitor down reaches the system's default handling, which
    // Wine's log shows for the full-screen window (GLFW by itself swallowed it).
    const std::string window = tellDisplayPower(stage, "power-off");
    const std::string handled = "handle_sys_command hwnd " + window + " WM_SYSCOMMAND f170";
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         saver->standardError().find(handled) == std::string::npos && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_NE(saver->standardError().find(handled), std::string::npos) << "SC_MONITORPOWER was swallowed";
    EXPECT_TRUE(saver->running());

    stage.screen().pressAndReleaseKey("space");
    const auto status = saver->waitFor(30s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_FALSE(std::regex_search(saver->standardError(), displayRequired)) << "the display was kept on";
}

INSTANTIATE_TEST_SUITE_P(Builds, SaverAndThePowerPlan, testing::ValuesIn(buildsUnderTest({SaverBuild::Windows})));
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverAndThePowerPlan);

}  // namespace
