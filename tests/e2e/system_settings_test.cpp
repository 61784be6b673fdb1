// The user's session as the saver found it: the windowing library must not leave a
// session-wide setting changed, whichever way the saver ends.
#include "tests/support/saver_stage.h"
#include "tests/support/settings_dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr const char* kUsersTimeout = "200000";

// The foreground-lock timeout decides how long a program must wait before it may take
// the focus from another; Windows keeps it for the session.
std::string foregroundLockTimeout(SaverStage& stage, const std::vector<std::string>& arguments = {}) {
    auto tool = stage.startTool("foreground_lock_timeout", arguments);
    if (tool->waitFor(60s) != std::optional<int>(0)) return "not read: " + tool->standardError();
    std::string text = tool->standardOutput();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

struct WayToEnd {
    const char* name;
    std::function<void(SaverStage&, SettingsDialog&)> run;
};

std::string ask(SettingsDialog& dialog, const std::string& line) {
    return dialog.ask(line, 60s).value_or("no answer; dialog: " + dialog.output());
}

void startFullScreen(SaverStage& stage, SettingsDialog& dialog) {
    ASSERT_EQ(ask(dialog, "start /s"), "started");
    ASSERT_TRUE(stage.screen().waitForWindow("Orlinde Screensaver", 60s)) << "no full-screen window";
    std::this_thread::sleep_for(500ms);
}

const WayToEnd kWays[] = {
    {"/s ended by a key",
     [](SaverStage& stage, SettingsDialog& dialog) {
         startFullScreen(stage, dialog);
         stage.screen().moveMouse(stage.screen().width() / 2, stage.screen().height() / 2);
         stage.screen().pressAndReleaseKey("space");
         EXPECT_EQ(ask(dialog, "wait 10"), "status 0");
     }},
    {"/s killed outright",
     [](SaverStage& stage, SettingsDialog& dialog) {
         startFullScreen(stage, dialog);
         EXPECT_EQ(ask(dialog, "kill").rfind("status ", 0), 0u);
     }},
    {"/p killed",
     [](SaverStage&, SettingsDialog& dialog) {
         ASSERT_EQ(ask(dialog, "start /p {preview}"), "started");
         std::this_thread::sleep_for(5s);  // started and drawing under Wine by then
         EXPECT_EQ(ask(dialog, "kill").rfind("status ", 0), 0u);
     }},
    {"/c closed",
     [](SaverStage& stage, SettingsDialog& dialog) {
         ASSERT_EQ(ask(dialog, "start /c:{preview}"), "started");
         const auto about = stage.screen().waitForWindow("About", 60s);
         ASSERT_TRUE(about) << "no About window";
         stage.screen().requestClose(about->id);
         EXPECT_EQ(ask(dialog, "wait 10"), "status 0");
     }},
};

class SessionSettings : public testing::TestWithParam<SaverBuild> {};

TEST_P(SessionSettings, ForegroundLockTimeoutIsLeftAsItWasEveryWayTheSaverEnds) {
    SaverStage stage(GetParam(), 1280, 1024, previewServerArguments(GetParam()));
    SettingsDialog dialog(stage);
    ASSERT_TRUE(dialog.waitForPreview(60s)) << dialog.output();
    for (const WayToEnd& way : kWays) {
        // As the user has it, broadcast and kept for later processes, before each run.
        ASSERT_EQ(foregroundLockTimeout(stage, {kUsersTimeout}), std::string("timeout ") + kUsersTimeout);
        way.run(stage, dialog);
        const std::string after = foregroundLockTimeout(stage);
        std::cout << "after " << way.name << ": " << after << "\n";
        EXPECT_EQ(after, std::string("timeout ") + kUsersTimeout) << "after " << way.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, SessionSettings, testing::ValuesIn(buildsUnderTest({SaverBuild::Windows})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SessionSettings);

}  // namespace
