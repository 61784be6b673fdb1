/*
 * Takes the size from GLFW's current video mode and the place from the monitor's desktop position.
 */
#include "platform/monitor_area.h"

#include <GLFW/glfw3.h>

std::optional<MonitorArea> monitorArea(GLFWmonitor* monitor) {
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    // A null mode, a GLFW error, yields no area.
    if (mode == nullptr) return std::nullopt;
    MonitorArea area{0, 0, mode->width, mode->height};
    glfwGetMonitorPos(monitor, &area.x, &area.y);
    return area;
}
