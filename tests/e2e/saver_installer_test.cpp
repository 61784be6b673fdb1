// The Windows installer under Wine's own msiexec, run quietly as a deployment tool runs
// it: installed, started from where it put the saver as Windows starts a screensaver,
// upgraded over an older version and over another build of its own, and removed without
// a trace.
#include "tests/e2e/selected_saver.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const char* const kUninstallKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char* const kProductsKey = "HKLM\\Software\\Classes\\Installer\\Products";
const char* const kInstalledSaver = "C:\\windows\\system32\\Orlinde.scr";

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A registry key as reg query prints it, with its values.
struct RegistryKey {
    std::string path;
    std::map<std::string, std::string> values;
};

// "reg query /s" output: a key's path at the start of a line, then its values indented,
// "    <name>    <type>    <data>".
std::vector<RegistryKey> parseQuery(const std::string& output) {
    std::vector<RegistryKey> keys;
    std::istringstream lines(withoutCarriageReturns(output));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("HKEY_", 0) == 0) {
            keys.push_back({line, {}});
        } else if (!keys.empty() && line.rfind("    ", 0) == 0) {
            const auto type = line.find("    REG_", 4);
            if (type == std::string::npos) continue;
            const auto data = line.find("    ", type + 4);
            keys.back().values[line.substr(4, type - 4)] = data == std::string::npos ? "" : line.substr(data + 4);
        }
    }
    return keys;
}

class Installer : public testing::TestWithParam<SaverBuild> {
protected:
    Installer() : stage(GetParam()) {}

    int msiexec(const std::string& action, const std::string& package) {
        auto run = stage.stage().startWindows({"msiexec", action, Stage::windowsPath(package), "/qn"});
        const auto status = run->waitFor(180s);
        EXPECT_TRUE(status) << "msiexec " << action << " " << package << " did not end";
        return status ? *status : -1;
    }

    // The keys under `key` whose `name` value is "Orlinde Screensaver".
    std::vector<RegistryKey> ours(const std::string& key, const std::string& name) {
        auto run = stage.stage().startWindows({"reg", "query", key, "/s"});
        const auto status = run->waitFor(60s);
        EXPECT_TRUE(status) << "reg query " << key << " did not end";
        std::vector<RegistryKey> found;
        for (auto& entry : parseQuery(run->standardOutput())) {
            if (entry.values[name] == "Orlinde Screensaver") found.push_back(entry);
        }
        return found;
    }
    // The Add/Remove Programs entries, and the installer's own record of the product.
    std::vector<RegistryKey> entries() { return ours(kUninstallKey, "DisplayName"); }
    std::vector<RegistryKey> products() { return ours(kProductsKey, "ProductName"); }

    std::string unixPath(std::string windowsPath) {
        for (char& c : windowsPath) {
            if (c == '\\') c = '/';
        }
        return stage.stage().winePrefix() + "/drive_c/" + windowsPath.substr(3);
    }

    // Every file and folder on drive C:.
    std::set<std::string> driveC() {
        std::set<std::string> names;
        const fs::path root = stage.stage().winePrefix() + "/drive_c";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            names.insert(entry.path().lexically_relative(root).string());
        }
        return names;
    }
    // What drive C: gained and lost since `before`, "" when nothing.
    std::string changesOnDriveC(const std::set<std::string>& before) {
        const auto after = driveC();
        std::string added, removed;
        for (const auto& name : after) {
            // The engine's own cache folder, which Windows always has, is no part of ours.
            if (!before.count(name) && name != "windows/Installer") added += " " + name;
        }
        for (const auto& name : before) {
            if (!after.count(name)) removed += " " + name;
        }
        return (added.empty() ? "" : "left on drive C:" + added) + (removed.empty() ? "" : " gone from drive C:" + removed);
    }

    SaverStage stage;
    const std::string package = environmentValue("ORLINDE_MSI");
    const std::string version = environmentValue("ORLINDE_VERSION");
    const std::string savedBytes = readFile(buildUnderTest()->saver);
};

TEST_P(Installer, PutsTheSaverInTheSystemFolderWhereWindowsStartsItAndTakesItAllAway) {
    ASSERT_FALSE(package.empty()) << "ORLINDE_MSI names no installer";
    const auto before = driveC();
    ASSERT_EQ(msiexec("/i", package), 0);
    EXPECT_TRUE(readFile(unixPath(kInstalledSaver)) == savedBytes) << "the installed saver differs from the build's";

    const auto found = entries();
    ASSERT_EQ(found.size(), 1u);
    auto values = found[0].values;
    EXPECT_EQ(values["Publisher"], "Orlinde");
    EXPECT_EQ(values["DisplayVersion"], version);
    EXPECT_NE(values["UninstallString"].find("MsiExec.exe /X{"), std::string::npos) << values["UninstallString"];
    // Add/Remove Programs takes an installer's product icon from its record of the product.
    const auto product = products();
    ASSERT_EQ(product.size(), 1u);
    const std::string icon = product[0].values.at("ProductIcon");
    EXPECT_TRUE(readFile(unixPath(icon)) == readFile(sourceDir() + "/resources/orlinde.ico")) << icon;

    auto select = stage.startTool("screensaver_control", {"select", kInstalledSaver});
    ASSERT_EQ(select->waitFor(60s), 0) << select->standardOutput();
    EXPECT_EQ(runSelectedSaverUntilAKey(stage), "started \"" + std::string(kInstalledSaver) + "\" /s\nended 0\n");

    ASSERT_EQ(msiexec("/x", package), 0);
    EXPECT_FALSE(fs::exists(unixPath(kInstalledSaver)));
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(products().empty());
    EXPECT_EQ(changesOnDriveC(before), "");
}

TEST_P(Installer, ReplacesAnOlderVersionWithOneEntry) {
    const std::string older = environmentValue("ORLINDE_OLDER_MSI");
    const std::string olderVersion = environmentValue("ORLINDE_OLDER_VERSION");
    ASSERT_FALSE(package.empty() || older.empty()) << "ORLINDE_MSI and ORLINDE_OLDER_MSI name the installers";
    ASSERT_EQ(msiexec("/i", older), 0);
    auto found = entries();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].values["DisplayVersion"], olderVersion);

    ASSERT_EQ(msiexec("/i", package), 0);
    found = entries();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].values["DisplayVersion"], version);
    EXPECT_EQ(products().size(), 1u);
    EXPECT_TRUE(readFile(unixPath(kInstalledSaver)) == savedBytes) << "the upgrade lost or changed the saver";

    ASSERT_EQ(msiexec("/x", package), 0);
    EXPECT_FALSE(fs::exists(unixPath(kInstalledSaver)));
    EXPECT_TRUE(entries().empty());
}

// Another build of the same version (the signed one, over the unsigned one) replaces it:
// Windows refuses a second package of one product, and Wine's msiexec says it installed
// it but leaves the earlier saver in place. ORLINDE_EARLIER_BUILD_MSI and _SAVER name the
// build installed first.
TEST_P(Installer, ReplacesAnotherBuildOfTheSameVersion) {
    const std::string earlier = environmentValue("ORLINDE_EARLIER_BUILD_MSI");
    const std::string earlierSaver = environmentValue("ORLINDE_EARLIER_BUILD_SAVER");
    ASSERT_FALSE(package.empty() || earlier.empty() || earlierSaver.empty())
        << "ORLINDE_MSI, ORLINDE_EARLIER_BUILD_MSI and ORLINDE_EARLIER_BUILD_SAVER name the builds";
    const std::string earlierBytes = readFile(earlierSaver);
    ASSERT_FALSE(earlierBytes == savedBytes) << "the two builds hold the same saver";
    const auto before = driveC();
    ASSERT_EQ(msiexec("/i", earlier), 0);
    ASSERT_TRUE(readFile(unixPath(kInstalledSaver)) == earlierBytes) << "the earlier build did not install";

    ASSERT_EQ(msiexec("/i", package), 0);
    const auto found = entries();
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(products().size(), 1u);
    EXPECT_TRUE(readFile(unixPath(kInstalledSaver)) == savedBytes) << "the earlier build's saver is still in place";

    ASSERT_EQ(msiexec("/x", package), 0);
    EXPECT_FALSE(fs::exists(unixPath(kInstalledSaver)));
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(products().empty());
    EXPECT_EQ(changesOnDriveC(before), "");
}

// On 64-bit Windows the 32-bit product goes where Windows looks for 32-bit screensavers,
// and its entry into the 32-bit view of the registry (ORLINDE_PRODUCT_MSI: the product's
// installer; ORLINDE_PRODUCT_SAVER: the .scr in it). Only a 64-bit Wine has that folder.
TEST_P(Installer, PutsTheProductIntoSysWOW64) {
    if (stage.stage().wine()->bits == 32) {
        GTEST_SKIP() << "32-bit Wine has no SysWOW64; the x86_64 tree runs this under 64-bit Wine, as make test does"
                        " where the kernel runs no 32-bit programs (ORLINDE_WINDOWS_TEST_BUILD=windows64 anywhere)";
    }
    const std::string product = environmentValue("ORLINDE_PRODUCT_MSI");
    const std::string productSaver = environmentValue("ORLINDE_PRODUCT_SAVER");
    ASSERT_FALSE(product.empty() || productSaver.empty()) << "ORLINDE_PRODUCT_MSI and ORLINDE_PRODUCT_SAVER are unset";
    const char* const wow64Saver = "C:\\windows\\syswow64\\Orlinde.scr";
    const char* const wow64Entries = "HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    ASSERT_EQ(msiexec("/i", product), 0);
    EXPECT_TRUE(readFile(unixPath(wow64Saver)) == readFile(productSaver)) << "SysWOW64 holds no copy of the product";
    EXPECT_FALSE(fs::exists(unixPath(kInstalledSaver))) << "the 32-bit saver went into the 64-bit system folder";
    auto found = ours(wow64Entries, "DisplayName");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].values["Publisher"], "Orlinde");
    EXPECT_EQ(found[0].values["DisplayVersion"], version);

    ASSERT_EQ(msiexec("/x", product), 0);
    EXPECT_FALSE(fs::exists(unixPath(wow64Saver)));
    EXPECT_TRUE(ours(wow64Entries, "DisplayName").empty());
}

INSTANTIATE_TEST_SUITE_P(Builds, Installer, testing::ValuesIn(buildsUnderTest({SaverBuild::Windows})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Installer);

}  // namespace
