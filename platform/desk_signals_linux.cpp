#include "platform/desk_signals.h"

#include "platform/display_errors_linux.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <X11/Xatom.h>
#include <unistd.h>

#include <optional>

namespace {

// One CARDINAL or WINDOW of a window's property; nothing when it has none (or the window
// is gone: other clients' windows may go at any moment).
std::optional<unsigned long> propertyValue(Display* display, Window window, const char* name, Atom type) {
    const XErrorGrab grab;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &count, &after,
                           &data) != Success) {
        return std::nullopt;
    }
    std::optional<unsigned long> value;
    if (data != nullptr && actualType == type && format == 32 && count == 1) {
        value = *reinterpret_cast<unsigned long*>(data);
    }
    if (data != nullptr) XFree(data);
    return value;
}

// An EWMH window manager runs: the root names its check window, which names itself.
bool windowManagerRuns(Display* display) {
    const auto check = propertyValue(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return check && propertyValue(display, *check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check;
}

// Whether the focus is on a window of another client that can show something: not
// ours (the library marks its windows with our process id), not the root or no window
// (where a manager puts it when our window goes), and not an input-only window (a
// manager's own place to park the focus).
bool anotherClientHasTheFocus(Display* display) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display)) return false;
    if (propertyValue(display, focus, "_NET_WM_PID", XA_CARDINAL) == static_cast<unsigned long>(getpid())) return false;
    const XErrorGrab grab;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, focus, &attributes) && attributes.c_class == InputOutput &&
           attributes.map_state == IsViewable;
}

void onFocus(GLFWwindow* window, int focused) {
    if (focused == GLFW_TRUE) return;
    Display* display = glfwGetX11Display();
    if (windowManagerRuns(display) && anotherClientHasTheFocus(display)) glfwSetWindowShouldClose(window, GLFW_TRUE);
}

}  // namespace

void watchForeground(GLFWwindow* window) { glfwSetWindowFocusCallback(window, onFocus); }

void watchDisplayPower(GLFWwindow*) {}

bool displaysOff(GLFWwindow*) { return false; }

bool holdKeyboard(GLFWwindow* window) {
    Display* display = glfwGetX11Display();
    const XErrorGrab grab;  // a window that is not viewable yet is refused with an error too
    return XGrabKeyboard(display, glfwGetX11Window(window), False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
           GrabSuccess;
}
