#include "app/saver_window.h"

#include "app/saver_callbacks.h"
#include "app/saver_icon.h"
#include "render/gl_entry_points.h"

#include <GLFW/glfw3.h>

void installInputHandlers(GLFWwindow* window) {
    glfwSetKeyCallback(window, onKey);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetScrollCallback(window, onScroll);
}

void setSaverIcon(GLFWwindow* window) {
    IconPixels rows = iconRowsFromColumns(saverIconColumns);
    const GLFWimage image{kSaverIconSide, kSaverIconSide, rows.data()};
    glfwSetWindowIcon(window, 1, &image);
}

void setFixedContextState() {
    gl.cullFace(GL_BACK);
    gl.frontFace(GL_CW);
    gl.disable(GL_MULTISAMPLE);
    gl.disable(GL_LINE_SMOOTH);
    gl.disable(GL_POLYGON_SMOOTH);
}
