// The Windows build installed the way the Screen Saver settings install one (copied into
// the system folder, named and turned on in HKCU\Control Panel\Desktop) and started from
// there as Windows starts it, with /s.
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string withoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::string linesStartingWith(const std::string& text, const std::vector<std::string>& starts) {
    std::istringstream lines(withoutCarriageReturns(text));
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        for (const auto& start : starts) {
            if (line.rfind(start, 0) == 0) kept += line + "\n";
        }
    }
    return kept;
}

class InstalledSaver : public testing::TestWithParam<SaverBuild> {};

TEST_P(InstalledSaver, RunsFromTheSystemFolderAsWindowsStartsIt) {
    SaverStage stage(GetParam());
    auto install = stage.startTool("screensaver_control", {"install", stage.saverProgram()});
    const auto installed = install->waitFor(60s);
    ASSERT_TRUE(installed);
    const std::string installOutput = withoutCarriageReturns(install->standardOutput());
    ASSERT_EQ(*installed, 0) << installOutput;
    EXPECT_EQ(installOutput, "installed C:\\windows\\system32\\Orlinde.scr\n");
    const std::string copy = stage.stage().winePrefix() + "/drive_c/windows/system32/Orlinde.scr";
    EXPECT_TRUE(readFile(copy) == readFile(buildUnderTest()->saver)) << "the system folder's copy differs";

    auto windows = stage.startTool("screensaver_control", {"start"});
    const auto window = stage.screen().waitForWindow("Orlinde Screensaver", 60s);
    ASSERT_TRUE(window) << "no saver window; " << windows->standardOutput();
    EXPECT_EQ(window->width, stage.screen().width());
    EXPECT_EQ(window->height, stage.screen().height());
    std::this_thread::sleep_for(500ms);

    stage.screen().moveMouse(stage.screen().width() / 2, stage.screen().height() / 2);
    stage.screen().pressAndReleaseKey("space");
    const auto status = windows->waitFor(30s);
    ASSERT_TRUE(status) << "the saver did not end; " << windows->standardOutput();
    EXPECT_EQ(*status, 0);
    // The saver's own progress lines come between the helper's, on the same output.
    EXPECT_EQ(linesStartingWith(windows->standardOutput(), {"started ", "ended "}),
              "started \"C:\\windows\\system32\\Orlinde.scr\" /s\nended 0\n");
}

INSTANTIATE_TEST_SUITE_P(Builds, InstalledSaver, testing::ValuesIn(buildsUnderTest({SaverBuild::Windows})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(InstalledSaver);

}  // namespace
