/*
 * Opens an X connection of its own, takes the root window for a root launch or checks that the
 * given id names an existing window, and closes the connection before returning. A failure yields
 * no window but a one-line problem.
 */
#include "app/hack_window.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Swallows the error so that Xlib's default handler, which prints it and ends the process, never
// sees it.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

std::string hex(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(id));
    return text;
}

}  // namespace

HackWindow findHackWindow(const HackLaunch& launch) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        // With DISPLAY unset the message ends in an empty pair of quotes.
        return {std::nullopt, std::string("cannot open the X display \"") + (name ? name : "") + "\""};
    }
    HackWindow found;
    if (launch.kind == HackLaunch::Kind::Root) {
        found.window = static_cast<NativeWindowId>(DefaultRootWindow(display));
    } else {
        // An id that names no window is answered with an error; the reply says so too.
        const auto previous = XSetErrorHandler(ignoreXError);
        XWindowAttributes attributes{};
        const Status exists = XGetWindowAttributes(display, launch.window, &attributes);
        XSetErrorHandler(previous);
        if (exists) {
            found.window = static_cast<NativeWindowId>(launch.window);
        } else {
            found.problem = "no window " + hex(launch.window) + " (from " + launch.origin + ")";
        }
    }
    XCloseDisplay(display);
    return found;
}
