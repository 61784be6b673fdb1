/*
 * Opens a full-screen window on each monitor that the primary window does not fill, sharing the
 * primary's context objects. match rebuilds that set and restarts the schedule. draw spends the
 * time before the next frame on the windows that are due. closeRequested reports a close request
 * on any of them. Both match and draw end with the primary's context current again.
 */
#include "app/other_monitors.h"

#include "app/saver_window.h"
#include "render/context_hints.h"
#include "scene/scene.h"

#include <GLFW/glfw3.h>

#include <algorithm>

namespace {

void onOtherWindowSize(GLFWwindow* window, int width, int height) {
    static_cast<WindowSize*>(glfwGetWindowUserPointer(window))->set(width, height);
}

}  // namespace

// Windows exist as soon as the object is built.
OtherMonitors::OtherMonitors(GLFWwindow* primary) : primary_(primary) { match(); }

OtherMonitors::~OtherMonitors() {
    for (const auto& w : windows_) glfwDestroyWindow(w->window);
}

void OtherMonitors::match() {
    changed_ = false;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    const std::vector<GLFWmonitor*> connected(monitors, monitors + count);
    // Null when the primary window is not full screen; then no monitor is left out below.
    GLFWmonitor* primaryMonitor = glfwGetWindowMonitor(primary_);
    // remove_if applies this predicate once per entry, so each vanished monitor's window is
    // destroyed exactly once before its entry goes.
    const auto gone = [&](const std::unique_ptr<Window>& w) {
        if (std::find(connected.begin(), connected.end(), w->monitor) != connected.end()) return false;
        glfwDestroyWindow(w->window);
        return true;
    };
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(), gone), windows_.end());
    for (GLFWmonitor* monitor : connected) {
        const bool covered = std::any_of(windows_.begin(), windows_.end(),
                                         [&](const std::unique_ptr<Window>& w) { return w->monitor == monitor; });
        if (monitor != primaryMonitor && !covered) open(monitor);
    }
    // Restarts every entry as unmeasured with no skips, even for windows kept from before.
    schedule_.reset(windows_.size());
    // Creating windows made their contexts current.
    glfwMakeContextCurrent(primary_);
}

void OtherMonitors::open(GLFWmonitor* monitor) {
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    if (mode == nullptr) return;
    // Our windows pass the focus among themselves (showing one may take it from the
    // primary's), and a full-screen window iconifies when it loses the focus: none may.
    glfwSetWindowAttrib(primary_, GLFW_AUTO_ICONIFY, GLFW_FALSE);
    setSaverContextHints();
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    glfwWindowHint(GLFW_FOCUS_ON_SHOW, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(mode->width, mode->height, "", monitor, primary_);
    // Restored so that later windows, the primary's included, do not inherit these hints.
    glfwDefaultWindowHints();
    if (window == nullptr) return;  // the library has said why; this monitor stays as it is

    auto entry = std::make_unique<Window>(Window{monitor, window, {}});
    entry->size.set(mode->width, mode->height);
    // Points into the heap-held entry, whose address stays put when the vector grows.
    glfwSetWindowUserPointer(window, &entry->size);
    glfwSetWindowSizeCallback(window, onOtherWindowSize);
    installInputHandlers(window);
    glfwMakeContextCurrent(window);
    setSaverIcon(window);
    setFixedContextState();
    glfwSwapInterval(0);  // the primary window's swap paces the loop
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    windows_.push_back(std::move(entry));
}

void OtherMonitors::draw(double nextFrame) {
    // windowAt takes the index modulo the window count, so an empty set must not reach it.
    if (windows_.empty()) return;
    for (std::size_t step = 0; step < windows_.size(); ++step) {
        const std::size_t i = schedule_.windowAt(step);
        // Measured per window, so the time left shrinks as earlier windows draw. For example, 16
        // ms left and a cost of 10 ms draws this one; the next sees about 6 ms and waits.
        const double start = glfwGetTime();
        if (!schedule_.due(i, nextFrame - start)) {
            schedule_.skipped(i);
            continue;
        }
        const Window& w = *windows_[i];
        glfwMakeContextCurrent(w.window);
        drawFrame(w.size);
        glfwSwapBuffers(w.window);
        // The cost includes the swap.
        schedule_.drawn(i, glfwGetTime() - start);
    }
    schedule_.nextTurn();
    glfwMakeContextCurrent(primary_);
}

bool OtherMonitors::closeRequested() const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const std::unique_ptr<Window>& w) { return glfwWindowShouldClose(w->window) != 0; });
}
