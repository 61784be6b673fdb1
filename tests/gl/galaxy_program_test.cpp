// The galaxy program from its resources, and the registry's location cache.
#include "render/glfw_program_registry.h"
#include "resources/resource_ids.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Counts the calls that reach the driver's uniform lookup while countingGetUniformLocation is
// installed; the test resets it just before the lookups it measures.
int uniformQueries = 0;
// Holds the entry point that was in gl before the swap, so the wrapper can forward to it and the
// test can put it back.
PFNGLGETUNIFORMLOCATIONPROC realGetUniformLocation = nullptr;

// Counts each call, then forwards it to the saved entry point, so every location it returns is the
// driver's own answer.
GLint APIENTRY countingGetUniformLocation(GLuint program, const GLchar* name) {
    ++uniformQueries;
    return realGetUniformLocation(program, name);
}

// Each test gets a fresh context and registry, and SetUp registers the galaxy program from its
// vertex and fragment resources before the test body runs.
class GalaxyProgram : public testing::Test {
protected:
    void SetUp() override { registry.addProgram("BackgroundProgram", IDR_GALAXY_VERTEX, IDR_GALAXY_FRAGMENT); }

    GlTestContext context;
    GLFWProgramRegistry registry;
};

TEST_F(GalaxyProgram, CompilesAndLinksFromItsTwoTexts) {
    GLFWProgram* program = registry.findProgram("BackgroundProgram");
    ASSERT_NE(program, nullptr);
    GLint linked = GL_FALSE;
    context.readBack().getProgramiv(program->programId(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    for (const char* uniform : {"iTime", "viewportWidth", "viewportHeight"}) {
        EXPECT_GE(program->uniformLocation(uniform), 0) << uniform;
    }
    EXPECT_GE(program->attributeLocation("position"), 0);
    EXPECT_EQ(registry.findProgram("NoSuchProgram"), nullptr);
}

TEST_F(GalaxyProgram, UnknownNameIsCachedAsMinusOne) {
    GLFWProgram* program = registry.findProgram("BackgroundProgram");
    // The counting wrapper replaces the entry point only around the two lookups; it is restored
    // before the checks, so later tests reach the driver directly.
    realGetUniformLocation = gl.getUniformLocation;
    gl.getUniformLocation = countingGetUniformLocation;
    uniformQueries = 0;
    const GLint first = program->uniformLocation("notDeclaredAnywhere");
    const GLint second = program->uniformLocation("notDeclaredAnywhere");
    gl.getUniformLocation = realGetUniformLocation;
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
    // Two lookups but one query: the -1 from the first lookup is cached, so the second never
    // reaches the driver.
    EXPECT_EQ(uniformQueries, 1);
}

// Uniform and attribute lookups share one cache keyed by name, so whichever kind is asked first
// fixes the answer for both.
TEST_F(GalaxyProgram, OneCacheServesUniformsAndAttributes) {
    GLFWProgram* program = registry.findProgram("BackgroundProgram");
    // "position_tex" is an attribute; asked first as a uniform, that answer sticks.
    EXPECT_EQ(program->uniformLocation("position_tex"), -1);
    EXPECT_EQ(program->attributeLocation("position_tex"), -1);
    // And the other way round: an attribute's location answers a uniform request.
    const GLint attribute = program->attributeLocation("position");
    EXPECT_EQ(program->uniformLocation("position"), attribute);
}

// Registering again under a name already taken leaves the first program, with its id, in place.
TEST_F(GalaxyProgram, SecondRegistrationUnderTheSameNameKeepsTheFirst) {
    const GLuint firstId = registry.findProgram("BackgroundProgram")->programId();
    registry.addProgram("BackgroundProgram", IDR_GALAXY_VERTEX, IDR_GALAXY_FRAGMENT);
    EXPECT_EQ(registry.findProgram("BackgroundProgram")->programId(), firstId);
}

TEST_F(GalaxyProgram, UseMakesItCurrent) {
    registry.useProgram("BackgroundProgram");
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), registry.findProgram("BackgroundProgram")->programId());
    registry.useProgram("NoSuchProgram");  // changes nothing
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), registry.findProgram("BackgroundProgram")->programId());
}

// The marked reads stop at 372 and 3158 bytes, and each plain read is three bytes longer, so the
// marked read drops exactly three bytes of each text.
TEST(GalaxyShaderTexts, EndJustBeforeTheirMarkers) {
    MarkedTextBuffer buffer;
    readMarkedTextResource(IDR_GALAXY_VERTEX, buffer);
    ASSERT_EQ(std::strlen(buffer.data()), 372u);
    EXPECT_EQ(std::string(buffer.data() + 367, 5), "}\r\n//");
    EXPECT_EQ(std::string(buffer.data(), 14), "#version 110\r\n");
    readMarkedTextResource(IDR_GALAXY_FRAGMENT, buffer);
    EXPECT_EQ(std::strlen(buffer.data()), 3158u);
    EXPECT_EQ(std::string(buffer.data(), 14), "#version 110\r\n");
    EXPECT_EQ(readTextResource(IDR_GALAXY_VERTEX).size(), 375u);
    EXPECT_EQ(readTextResource(IDR_GALAXY_FRAGMENT).size(), 3161u);
}

}  // namespace
