// The Linux build under the real screensaver daemon: xscreensaver, run on a stage as an
// unprivileged user with a home of its own whose settings select our hack alone.
#include "tests/support/galaxy_look.h"
#include "tests/support/saver_stage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The daemon refuses to run hacks as root.
constexpr int kDaemonUser = 65534;

// Live processes whose program (argv[0]) is `path`.
std::vector<pid_t> processesOf(const std::string& path) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream cmdline(entry.path() / "cmdline");
        std::string program;
        std::getline(cmdline, program, '\0');
        std::ifstream stat(entry.path() / "stat");
        std::string statLine;
        std::getline(stat, statLine);
        const auto close = statLine.rfind(')');
        const bool zombie = close != std::string::npos && statLine.size() > close + 2 && statLine[close + 2] == 'Z';
        if (program == path && !zombie) found.push_back(std::stoi(name));
    }
    return found;
}

// A home for the daemon's user, holding the settings and a copy of the saver that the
// user may run wherever the build tree is.
class DaemonHome {
public:
    explicit DaemonHome(const std::string& saver) {
        char folder[] = "/tmp/orlinde-xscreensaver-XXXXXX";
        if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = folder;
        hack = path + "/orlinde-saver";
        fs::copy_file(saver, hack);
        std::ofstream(path + "/.xscreensaver") << "mode: one\n"
                                                  "selected: 0\n"
                                                  "lock: False\n"
                                                  "splash: False\n"
                                                  "fade: False\n"
                                                  "unfade: False\n"
                                                  "timeout: 1:00:00\n"
                                                  "programs: \"Orlinde\" "
                                               << hack << " --root \\n\\\n";
        for (const auto& entry : fs::recursive_directory_iterator(path)) {
            if (chown(entry.path().c_str(), kDaemonUser, kDaemonUser) != 0) throw std::runtime_error("chown failed");
        }
        chmod(path.c_str(), 0755);
        chmod(hack.c_str(), 0755);
        if (chown(path.c_str(), kDaemonUser, kDaemonUser) != 0) throw std::runtime_error("chown failed");
    }
    ~DaemonHome() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    DaemonHome(const DaemonHome&) = delete;
    DaemonHome& operator=(const DaemonHome&) = delete;

    // A command run as the daemon's user with this home.
    std::vector<std::string> asUser(const std::vector<std::string>& command) const {
        std::vector<std::string> argv = {"/usr/bin/setpriv", "--reuid=" + std::to_string(kDaemonUser),
                                         "--regid=" + std::to_string(kDaemonUser), "--clear-groups",
                                         "/usr/bin/env", "--chdir=" + path, "HOME=" + path};
        argv.insert(argv.end(), command.begin(), command.end());
        return argv;
    }

    std::string path;
    std::string hack;
};

// xscreensaver-command, once it has a daemon to talk to.
bool command(SaverStage& stage, const DaemonHome& home, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    do {
        auto run = stage.stage().start(home.asUser({"/usr/bin/xscreensaver-command", what}));
        const auto status = run->waitFor(10s);
        if (status && *status == 0) return true;
        std::this_thread::sleep_for(300ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

class Xscreensaver : public testing::TestWithParam<SaverBuild> {};

TEST_P(Xscreensaver, DaemonRunsTheGalaxyFullScreenAndEndsIt) {
    SaverStage stage(GetParam(), 800, 600);
    const DaemonHome home(buildUnderTest()->saver);
    auto daemon = stage.stage().start(home.asUser({"/usr/bin/xscreensaver", "--no-splash", "--verbose"}));
    const auto log = [&] { return "daemon: " + daemon->standardError() + daemon->standardOutput(); };

    ASSERT_TRUE(command(stage, home, "-activate")) << log();
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::string problem = "not drawn";
    while (!problem.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(300ms);
        const ScreenImage image = stage.screen().capture();
        problem = galaxyProblem(image.width, image.height, [&](int x, int y) {
            const Rgb p = image.at(x, y);
            return PixelRgb{p.r, p.g, p.b};
        });
        for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}}) {
            if (problem.empty() && image.at(x, y).b < 50) problem = "a corner of the screen is not drawn";
        }
    }
    ASSERT_EQ(problem, "") << log();
    ASSERT_EQ(processesOf(home.hack).size(), 1u) << log();
    EXPECT_FALSE(stage.screen().waitForWindow("Orlinde Screensaver", 0ms)) << "it opened a window of its own";

    ASSERT_TRUE(command(stage, home, "-deactivate")) << log();
    const auto gone = std::chrono::steady_clock::now() + 10s;
    while (!processesOf(home.hack).empty() && std::chrono::steady_clock::now() < gone) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(processesOf(home.hack).empty()) << "the hack outlived the deactivation; " << log();
    EXPECT_EQ(log().find("orlinde-saver:"), std::string::npos) << "the hack complained; " << log();
    daemon->terminate(10s);
}

INSTANTIATE_TEST_SUITE_P(Builds, Xscreensaver, testing::ValuesIn(buildsUnderTest({SaverBuild::Linux})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Xscreensaver);

}  // namespace
