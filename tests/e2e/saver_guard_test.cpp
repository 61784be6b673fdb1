// The single-instance guard: switch-less and unknown-switch runs take it, /s does not.
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Counts only windows whose title is exactly "Orlinde Screensaver", so the tests can tell how many
// saver windows exist at any moment: none, one, or one per run.
std::size_t saverWindowCount(XScreen& screen) {
    const auto windows = screen.titledWindows();
    return static_cast<std::size_t>(std::count_if(
        windows.begin(), windows.end(), [](const ScreenWindow& w) { return w.title == "Orlinde Screensaver"; }));
}

// The second parameter is the switch a guarded run gets; an empty string stands for a run with no
// arguments at all.
class SaverGuard : public testing::TestWithParam<std::tuple<SaverBuild, const char*>> {};

TEST_P(SaverGuard, SecondGuardedRunExitsAndSaverRunStillStarts) {
    const auto [build, guardedSwitch] = GetParam();
    // An empty switch becomes an empty argument list, not one empty argument, so the no-switch
    // case really starts the saver bare.
    const std::vector<std::string> guardedArgs =
        std::string(guardedSwitch).empty() ? std::vector<std::string>{} : std::vector<std::string>{guardedSwitch};
    SaverStage stage(build);

    auto first = stage.startSaver(guardedArgs);
    ASSERT_TRUE(stage.screen().waitForWindow("Orlinde Screensaver", 30s)) << "the first run opened no window";
    // The window is known to exist by now, so the short wait only fetches its geometry for the
    // full-screen check.
    const auto firstWindow = stage.screen().waitForWindow("Orlinde Screensaver", 1s);
    ASSERT_TRUE(firstWindow);
    EXPECT_EQ(firstWindow->width, stage.screen().width()) << "the guarded run is not full screen";

    auto second = stage.startSaver(guardedArgs);
    std::optional<int> status;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Polls the second run every 100 ms for up to 20 s. status keeps the last poll's result, so
    // the loop ends on either an exit or the deadline. Each pass asserts there is still one
    // window, which catches a second window that opens even briefly.
    while (!(status = second->waitFor(100ms)) && std::chrono::steady_clock::now() < deadline) {
        ASSERT_EQ(saverWindowCount(stage.screen()), 1u) << "the second guarded run opened a window";
    }
    ASSERT_TRUE(status) << "the second guarded run did not end";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(first->running());

    // On Windows the new run takes the foreground, and the first one ends as a saver does
    // when another program takes it; on X11 without a window manager both go on.
    auto unguarded = stage.startSaver({"/s"});
    // Windows leaves one saver window after an /s run starts, because the first run ends; X11
    // without a window manager leaves two.
    const std::size_t expected = build == SaverBuild::Windows ? 1u : 2u;
    const auto until = std::chrono::steady_clock::now() + 30s;
    // On Windows the wait also needs the first run to have ended. waitFor(0ms) polls without
    // blocking, and an exit status of 0 still counts as ended, because only an empty optional is
    // false.
    while (!(saverWindowCount(stage.screen()) == expected && (expected == 2 || first->waitFor(0ms))) &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(saverWindowCount(stage.screen()), expected) << "an /s run did not start next to the guarded one";
    EXPECT_TRUE(unguarded->running());
    if (build == SaverBuild::Windows) {
        // Comparing the optional to 0 fails both when the first run is still going (empty) and
        // when it ended with a non-zero status.
        EXPECT_EQ(first->waitFor(0ms), 0) << "the first run went on behind the new one";
    }
}

// Builds are crossed with a bare run and an upper-case /S, which is expected to be guarded, unlike
// the lower-case /s used above.
INSTANTIATE_TEST_SUITE_P(Switches, SaverGuard,
                         testing::Combine(testing::ValuesIn(buildsUnderTest()),
                                          testing::Values("", "/S")),
                         [](const auto& info) {
                             const std::string sw = std::get<1>(info.param);
                             // Names tests such as "UpperS_" followed by the build's name.
                             return (sw.empty() ? std::string("NoSwitch") : std::string("UpperS")) + "_" +
                                    buildName(std::get<0>(info.param));
                         });

// On Linux the guard is the user's and the display's, as the Windows event is the
// session's: another user, or the same user on another display, is not held back, and
// another user cannot keep us from running by taking our guard's name.
class SaverGuardScope : public testing::TestWithParam<SaverBuild> {};

constexpr int kNobody = 65534;

// setpriv sets the real and effective user and group to kNobody and drops supplementary groups.
// The "--" keeps the saver's own arguments from being read as setpriv options.
std::vector<std::string> asNobody(const std::vector<std::string>& argv) {
    std::vector<std::string> command = {"/usr/bin/setpriv", "--reuid=" + std::to_string(kNobody),
                                        "--regid=" + std::to_string(kNobody), "--clear-groups", "--"};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

// Waits while fewer than count windows exist, for up to 30 s, then demands an exact match. With
// count 1 and two windows already open, the loop exits at once and returns false.
bool waitForSaverWindows(XScreen& screen, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (saverWindowCount(screen) < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
    }
    return saverWindowCount(screen) == count;
}

TEST_P(SaverGuardScope, AnotherUserOrDisplayIsNotHeldBack) {
    SaverStage stage(GetParam());
    auto mine = stage.startSaver({});
    ASSERT_TRUE(waitForSaverWindows(stage.screen(), 1)) << mine->standardError();

    // Without a home of its own Mesa cannot keep a shader cache: it says so and goes on.
    auto theirs = stage.stage().start(asNobody({stage.saverProgram()}), {"HOME=/"});
    EXPECT_TRUE(waitForSaverWindows(stage.screen(), 2)) << "another user's run was held back: "
                                                        << theirs->standardError();

    // A second stage provides another display, where the same user's run must not be stopped by
    // the first stage's guard.
    SaverStage elsewhere(GetParam());
    auto mineElsewhere = elsewhere.startSaver({});
    EXPECT_TRUE(waitForSaverWindows(elsewhere.screen(), 1)) << "a run on another display was held back";

    auto second = stage.startSaver({});
    const auto status = second->waitFor(20s);
    ASSERT_TRUE(status) << "a second run of the same user on the same display did not end";
    EXPECT_EQ(*status, 0);
    // The two windows on this display belong to mine and theirs; mineElsewhere's window is on the
    // other stage's screen.
    EXPECT_EQ(saverWindowCount(stage.screen()), 2u);
    EXPECT_TRUE(mine->running() && theirs->running() && mineElsewhere->running());
}

// Another user holds the name our guard would have, listening as our holder does.
class NameSquatter {
public:
    // The constructor forks a child that binds and listens on the name as kNobody, then reports
    // success through a one-byte pipe. The parent blocks on that byte, so held() reflects the
    // child's bind before the test starts the saver.
    explicit NameSquatter(const std::string& name) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // setgid comes first because, once the uid is no longer privileged, the group could no
            // longer be changed.
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
            // The child is killed if the test process dies, so a crashed test does not leave the
            // name held.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // address is zero-filled, so sun_path[0] stays NUL and the name lands in the abstract
            // namespace, with no file created.
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            // The length covers the leading NUL and the name's bytes only. For a 30-byte name it
            // is offsetof(sun_path) + 31, so trailing zeros are not part of the abstract name.
            const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            const char held = bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 8) == 0;
            if (write(ready[1], &held, 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(ready[1]);
        char held = 0;
        // held_ is true only if the fork succeeded, one byte arrived and that byte is non-zero. A
        // failed pipe leaves pid_ at -1 and held_ false.
        held_ = pid_ > 0 && read(ready[0], &held, 1) == 1 && held;
        close(ready[0]);
    }
    ~NameSquatter() {
        // Nothing to reap when pipe or fork failed; the child itself never returns to reach this
        // destructor.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

TEST_P(SaverGuardScope, AnotherUserHoldingTheNameDoesNotBlockIt) {
    SaverStage stage(GetParam());
    // The squatter runs as kNobody but takes the name built from this test user's euid and
    // display, which is exactly the guard name the saver would look for.
    NameSquatter squatter("K_OPENGL_SCREENSAVER." + std::to_string(geteuid()) + "." + stage.displayName());
    ASSERT_TRUE(squatter.held());
    auto saver = stage.startSaver({});
    EXPECT_TRUE(waitForSaverWindows(stage.screen(), 1)) << "blocked by another user's socket: "
                                                        << saver->standardError();
}

// Only Linux builds take part. The list can be empty, and the macro below keeps that from failing
// the run.
INSTANTIATE_TEST_SUITE_P(Builds, SaverGuardScope, testing::ValuesIn(buildsUnderTest({SaverBuild::Linux})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverGuardScope);

}  // namespace
