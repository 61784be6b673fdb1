#pragma once

// The X11 side of display errors, for the X11 code of every layer and for the Linux tools
// and tests. How a run ends on a lost display or window is installDisplayErrorHandler's
// (display_errors.h); this is how code makes requests that may fail.

// While a grab lives, X errors are ignored instead of reaching the process's handler, as
// GLFW's _glfwGrabErrorHandlerX11 / _glfwReleaseErrorHandlerX11 do inside the library. Held
// around a request about a window that another client may destroy at any moment: one
// with a reply says in it that it failed (the error arrives before the reply, so no sync
// is needed); one without a reply needs an XSync before the grab ends. Helpers on whose
// displays windows come and go hold one for their connection's life. Grabs may overlap
// and end in any order; the handler from before the first comes back after the last.
class XErrorGrab {
public:
    XErrorGrab();
    ~XErrorGrab();
    XErrorGrab(const XErrorGrab&) = delete;
    XErrorGrab& operator=(const XErrorGrab&) = delete;
};
