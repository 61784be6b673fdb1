#include "platform/host_window.h"

#include "platform/display_errors_linux.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The window belongs to another client, which may destroy it at any moment; asking about
// one that is gone must not reach the run's error handler, which ends the run. The query
// waits for its reply, and an error for it arrives before that, so no sync is needed.
std::optional<XWindowAttributes> windowAttributes(Display* display, Window window) {
    const XErrorGrab grab;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
    return attributes;
}

std::optional<XWindowAttributes> hostAttributes(NativeWindowId window) {
    Display* display = glfwGetX11Display();
    if (display == nullptr) return std::nullopt;
    return windowAttributes(display, static_cast<Window>(hostWindowHandle(window)));
}

}  // namespace

PixelSize hostClientSize(NativeWindowId window) {
    const auto attributes = hostAttributes(window);
    if (!attributes) return {};
    return {attributes->width, attributes->height};
}

// X window ids are unsigned 32-bit values; the command line carries them as signed ones.
std::uintptr_t hostWindowHandle(NativeWindowId window) { return static_cast<std::uint32_t>(window); }

bool hostWindowEnabled(NativeWindowId window) {
    const auto attributes = hostAttributes(window);
    return attributes && attributes->map_state != IsUnmapped;
}

HackWindow findHackWindow(std::optional<std::uint32_t> window, const std::string& origin) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        return {std::nullopt, std::string("cannot open the X display \"") + (name ? name : "") + "\""};
    }
    HackWindow found;
    if (!window) {
        found.window = static_cast<NativeWindowId>(DefaultRootWindow(display));
    } else if (windowAttributes(display, *window)) {
        found.window = static_cast<NativeWindowId>(*window);
    } else {
        found.problem = "no window " + windowIdText(static_cast<NativeWindowId>(*window)) + " (from " + origin + ")";
    }
    XCloseDisplay(display);
    return found;
}

std::string windowIdText(NativeWindowId window) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(hostWindowHandle(window)));
    return text;
}
