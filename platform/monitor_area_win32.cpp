/*
 * Finds a GLFW monitor's rectangle by matching its Win32 adapter name against each monitor Windows
 * enumerates; the callback writes the match into the Search passed through LPARAM.
 */
#include "platform/monitor_area.h"

#include <windows.h>

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

#include <cstring>

namespace {

struct Search {
    const char* adapter;  // "\\.\DISPLAY1"
    std::optional<MonitorArea> area;
};

BOOL CALLBACK visit(HMONITOR handle, HDC, RECT*, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    MONITORINFOEXA info{};
    info.cbSize = sizeof info;
    // A monitor whose info cannot be read is skipped.
    if (GetMonitorInfoA(handle, &info) && std::strcmp(info.szDevice, search->adapter) == 0) {
        const RECT& r = info.rcMonitor;
        // rcMonitor's right and bottom are exclusive, so left 1920 and right 3840 give width 1920.
        search->area = MonitorArea{r.left, r.top, r.right - r.left, r.bottom - r.top};
        // FALSE stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::optional<MonitorArea> monitorArea(GLFWmonitor* monitor) {
    Search search{glfwGetWin32Adapter(monitor), std::nullopt};
    if (search.adapter == nullptr) return std::nullopt;
    EnumDisplayMonitors(nullptr, nullptr, visit, reinterpret_cast<LPARAM>(&search));
    return search.area;
}
