/*
 * Opens the GL windows and contexts the tests draw in, with GLFW started once per process.
 * GlTestContext makes an invisible window current and loads the program's entry points plus the
 * read-back ones. drawSceneFrame draws the program's scene in a given window and reads the frame
 * back.
 */
#include "tests/support/gl_test_context.h"

#include "render/context_hints.h"
#include "render/gl_entry_points.h"
#include "render/shader_inputs.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "scene/scene.h"
#include "scene/window_size.h"

#include <stdexcept>
#include <type_traits>

namespace {

// The library starts once per test program, as in the saver: every glfwInit after a
// glfwTerminate loads the GL vendor library afresh, and glibc never returns the static TLS
// such a library takes, so after about two hundred cycles in one process it no longer
// loads ("GLX: No GLXFBConfigs returned").
void startLibraryOnce() {
    // A function-local static is initialised once, so glfwInit runs only on the first call; when
    // that call failed, every later call throws without trying again.
    static const bool started = glfwInit() == GLFW_TRUE;
    if (!started) throw std::runtime_error("glfwInit failed: " + glfwErrorDescription());
}

}  // namespace

NoiseTexture programNoise() {
    std::vector<float> rgba(NoiseTexture::kSize * NoiseTexture::kSize * 4);
    readBitmapPixels(IDB_NOISE, NoiseTexture::kSize, NoiseTexture::kSize, true, rgba.data());
    return NoiseTexture(rgba.data());
}

std::string glfwErrorDescription() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description != nullptr ? description : "no error reported";
}

GLFWwindow* openFullScreenWindow() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) return nullptr;
    // GLFW keeps window hints between calls, so this hint also holds for windows created later
    // unless a hint sets it again.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    return glfwCreateWindow(mode->width, mode->height, "full screen", monitor, nullptr);
}

GlTestContext::GlTestContext(int width, int height) {
    startLibraryOnce();
    setSaverContextHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, "GL test", nullptr, nullptr);
    if (window_ == nullptr) throw std::runtime_error("no GL window: " + glfwErrorDescription());
    // The context must be current before loading, as glfwGetProcAddress looks names up in the
    // current context.
    glfwMakeContextCurrent(window_);
    missingEntryPoints_ = loadGlEntryPoints().missing;
    // Casting to the slot's own pointer type fills each read-back field without spelling its type;
    // a name the context lacks leaves the field null.
    const auto load = [](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(glfwGetProcAddress(name));
    };
    load(readBack_.getProgramiv, "glGetProgramiv");
    load(readBack_.getUniformfv, "glGetUniformfv");
    load(readBack_.getBufferParameteriv, "glGetBufferParameteriv");
    load(readBack_.getBufferSubData, "glGetBufferSubData");
    load(readBack_.getVertexAttribiv, "glGetVertexAttribiv");
}

GlTestContext::~GlTestContext() { glfwDestroyWindow(window_); }

std::vector<unsigned char> drawSceneFrame(GLFWwindow* window, int width, int height, float time) {
    glfwMakeContextCurrent(window);
    // Loaded again for the context just made current.
    loadGlEntryPoints();
    windowSize.set(width, height);
    setupScene();
    shaderInputs->setTime(time);
    drawFrame();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    // Rows are width x 3 bytes with no padding. At width 257 a row is 771 bytes, and the default
    // alignment of 4 would write 772 bytes per row, past the buffer's end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read before the swap, because the back buffer's content is undefined after it.
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glfwSwapBuffers(window);
    return rgb;
}
