/*
 * Setup shared by each saver window: the input handlers from the callbacks, the icon from the
 * resources, and the fixed GL state, which applies to whichever context is current when it is
 * called.
 */
#include "app/saver_window.h"

#include "app/saver_callbacks.h"
#include "render/gl_entry_points.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"

#include <GLFW/glfw3.h>

#include <cstdint>
#include <vector>

void installInputHandlers(GLFWwindow* window) {
    glfwSetKeyCallback(window, onKey);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetScrollCallback(window, onScroll);
}

void setSaverIcon(GLFWwindow* window) {
    constexpr int side = 64;
    // GLFW reads the image as 64 x 64 RGBA bytes, 16384 in all, from pixels, which must stay alive
    // until glfwSetWindowIcon returns.
    std::vector<std::uint8_t> pixels = readIconPixels(IDI_SAVER, side);
    if (pixels.empty()) return;  // a build without the icon keeps the system's
    const GLFWimage image{side, side, pixels.data()};
    glfwSetWindowIcon(window, 1, &image);
}

// Needs a current context, since it changes that context's state.
void setFixedContextState() {
    gl.cullFace(GL_BACK);
    // Clockwise winding counts as front, the opposite of GL's counter-clockwise default.
    gl.frontFace(GL_CW);
    gl.disable(GL_MULTISAMPLE);
    gl.disable(GL_LINE_SMOOTH);
    gl.disable(GL_POLYGON_SMOOTH);
}
