// What make install puts where: the layout of Debian's xscreensaver hacks under any PREFIX
// (and DESTDIR), with a desktop entry that names the installed program and passes
// desktop-file-validate, and the relative link UKUI's screensaver runs.
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that the installed program and the built one are compared byte for byte.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh directory under /tmp used as DESTDIR for one install. The destructor removes it with
// everything in it and ignores errors, so it never throws. Copying is deleted so only one object
// removes the directory.
struct Destination {
    Destination() {
        // mkdtemp overwrites the trailing XXXXXX in place, so the template must be a writable
        // array.
        char folder[] = "/tmp/orlinde-install-XXXXXX";
        if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = folder;
    }
    ~Destination() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;
    std::string path;
};

class LinuxInstall : public testing::TestWithParam<const char*> {};

TEST_P(LinuxInstall, PutsEachFileWhereTheHostsLook) {
    const std::string prefix = GetParam();
    const Destination destination;
    // DESTDIR in the environment stages every file under destination.path. The prefix is still
    // what the installed files name.
    ChildProcess install({ORLINDE_CMAKE, "--install", buildUnderTest()->tree, "--prefix", prefix},
                         std::vector<std::string>{"DESTDIR=" + destination.path});
    ASSERT_EQ(install.waitFor(60s), 0) << install.standardError();

    // For the prefix /opt/orlinde, root is <tmp>/opt/orlinde, where the install put the files.
    const std::string root = destination.path + prefix;
    const std::string hack = root + "/libexec/xscreensaver/orlinde-saver";
    EXPECT_EQ(readFile(hack), readFile(buildUnderTest()->saver));
    // Comparing with == checks every bit, so the mode must be exactly 0755. An extra write or
    // setuid bit fails the test.
    EXPECT_TRUE(fs::status(hack).permissions() == (fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec));
    const std::string settings = readFile(root + "/share/xscreensaver/config/orlinde-saver.xml");
    EXPECT_NE(settings.find("<screensaver name=\"orlinde-saver\" _label=\"Orlinde\">"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<command arg=\"--root\"/>"), std::string::npos) << settings;
    EXPECT_NE(readFile(root + "/share/man/man6/orlinde-saver.6").find(".SH NAME"), std::string::npos);
    const std::string link = root + "/lib/xscreensaver/orlinde";
    std::error_code error;
    // The target is relative: two levels up from lib/xscreensaver is the prefix. The link
    // therefore resolves both under DESTDIR and after installation, whatever the prefix.
    EXPECT_EQ(fs::read_symlink(link, error), "../../libexec/xscreensaver/orlinde-saver") << error.message();
    EXPECT_TRUE(fs::equivalent(link, hack, error)) << "the link does not lead to the program";

    const std::string entryPath = root + "/share/applications/screensavers/orlinde-saver.desktop";
    const std::string entry = readFile(entryPath);
    // The leading and trailing newlines make this match a whole line. The path carries the prefix
    // alone, not the DESTDIR staging folder.
    EXPECT_NE(entry.find("\nExec=" + prefix + "/libexec/xscreensaver/orlinde-saver --root\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nTryExec=" + prefix + "/libexec/xscreensaver/orlinde-saver\n"), std::string::npos) << entry;
    ChildProcess validate({"/usr/bin/desktop-file-validate", "--no-hints", entryPath}, std::vector<std::string>{});
    EXPECT_EQ(validate.waitFor(30s), 0) << validate.standardOutput() << validate.standardError();
    // A zero status is not enough; the validator must also print nothing.
    EXPECT_EQ(validate.standardOutput(), "");
}

// Without a Linux build the list is empty, and the macro below keeps the uninstantiated suite from
// being reported.
INSTANTIATE_TEST_SUITE_P(Prefixes, LinuxInstall,
                         testing::ValuesIn(buildsUnderTest({SaverBuild::Linux}).empty()
                                               ? std::vector<const char*>{}
                                               : std::vector<const char*>{"/usr", "/usr/local", "/opt/orlinde"}),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Turns slashes into underscores, so /usr/local becomes
                             // Prefix_usr_local.
                             for (char& c : name) c = c == '/' ? '_' : c;
                             return "Prefix" + name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LinuxInstall);

}  // namespace
