// The Linux program where Debian's xscreensaver looks for hacks (make install with
// PREFIX=/usr, or the Debian package), started as its users start it: the daemon blanks the
// screen with it, the settings program previews it. Both run as an unprivileged user (the
// daemon runs no hacks as root) whose settings list the program alone, by name: the daemon
// puts its hack folder on the hacks' PATH.
#include "tests/support/hack_layer.h"
#include "tests/support/host_home.h"
#include "tests/support/hosted_hack.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int kUser = 65534;
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

const char* const kSettings =
    "mode: one\n"
    "selected: 0\n"
    "lock: False\n"
    "splash: False\n"
    "fade: False\n"
    "unfade: False\n"
    "timeout: 1:00:00\n"
    "programs: \"Orlinde\" orlinde-saver --root \\n\\\n";

class Xscreensaver : public testing::TestWithParam<HackSource> {
protected:
    Xscreensaver() : layer(installedHack(GetParam())), home(kUser) { home.write(".xscreensaver", kSettings); }

    void startDaemon() {
        daemon = stage.stage().start(layer.inNamespace(home.asUser({"/usr/bin/xscreensaver", "--no-splash", "--verbose"})));
    }
    std::string log() const { return "daemon: " + daemon->standardError() + daemon->standardOutput(); }

    // xscreensaver-command, once the daemon answers.
    bool command(const std::string& what) {
        return waitUntil(
            [&] {
                auto run = stage.stage().start(home.asUser({"/usr/bin/xscreensaver-command", what}));
                const auto status = run->waitFor(10s);
                return status && *status == 0;
            },
            20s);
    }

    // The daemon ends at -exit, and with it everything it started.
    void expectExitEndsEverything() {
        ASSERT_TRUE(command("-exit")) << log();
        const auto status = daemon->waitFor(15s);
        EXPECT_TRUE(status) << "the daemon outlived -exit; " << log();
        EXPECT_TRUE(waitUntil([&] { return hacks.survivors().empty(); }, 10s)) << "a hack outlived its host";
        EXPECT_TRUE(waitUntil([&] { return stageProcesses(stage).empty(); }, 10s))
            << "left running: " << testing::PrintToString(stageProcesses(stage));
        EXPECT_EQ(log().find("orlinde-saver:"), std::string::npos) << "the hack complained; " << log();
    }

    SaverStage stage{SaverBuild::Linux, kWidth, kHeight};
    const HackLayer& layer;
    HostHome home;
    HostedHacks hacks{stage};
    std::unique_ptr<ChildProcess> daemon;
};

TEST_P(Xscreensaver, DaemonBlanksWithItAndEndsIt) {
    startDaemon();
    ASSERT_TRUE(command("-activate")) << log();
    const HostedPicture picture = waitForHostedGalaxy(stage, hacks, 30s);
    ASSERT_EQ(picture.problem, "") << log();
    std::cout << "xscreensaver daemon: " << describe(picture) << "\n";
    EXPECT_EQ(picture.hack.commandLine, "orlinde-saver --root");
    EXPECT_EQ(picture.rect.width, kWidth);
    EXPECT_EQ(picture.rect.height, kHeight);

    EXPECT_EQ(deactivateAndActivateAgain(hacks, [&](const char* what) { return command(what); }, "-deactivate", "-activate"), "")
        << log();
    expectExitEndsEverything();
}

TEST_P(Xscreensaver, SettingsPreviewItInTheirPane) {
    startDaemon();
    ASSERT_TRUE(command("-version")) << log();
    // A desktop session has a bus; the settings program's helpers end with it.
    auto settings = stage.stage().start(
        layer.inNamespace(home.asUser({"/usr/bin/dbus-run-session", "--", "/usr/bin/xscreensaver-settings"})));
    const HostedPicture picture = waitForHostedGalaxy(stage, hacks, 60s);
    ASSERT_EQ(picture.problem, "") << "settings: " << settings->standardError();
    std::cout << "xscreensaver-settings preview: " << describe(picture) << "\n";

    EXPECT_EQ(closeHost(stage, hacks, *settings, "XScreenSaver"), "") << settings->standardError();
    expectExitEndsEverything();
}

INSTANTIATE_TEST_SUITE_P(From, Xscreensaver, testing::ValuesIn(hackSourcesUnderTest()),
                         [](const auto& info) { return std::string(hackSourceName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Xscreensaver);

}  // namespace
