/*
 * Bodies of the windowing library's callbacks. Key and button events end the process at once,
 * motion and wheel do nothing, size changes go to windowSize, and monitor changes reach the
 * full-screen run's windows.
 */
#include "app/saver_callbacks.h"

#include "app/saver_app.h"
#include "platform/message_box.h"
#include "scene/window_size.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

void onLibraryError(int, const char* description) {
    showMessageBox(description, "Error", MessageIcon::Information);
}

void onWindowSize(GLFWwindow*, int width, int height) { windowSize.set(width, height); }

void onKey(GLFWwindow*, int, int, int, int) { std::exit(0); }

void onMouseButton(GLFWwindow*, int, int, int) { std::exit(0); }

void onCursorPos(GLFWwindow*, double, double) {}

void onScroll(GLFWwindow*, double, double) {}

void onMonitor(GLFWmonitor*, int) {
    // Both checks are needed: saverApp is null until the entry sets it, and monitorWindows stays
    // null until it is filled.
    if (saverApp != nullptr && saverApp->monitorWindows) saverApp->monitorWindows->monitorsChanged();
}

void onIconify(GLFWwindow* window, int iconified) {
    // Restoring a window (iconified false) is ignored; only iconifying asks the loop to end.
    if (iconified == GLFW_TRUE) glfwSetWindowShouldClose(window, GLFW_TRUE);
}
