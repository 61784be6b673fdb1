#pragma once

#include <optional>

struct GLFWmonitor;

// A monitor's place on the desktop and its size in pixels.
struct MonitorArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const MonitorArea& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Where the monitor is and how big, as the system says now; nothing when it does not
// know the monitor (any more). Windows: the rectangle of the monitor list, which follows
// every change (Wine keeps the display settings a process reads as they were when it first
// read them, while the monitor list follows the X server). X11: its position and mode.
std::optional<MonitorArea> monitorArea(GLFWmonitor* monitor);
