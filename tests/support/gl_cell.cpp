/*
 * Holds the current GL context against the implementation that the test's environment names, using
 * plain string tests on glGetString's answers. Each expectation that is set and not met adds a
 * clause ending in "; ", and any clause gets the context's description appended. An empty or unset
 * variable is not checked, except the renderer, which must be set.
 */
#include "tests/support/gl_cell.h"

#include "render/gl_entry_points.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Empty when glGetString gives null, as it does with no current context.
std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

// Padding both strings with spaces matches whole words only, so "a_b" is not found in "a_b_c d".
bool hasWord(const std::string& list, const std::string& word) {
    return (" " + list + " ").find(" " + word + " ") != std::string::npos;
}

// "2.0 Mesa 22.3.6" begins with the version "2.0"; "2.01" does not.
bool beginsWithVersion(const std::string& version, const std::string& expected) {
    return version.compare(0, expected.size(), expected) == 0 &&
           (version.size() == expected.size() || !std::isdigit(static_cast<unsigned char>(version[expected.size()])));
}

}  // namespace

std::string glContextDescription() { return glString(GL_RENDERER) + ", OpenGL " + glString(GL_VERSION); }

std::string glCellMismatch() {
    const std::string renderer = variable("ORLINDE_EXPECTED_RENDERER");
    if (renderer.empty()) return "no ORLINDE_EXPECTED_RENDERER: run it as ctest does, in a cell of cmake/testing.cmake";
    std::ostringstream mismatch;
    if (glString(GL_RENDERER).find(renderer) == std::string::npos) mismatch << "not " << renderer << "; ";
    const std::string version = variable("ORLINDE_EXPECTED_GL_VERSION");
    if (!version.empty() && !beginsWithVersion(glString(GL_VERSION), version)) mismatch << "not OpenGL " << version << "; ";
    const std::string without = variable("ORLINDE_EXPECTED_WITHOUT");
    if (!without.empty() && hasWord(glString(GL_EXTENSIONS), without)) mismatch << without << " is there; ";
    const std::string floatTextures = variable("ORLINDE_EXPECTED_FLOAT_TEXTURES");
    // A value of "1" means float textures are expected, and any other non-empty value means they
    // are not.
    if (!floatTextures.empty() && gl.floatTextures != (floatTextures == "1")) {
        mismatch << "the loader finds " << (gl.floatTextures ? "" : "no ") << "float textures; ";
    }
    const std::string found = mismatch.str();
    // Example: with an expected renderer X on another renderer, the result is "not X; the context
    // is <renderer>, OpenGL <version>".
    return found.empty() ? found : found + "the context is " + glContextDescription();
}
