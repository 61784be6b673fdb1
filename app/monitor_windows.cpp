#include "app/monitor_windows.h"

#include "app/saver_callbacks.h"
#include "app/saver_window.h"
#include "platform/desk_signals.h"
#include "render/context_hints.h"
#include "scene/scene.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kTitle = "Orlinde Screensaver";

void onMonitorWindowSize(GLFWwindow* window, int width, int height) {
    static_cast<WindowSize*>(glfwGetWindowUserPointer(window))->set(width, height);
}

}  // namespace

bool MonitorWindows::Shape::operator==(const Shape& o) const {
    return area == o.area && width == o.width && height == o.height && refreshRate == o.refreshRate && sameBits(o);
}

bool MonitorWindows::Shape::sameBits(const Shape& o) const {
    return redBits == o.redBits && greenBits == o.greenBits && blueBits == o.blueBits;
}

MonitorWindows::MonitorWindows(GLFWwindow* scene) : scene_(scene) { match(); }

MonitorWindows::~MonitorWindows() {
    for (const auto& w : windows_) glfwDestroyWindow(w->window);
    glfwMakeContextCurrent(scene_);
}

bool MonitorWindows::shapeOf(GLFWmonitor* monitor, Shape& shape) {
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    const std::optional<MonitorArea> area = monitorArea(monitor);
    if (mode == nullptr || !area) return false;
    shape.area = *area;
    shape.width = mode->width;
    shape.height = mode->height;
    shape.refreshRate = mode->refreshRate;
    shape.redBits = mode->redBits;
    shape.greenBits = mode->greenBits;
    shape.blueBits = mode->blueBits;
    return true;
}

void MonitorWindows::match() {
    changed_ = false;
    int count = 0;
    GLFWmonitor** list = glfwGetMonitors(&count);
    const std::vector<GLFWmonitor*> monitors(list, list + count);
    for (auto& w : windows_) {
        if (std::find(monitors.begin(), monitors.end(), w->monitor) == monitors.end()) close(*w);
    }
    forgetClosed();
    for (GLFWmonitor* monitor : monitors) {
        Shape shape;
        if (!shapeOf(monitor, shape)) continue;
        const auto found = std::find_if(windows_.begin(), windows_.end(),
                                        [&](const std::unique_ptr<Window>& w) { return w->monitor == monitor; });
        if (found == windows_.end()) {
            open(monitor, shape);
        } else if (!((*found)->shape == shape)) {
            follow(**found, shape);
        }
    }
    forgetClosed();
    chooseLead();
    // Started anew only for other windows: what it counted keeps each drawn in time.
    if (scheduled_ != windows_.size() || opened_) schedule_.reset(windows_.size());
    scheduled_ = windows_.size();
    opened_ = false;
    glfwMakeContextCurrent(scene_);
}

// Closing leaves an entry without a window; reopening appends a new one.
void MonitorWindows::forgetClosed() {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [](const std::unique_ptr<Window>& w) { return w->window == nullptr; }),
                   windows_.end());
}

// At the monitor's current mode as it is: with these hints the library finds that mode
// the closest to the one asked for and changes nothing. Left to its defaults it would
// pick the highest rate at that size, and 8-bit colour on a 16-bit desktop, and switch.
void MonitorWindows::open(GLFWmonitor* monitor, const Shape& shape) {
    setSaverContextHints();
    glfwWindowHint(GLFW_RED_BITS, shape.redBits);
    glfwWindowHint(GLFW_GREEN_BITS, shape.greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, shape.blueBits);
    glfwWindowHint(GLFW_REFRESH_RATE, shape.refreshRate);
    // The focus passes among our windows; a full-screen window would iconify on losing it.
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    // The first window takes the focus, so that keys reach the run; later ones leave it.
    glfwWindowHint(GLFW_FOCUS_ON_SHOW, windows_.empty() ? GLFW_TRUE : GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(shape.width, shape.height, "", monitor, scene_);
    glfwDefaultWindowHints();
    if (window == nullptr) return;  // the library has said why; this monitor stays as it is

    auto entry = std::make_unique<Window>(Window{monitor, window, shape, {}});
    entry->size.set(shape.area.width, shape.area.height);
    glfwSetWindowUserPointer(window, &entry->size);
    glfwSetWindowSizeCallback(window, onMonitorWindowSize);
    glfwSetWindowIconifyCallback(window, onIconify);
    installInputHandlers(window);
    watchForeground(window);
    glfwMakeContextCurrent(window);
    setSaverIcon(window);
    setFixedContextState();
    glfwSwapInterval(0);  // until it leads (chooseLead)
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    windows_.push_back(std::move(entry));
    opened_ = true;
}

// Before a window that has the focus goes, another of ours takes it: otherwise the
// system or a window manager hands it to whichever program comes next, and the run
// would take that for the user turning to it.
void MonitorWindows::close(Window& w) {
    if (glfwGetWindowAttrib(w.window, GLFW_FOCUSED) == GLFW_TRUE) {
        for (const auto& other : windows_) {
            if (other->window != nullptr && other->window != w.window) {
                glfwFocusWindow(other->window);
                break;
            }
        }
    }
    if (pacing_ == w.window) pacing_ = nullptr;
    glfwDestroyWindow(w.window);
    w.window = nullptr;
}

// The same mode in other colour bits needs a window of other bits: a new one. Otherwise
// the window takes the monitor's new place, size and rate (no mode change: it asks for
// the current one; the library then fits it to the monitor).
void MonitorWindows::follow(Window& w, const Shape& shape) {
    if (!w.shape.sameBits(shape)) {
        GLFWmonitor* monitor = w.monitor;
        close(w);
        open(monitor, shape);
        return;
    }
    glfwSetWindowMonitor(w.window, w.monitor, shape.area.x, shape.area.y, shape.width, shape.height,
                         shape.refreshRate);
    w.shape = shape;
    w.size.set(shape.area.width, shape.area.height);
}

void MonitorWindows::chooseLead() {
    lead_ = 0;
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        Window& w = *windows_[i];
        const bool onPrimary = w.monitor == primary;
        if (onPrimary) lead_ = i;
        if (w.titled != onPrimary) {
            glfwSetWindowTitle(w.window, onPrimary ? kTitle : "");
            w.titled = onPrimary;
        }
    }
    GLFWwindow* leadWindow = lead();
    if (leadWindow == pacing_) return;
    if (pacing_ != nullptr) {
        glfwMakeContextCurrent(pacing_);
        glfwSwapInterval(0);
    }
    pacing_ = leadWindow;
    if (pacing_ != nullptr) {
        glfwMakeContextCurrent(pacing_);
        glfwSwapInterval(1);
    }
}

GLFWwindow* MonitorWindows::lead() const { return windows_.empty() ? nullptr : windows_[lead_]->window; }

int MonitorWindows::leadRefreshRate() const { return windows_.empty() ? 0 : windows_[lead_]->shape.refreshRate; }

void MonitorWindows::drawLead() {
    if (windows_.empty()) return;
    const Window& w = *windows_[lead_];
    glfwMakeContextCurrent(w.window);
    drawFrame(w.size);
    glfwSwapBuffers(w.window);
}

void MonitorWindows::drawOthers(double nextFrame) {
    for (std::size_t step = 0; step < windows_.size(); ++step) {
        const std::size_t i = schedule_.windowAt(step);
        if (i == lead_) continue;
        const double start = glfwGetTime();
        if (!schedule_.due(i, nextFrame - start)) {
            schedule_.skipped(i);
            continue;
        }
        const Window& w = *windows_[i];
        glfwMakeContextCurrent(w.window);
        drawFrame(w.size);
        glfwSwapBuffers(w.window);
        schedule_.drawn(i, glfwGetTime() - start);
    }
    schedule_.nextTurn();
    glfwMakeContextCurrent(scene_);
}

bool MonitorWindows::closeRequested() const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const std::unique_ptr<Window>& w) { return glfwWindowShouldClose(w->window) != 0; });
}
