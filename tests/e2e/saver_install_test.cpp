// The Windows build installed the way the Screen Saver settings install one (copied into
// the system folder, named and turned on in HKCU\Control Panel\Desktop) and started from
// there as Windows starts it, with /s.
#include "tests/e2e/selected_saver.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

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

    EXPECT_EQ(runSelectedSaverUntilAKey(stage), "started \"C:\\windows\\system32\\Orlinde.scr\" /s\nended 0\n");
}

INSTANTIATE_TEST_SUITE_P(Builds, InstalledSaver, testing::ValuesIn(buildsUnderTest({SaverBuild::Windows})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(InstalledSaver);

}  // namespace
