// The saver the way a settings dialog drives it: previews started and killed over and
// over, the full-screen test, the About window, and many starts at the same moment.
#include "tests/support/saver_stage.h"
#include "tests/support/settings_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr const char* kTitle = "Orlinde Screensaver";

std::size_t saverWindowCount(XScreen& screen) {
    const auto windows = screen.titledWindows();
    return static_cast<std::size_t>(
        std::count_if(windows.begin(), windows.end(), [](const ScreenWindow& w) { return w.title == kTitle; }));
}

std::string lines(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& line : list) text += "\n  " + line;
    return text;
}

// A dialog on a stage of its own, its preview shown.
struct DialogStage {
    explicit DialogStage(SaverBuild build) : stage(build, 640, 480, previewServerArguments(build)), dialog(stage) {}
    SaverStage stage;
    SettingsDialog dialog;
};

class HostRhythm : public testing::TestWithParam<SaverBuild> {};

// Each round: a preview killed after a second (TerminateProcess, SIGKILL), the full-screen
// run ended by a key, a preview again, stopped the host's way, and the About window of
// /c:<handle> closed. Every status the dialog sees from a saver that ended by itself is
// 0, its window is intact after every step, and nothing is left running. A preview that
// ends by itself takes everything it put on the host's window with it; a killed one
// cannot, and what it leaves is shown.
TEST_P(HostRhythm, RoundAfterRoundEveryRunEndsAndTheHostStaysIntact) {
    DialogStage s(GetParam());
    SettingsDialog& dialog = s.dialog;
    XScreen& screen = s.stage.screen();
    ASSERT_TRUE(dialog.waitForPreview(60s)) << dialog.output();
    const auto ask = [&](const std::string& line, std::chrono::seconds timeout = 30s) {
        return dialog.ask(line, timeout).value_or("no answer; dialog: " + dialog.output());
    };
    const auto expectIntact = [&](const char* after) { EXPECT_EQ(ask("check"), "host intact") << after; };

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(ask("start /p {preview}"), "started");
        std::this_thread::sleep_for(1s);
        EXPECT_EQ(ask("kill").rfind("status ", 0), 0u);
        expectIntact("a preview killed");
        const std::string killedLeft = ask("traces");
        std::cout << "round " << round << ", a preview killed after a second: " << killedLeft << "\n";
        // Under Wine the windowing library's attach puts a property on the host's window,
        // which a killed preview cannot take back; shown above, not held against the saver.
        if (s.stage.build() == SaverBuild::Linux) {
            EXPECT_EQ(killedLeft, "traces: none") << "left on the host's window by a killed preview";
        }

        ASSERT_EQ(ask("start /s"), "started");
        ASSERT_TRUE(screen.waitForWindow(kTitle, 60s)) << "no full-screen window";
        std::this_thread::sleep_for(300ms);
        screen.moveMouse(screen.width() / 2, screen.height() / 2);
        screen.pressAndReleaseKey("space");
        EXPECT_EQ(ask("wait 10"), "status 0") << "the full-screen run ended by a key";
        expectIntact("the full-screen run");

        ASSERT_EQ(ask("start /p {preview}"), "started");
        std::this_thread::sleep_for(s.stage.build() == SaverBuild::Linux ? 1s : 5s);
        EXPECT_EQ(ask("stop"), "stopped");
        EXPECT_EQ(ask("wait 10"), "status 0") << "the preview the host stopped";
        EXPECT_EQ(ask("resume"), "resumed");
        expectIntact("a preview the host stopped");
        EXPECT_EQ(ask("traces"), "traces: none") << "left on the host's window by a preview that ended by itself";

        ASSERT_EQ(ask("start /c:{preview}"), "started");
        const auto about = screen.waitForWindow("About", 60s);
        ASSERT_TRUE(about) << "no About window";
        screen.requestClose(about->id);
        EXPECT_EQ(ask("wait 10"), "status 0") << "the About window closed";
        expectIntact("the About window");

        EXPECT_EQ(lines(s.stage.runningSavers()), "") << "left running";
        EXPECT_EQ(saverWindowCount(screen), 0u);
    }
}

class ManyAtOnce : public testing::TestWithParam<SaverBuild> {};

constexpr int kStarts = 20;

// Starts that are all under way at the same moment; returns once all but one have ended,
// having checked all along that at most `windowsAllowed` saver windows were shown.
struct Crowd {
    std::vector<std::unique_ptr<ChildProcess>> runs;

    std::size_t running() {
        return static_cast<std::size_t>(
            std::count_if(runs.begin(), runs.end(), [](const auto& run) { return run->running(); }));
    }

    void waitForOneLeft(XScreen& screen, std::size_t windowsAllowed, std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (running() > 1 && std::chrono::steady_clock::now() < deadline) {
            ASSERT_LE(saverWindowCount(screen), windowsAllowed) << "a second saver window was opened";
            std::this_thread::sleep_for(50ms);
        }
    }

    void expectOthersEndedWithZero() {
        for (auto& run : runs) {
            if (run->running()) continue;
            EXPECT_EQ(run->waitFor(0ms), std::optional<int>(0)) << run->standardError();
        }
    }
};

// Time enough for twenty Wine processes to start on two cores.
std::chrono::seconds crowdTimeout(SaverBuild build) { return build == SaverBuild::Linux ? 30s : 120s; }

TEST_P(ManyAtOnce, TwentySwitchlessStartsOpenOneWindow) {
    SaverStage stage(GetParam());
    Crowd crowd;
    for (int i = 0; i < kStarts; ++i) crowd.runs.push_back(stage.startSaver({}));
    crowd.waitForOneLeft(stage.screen(), 1, crowdTimeout(stage.build()));
    EXPECT_EQ(crowd.running(), 1u) << "of " << kStarts << " starts";
    crowd.expectOthersEndedWithZero();
    EXPECT_TRUE(stage.screen().waitForWindow(kTitle, 30s)) << "the one left opened no window";
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(saverWindowCount(stage.screen()), 1u);
}

TEST_P(ManyAtOnce, TwentyPreviewsOfOneHostWindowLeaveOneRunning) {
    DialogStage s(GetParam());
    ASSERT_TRUE(s.dialog.waitForPreview(60s)) << s.dialog.output();
    Crowd crowd;
    for (int i = 0; i < kStarts; ++i) crowd.runs.push_back(s.stage.startSaver({"/p", s.dialog.handle}));
    crowd.waitForOneLeft(s.stage.screen(), 0, crowdTimeout(s.stage.build()));
    EXPECT_EQ(crowd.running(), 1u) << "of " << kStarts << " previews";
    crowd.expectOthersEndedWithZero();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(crowd.running(), 1u);
    EXPECT_EQ(saverWindowCount(s.stage.screen()), 0u);

    EXPECT_EQ(s.dialog.ask("stop", 30s), std::optional<std::string>("stopped"));
    for (auto& run : crowd.runs) {
        if (!run->running()) continue;
        EXPECT_EQ(run->waitFor(10s), std::optional<int>(0)) << "the preview left running, stopped by the host";
    }
    EXPECT_EQ(s.dialog.ask("resume", 30s), std::optional<std::string>("resumed"));
    EXPECT_EQ(s.dialog.ask("check", 30s), std::optional<std::string>("host intact"));
    EXPECT_EQ(s.dialog.ask("traces", 30s), std::optional<std::string>("traces: none"));
}

INSTANTIATE_TEST_SUITE_P(Builds, HostRhythm, testing::ValuesIn(buildsUnderTest()),
                         [](const auto& info) { return std::string(buildName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Builds, ManyAtOnce, testing::ValuesIn(buildsUnderTest()),
                         [](const auto& info) { return std::string(buildName(info.param)); });

}  // namespace
