// The Linux program where UKUI's screensaver looks for hacks (make install with PREFIX=/usr,
// or the Debian package), started as its users start it: with the theme set in gsettings,
// `ukui-screensaver-command -s` has the daemon show its dialog, which runs the theme's last
// word from /usr/lib/xscreensaver in a window one pixel larger than the screen on each side;
// a key ends it.
#include "tests/support/hack_layer.h"
#include "tests/support/host_session.h"
#include "tests/support/hosted_hack.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

const char* const kSettings =
    "gsettings set org.ukui.screensaver mode single\n"
    "gsettings set org.ukui.screensaver themes \"['screensavers-ukui-orlinde']\"\n";

constexpr const char* kActive = "The screensaver is active.";
constexpr const char* kInactive = "The screensaver is inactive.";

class UkuiScreensaver : public testing::TestWithParam<HackSource> {
protected:
    // The command ends with status 0 also when the daemon is not there (yet): what it says
    // (on its standard error) counts.
    std::optional<std::string> command(const std::string& what) {
        return session.command({"/usr/bin/ukui-screensaver-command", what});
    }
    bool saysState(const char* state) { return command("-q").value_or("").find(state) != std::string::npos; }
    bool waitForState(const char* state) {
        return waitUntil([&] { return saysState(state); }, 20s);
    }

    SaverStage stage{SaverBuild::Linux, kWidth, kHeight};
    HostSession session{stage, installedHack(GetParam()), kSettings, "ukui-screensaver-backend"};
    HostedHacks hacks{stage};
};

TEST_P(UkuiScreensaver, ShowsItMovingUntilAKey) {
    ASSERT_TRUE(waitForState(kInactive)) << "the daemon does not answer; " << session.log();
    ASSERT_TRUE(command("-s")) << session.log();
    const HostedPicture picture = waitForHostedGalaxy(stage, hacks, 30s);
    ASSERT_EQ(picture.problem, "") << session.log();
    std::cout << "ukui-screensaver: " << describe(picture) << "\n";
    EXPECT_EQ(picture.hack.commandLine, "/usr/lib/xscreensaver/orlinde -window-id " + std::to_string(picture.hack.window));
    EXPECT_LE(picture.rect.x, 0);
    EXPECT_LE(picture.rect.y, 0);
    EXPECT_GE(picture.rect.x + picture.rect.width, kWidth);
    EXPECT_GE(picture.rect.y + picture.rect.height, kHeight);
    EXPECT_EQ(waitForHostedMotion(stage, picture, 20s), "");
    // The daemon may say so a moment after its hack draws (seen beside another make test).
    EXPECT_TRUE(waitForState(kActive)) << "the hack runs, yet the daemon says it is inactive";

    stage.screen().pressAndReleaseKey("space");
    EXPECT_TRUE(waitUntil([&] { return hacks.survivors().empty(); }, 10s)) << "the hack outlived the key";
    EXPECT_TRUE(waitForState(kInactive)) << "still active after the key";

    // The daemon has no command to end it: the session's end does.
    session.terminateDaemon();
    EXPECT_TRUE(session.session().waitFor(15s)) << "the session outlived its daemon; " << session.log();
    EXPECT_TRUE(waitUntil([&] { return stageProcesses(stage).empty(); }, 10s))
        << "left running: " << testing::PrintToString(stageProcesses(stage));
}

INSTANTIATE_TEST_SUITE_P(From, UkuiScreensaver, testing::ValuesIn(hackSourcesUnderTest()),
                         [](const auto& info) { return std::string(hackSourceName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(UkuiScreensaver);

}  // namespace
