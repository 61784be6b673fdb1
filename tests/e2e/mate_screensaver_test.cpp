// The Linux program where MATE's screensaver looks for hacks (make install with PREFIX=/usr,
// or the Debian package), started as its users start it: the daemon, in a D-Bus session with
// its settings in gsettings, blanks the screen with the theme named after the desktop entry;
// the preferences program previews it.
#include "tests/support/hack_layer.h"
#include "tests/support/host_session.h"
#include "tests/support/hosted_hack.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The settings select the program alone; the daemon runs in the foreground.
const char* const kSettings =
    "gsettings set org.mate.screensaver mode single\n"
    "gsettings set org.mate.screensaver themes \"['screensavers-orlinde-saver']\"\n"
    "gsettings set org.mate.screensaver lock-enabled false\n";

class MateScreensaver : public testing::TestWithParam<HackSource> {
protected:
    std::string log() const { return session.log(); }

    bool command(const std::string& what) {
        return session.command({"/usr/bin/mate-screensaver-command", what}).has_value();
    }

    // The daemon ends at --exit, its session with it, and everything they started.
    void expectExitEndsEverything() {
        ASSERT_TRUE(command("--exit")) << log();
        EXPECT_TRUE(session.session().waitFor(15s)) << "the daemon outlived --exit; " << log();
        EXPECT_TRUE(waitUntil([&] { return hacks.survivors().empty(); }, 10s)) << "a hack outlived its host";
        EXPECT_TRUE(waitUntil([&] { return stageProcesses(stage).empty(); }, 10s))
            << "left running: " << testing::PrintToString(stageProcesses(stage));
    }

    SaverStage stage{SaverBuild::Linux, kWidth, kHeight};
    const HackLayer& layer = installedHack(GetParam());
    HostSession session{stage, layer, kSettings, "mate-screensaver --no-daemon --debug"};
    HostedHacks hacks{stage};
};

TEST_P(MateScreensaver, DaemonBlanksWithItAndEndsIt) {
    ASSERT_TRUE(command("--activate")) << log();
    const HostedPicture picture = waitForHostedGalaxy(stage, hacks, 30s);
    ASSERT_EQ(picture.problem, "") << log();
    std::cout << "mate-screensaver daemon: " << describe(picture) << "\n";
    EXPECT_EQ(picture.hack.commandLine, "/usr/libexec/xscreensaver/orlinde-saver --root");
    EXPECT_EQ(picture.rect.width, kWidth);
    EXPECT_EQ(picture.rect.height, kHeight);

    EXPECT_EQ(deactivateAndActivateAgain(hacks, [&](const char* what) { return command(what); }, "--deactivate", "--activate"), "")
        << log();
    expectExitEndsEverything();
}

TEST_P(MateScreensaver, PreferencesPreviewItInTheirPane) {
    auto preferences =
        stage.stage().start(layer.inNamespace({"/usr/bin/mate-screensaver-preferences"}), session.environment());
    const HostedPicture picture = waitForHostedGalaxy(stage, hacks, 60s);
    ASSERT_EQ(picture.problem, "") << "preferences: " << preferences->standardError();
    std::cout << "mate-screensaver-preferences preview: " << describe(picture) << "\n";

    EXPECT_EQ(closeHost(stage, hacks, *preferences, "Screensaver Preferences"), "") << preferences->standardError();
    expectExitEndsEverything();
}

INSTANTIATE_TEST_SUITE_P(From, MateScreensaver, testing::ValuesIn(hackSourcesUnderTest()),
                         [](const auto& info) { return std::string(hackSourceName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MateScreensaver);

}  // namespace
