#include "render/gl_entry_points.h"
#include "tests/support/gl_cell.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

TEST(GlContext, SaverHintsGiveVersion2WithEveryEntryPoint) {
    GlTestContext context;
    int major = 0, minor = 0;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    ASSERT_EQ(std::sscanf(version, "%d.%d", &major, &minor), 2) << version;
    EXPECT_GE(major * 10 + minor, 20) << version;
    EXPECT_EQ(context.missingEntryPoints(), 0);
    // Beyond 2.0, used where it is there: immutable storage.
    EXPECT_NE(gl.texStorage2D, nullptr);
}

// The implementation the cell names, and what the loader makes of it: float textures
// where the cell keeps them, none where it took them away.
TEST(GlContext, RunsOnWhatTheCellNames) {
    GlTestContext context;
    EXPECT_EQ(glCellMismatch(), "");
}

// A driver that lacks one entry point: the loader names the first required one missing,
// which the saver's "Debug" box shows before it ends; the optional one is only counted.
struct HiddenEntryPoint {
    const char* name;
    const char* firstMissingRequired;  // null: the saver goes on without it
};

class GlContextWithout : public testing::TestWithParam<HiddenEntryPoint> {};

TEST_P(GlContextWithout, LoaderNamesTheMissingRequiredEntryPoint) {
    GlTestContext context;
    const HiddenEntryPoint hidden = GetParam();
    const GlLoadResult result = loadGlEntryPoints([&hidden](const char* name) -> GLFWglproc {
        return std::strcmp(name, hidden.name) == 0 ? nullptr : glfwGetProcAddress(name);
    });
    EXPECT_EQ(result.missing, 1);
    if (hidden.firstMissingRequired == nullptr) {
        EXPECT_EQ(result.firstMissingRequired, nullptr) << result.firstMissingRequired;
    } else {
        EXPECT_STREQ(result.firstMissingRequired, hidden.firstMissingRequired);
    }
    EXPECT_EQ(loadGlEntryPoints().missing, 0);  // the table as the other tests expect it
}

INSTANTIATE_TEST_SUITE_P(Driver, GlContextWithout,
                         testing::Values(HiddenEntryPoint{"glCullFace", "glCullFace"},
                                         HiddenEntryPoint{"glCreateShader", "glCreateShader"},
                                         HiddenEntryPoint{"glActiveTexture", "glActiveTexture"},
                                         HiddenEntryPoint{"glDrawElements", "glDrawElements"},
                                         HiddenEntryPoint{"glTexStorage2D", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
