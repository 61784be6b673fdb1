// The Linux program where MATE's screensaver looks for hacks (make install with PREFIX=/usr,
// or the Debian package), started as its users start it: the daemon, in a D-Bus session with
// its settings in gsettings (the keyfile backend: the default one keeps values set from
// outside from reaching the daemon here), blanks the screen with the theme named after the
// desktop entry; the preferences program previews it.
#include "tests/support/hack_layer.h"
#include "tests/support/hosted_hack.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The session: its bus address goes to a file for the commands, the settings select the
// program alone, and the daemon runs in the foreground.
const char* const kSession =
    "gsettings set org.mate.screensaver mode single\n"
    "gsettings set org.mate.screensaver themes \"['screensavers-orlinde-saver']\"\n"
    "gsettings set org.mate.screensaver lock-enabled false\n"
    "echo \"$DBUS_SESSION_BUS_ADDRESS\" > \"$HOME/bus.new\" && mv \"$HOME/bus.new\" \"$HOME/bus\"\n"
    "exec mate-screensaver --no-daemon --debug\n";

class MateScreensaver : public testing::TestWithParam<HackSource> {
protected:
    MateScreensaver() : layer(installedHack(GetParam())), home(0) {
        daemon = stage.stage().start(layer.inNamespace(
            {"/usr/bin/env", "HOME=" + home.path(), "GSETTINGS_BACKEND=keyfile", "/usr/bin/dbus-run-session", "--",
             "/bin/sh", "-ec", kSession}));
    }
    std::string log() const { return "daemon: " + daemon->standardError() + daemon->standardOutput(); }

    // The session's environment, once the daemon is there to answer.
    std::vector<std::string> session() {
        std::string bus;
        waitUntil([&] { return static_cast<bool>(std::ifstream(home.path() + "/bus") >> bus); }, 20s);
        return {"HOME=" + home.path(), "GSETTINGS_BACKEND=keyfile", "DBUS_SESSION_BUS_ADDRESS=" + bus};
    }

    bool command(const std::string& what) {
        const auto environment = session();
        return waitUntil(
            [&] {
                auto run = stage.stage().start({"/usr/bin/mate-screensaver-command", what}, environment);
                const auto status = run->waitFor(10s);
                return status && *status == 0;
            },
            20s);
    }

    // The daemon ends at --exit, its session with it, and everything they started.
    void expectExitEndsEverything() {
        ASSERT_TRUE(command("--exit")) << log();
        EXPECT_TRUE(daemon->waitFor(15s)) << "the daemon outlived --exit; " << log();
        EXPECT_TRUE(waitUntil([&] { return hacks.survivors().empty(); }, 10s)) << "a hack outlived its host";
        EXPECT_TRUE(waitUntil([&] { return stageProcesses(stage).empty(); }, 10s))
            << "left running: " << testing::PrintToString(stageProcesses(stage));
    }

    SaverStage stage{SaverBuild::Linux, kWidth, kHeight};
    const HackLayer& layer;
    HostHome home;
    HostedHacks hacks{stage};
    std::unique_ptr<ChildProcess> daemon;
};

TEST_P(MateScreensaver, DaemonBlanksWithItAndEndsIt) {
    ASSERT_TRUE(command("--activate")) << log();
    ASSERT_TRUE(waitUntil([&] { return !hacks.running().empty(); }, 30s)) << log();
    const auto seen = hacks.running();
    ASSERT_EQ(seen.size(), 1u) << log();
    EXPECT_EQ(seen[0].commandLine.rfind("/usr/libexec/xscreensaver/orlinde-saver --root", 0), 0u)
        << seen[0].commandLine;
    const auto rect = windowRectangle(stage.displayName(), seen[0].window);
    ASSERT_TRUE(rect) << "no window in XSCREENSAVER_WINDOW";
    EXPECT_EQ(rect->width, kWidth);
    EXPECT_EQ(rect->height, kHeight);
    const GalaxyFit fit = waitForGalaxy(stage.screen(), *rect, 30s);
    EXPECT_EQ(fit.problem, "") << log();
    std::cout << "mate-screensaver daemon: " << describe(fit, *rect) << "\n";
    EXPECT_FALSE(stage.screen().waitForWindow("Orlinde Screensaver", 0ms)) << "it opened a window of its own";

    ASSERT_TRUE(command("--deactivate")) << log();
    EXPECT_TRUE(waitUntil([&] { return hacks.running().empty(); }, 10s)) << "the hack outlived the deactivation";
    ASSERT_TRUE(command("--activate")) << log();
    EXPECT_TRUE(waitUntil([&] { return !hacks.running().empty(); }, 30s)) << "not run again; " << log();
    expectExitEndsEverything();
}

TEST_P(MateScreensaver, PreferencesPreviewItInTheirPane) {
    auto preferences =
        stage.stage().start(layer.inNamespace({"/usr/bin/mate-screensaver-preferences"}), session());
    const auto previewed = [&] {
        const auto seen = hacks.running();
        return seen.size() == 1 && seen[0].window != 0;
    };
    ASSERT_TRUE(waitUntil(previewed, 60s)) << "preferences: " << preferences->standardError();
    const auto rect = windowRectangle(stage.displayName(), hacks.running()[0].window);
    ASSERT_TRUE(rect);
    const GalaxyFit fit = waitForGalaxy(stage.screen(), *rect, 30s);
    EXPECT_EQ(fit.problem, "") << preferences->standardError();
    std::cout << "mate-screensaver-preferences preview: " << describe(fit, *rect) << "\n";
    EXPECT_FALSE(stage.screen().waitForWindow("Orlinde Screensaver", 0ms)) << "it opened a window of its own";

    const auto window = topLevelWindow(stage, "Screensaver Preferences");
    ASSERT_TRUE(window) << "no preferences window";
    stage.screen().requestClose(*window);
    EXPECT_TRUE(preferences->waitFor(15s)) << "the preferences stayed open";
    EXPECT_TRUE(waitUntil([&] { return hacks.survivors().empty(); }, 10s)) << "the preview outlived the preferences";
    expectExitEndsEverything();
}

INSTANTIATE_TEST_SUITE_P(From, MateScreensaver, testing::ValuesIn(hackSourcesUnderTest()),
                         [](const auto& info) { return std::string(hackSourceName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MateScreensaver);

}  // namespace
