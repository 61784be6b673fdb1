// The Linux build as installed and run by the real screensaver daemon: xscreensaver, on a
// stage as an unprivileged user with a home of its own whose settings select our hack alone.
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

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `cmake --install` of the tree under test, as `make install` runs it; its status.
int install(const std::string& prefix, const std::string& destdir = "") {
    std::vector<std::string> environment;
    if (!destdir.empty()) environment.push_back("DESTDIR=" + destdir);
    ChildProcess run({ORLINDE_CMAKE, "--install", buildUnderTest()->tree, "--prefix", prefix}, environment);
    const auto status = run.waitFor(60s);
    return status ? *status : -1;
}

// A folder of the test's own, removed with everything in it.
struct TempFolder {
    TempFolder() {
        char folder[] = "/tmp/orlinde-install-XXXXXX";
        if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = folder;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

// A home for the daemon's user: the program installed in it, where the user may run it
// wherever the build tree is, and settings that select it alone.
class DaemonHome {
public:
    DaemonHome() {
        if (install(home.path + "/usr") != 0) throw std::runtime_error("cmake --install failed");
        path = home.path;
        hack = path + "/usr/bin/orlinde-saver";
        std::ofstream(path + "/.xscreensaver") << "mode: one\n"
                                                  "selected: 0\n"
                                                  "lock: False\n"
                                                  "splash: False\n"
                                                  "fade: False\n"
                                                  "unfade: False\n"
                                                  "timeout: 1:00:00\n"
                                                  "programs: \"Orlinde\" "
                                               << hack << " --root \\n\\\n";
        chmod(path.c_str(), 0755);
        for (const auto& entry : fs::recursive_directory_iterator(path)) {
            if (chown(entry.path().c_str(), kDaemonUser, kDaemonUser) != 0) throw std::runtime_error("chown failed");
        }
        if (chown(path.c_str(), kDaemonUser, kDaemonUser) != 0) throw std::runtime_error("chown failed");
    }

    // A command run as the daemon's user with this home.
    std::vector<std::string> asUser(const std::vector<std::string>& command) const {
        std::vector<std::string> argv = {"/usr/bin/setpriv", "--reuid=" + std::to_string(kDaemonUser),
                                         "--regid=" + std::to_string(kDaemonUser), "--clear-groups",
                                         "/usr/bin/env", "--chdir=" + path, "HOME=" + path};
        argv.insert(argv.end(), command.begin(), command.end());
        return argv;
    }

    TempFolder home;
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
    const DaemonHome home;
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

// What `make install DESTDIR=... PREFIX=/usr` puts where.
TEST_P(Xscreensaver, InstallPutsTheProgramItsSettingsAndADesktopEntry) {
    const TempFolder destination;
    ASSERT_EQ(install("/usr", destination.path), 0);
    const std::string usr = destination.path + "/usr";
    EXPECT_EQ(readFile(usr + "/bin/orlinde-saver"), readFile(buildUnderTest()->saver));
    EXPECT_TRUE(fs::status(usr + "/bin/orlinde-saver").permissions() == (fs::perms::owner_all | fs::perms::group_read |
                                                                           fs::perms::group_exec | fs::perms::others_read |
                                                                           fs::perms::others_exec));
    const std::string settings = readFile(usr + "/share/xscreensaver/config/orlinde-saver.xml");
    EXPECT_NE(settings.find("<screensaver name=\"orlinde-saver\" _label=\"Orlinde\">"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<command arg=\"--root\"/>"), std::string::npos) << settings;
    const std::string entry = readFile(usr + "/share/applications/screensavers/orlinde-saver.desktop");
    EXPECT_NE(entry.find("\nExec=/usr/bin/orlinde-saver --root\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nCategories=Screensaver;\n"), std::string::npos) << entry;
}

INSTANTIATE_TEST_SUITE_P(Builds, Xscreensaver, testing::ValuesIn(buildsUnderTest({SaverBuild::Linux})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Xscreensaver);

}  // namespace
