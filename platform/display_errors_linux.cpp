#include "platform/display_errors.h"
#include "platform/display_errors_linux.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Set once at start; read by the handler, which must not allocate.
char lostWindowMessage[256] = "";

// Xlib has one error handler for the whole process, so the grabs share this record of it.
int liveGrabs = 0;
XErrorHandler handlerOutsideGrabs = nullptr;

int ignoreError(Display*, XErrorEvent*) { return 0; }

// An error that reaches us (the library and the host-window queries catch the ones they
// expect) about a window or drawable means the preview's host destroyed its window under
// us, which ends the saver anyway. End now, with status 0: the GL driver would otherwise
// go on with a drawable of garbage size (we saw 1.4 GB and seconds of work), and a
// normal exit could wait on the driver's locks that we are called under.
int onDisplayError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        if (lostWindowMessage[0] != '\0') std::fprintf(stderr, "%s\n", lostWindowMessage);
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;  // anything else is not worth ending a screensaver for
}

// The connection is gone (the server ended or was killed): nothing is left to draw on.
// Xlib ends the process if this returns, and the exit handlers could call into the dead
// connection, so end here.
int onLostDisplay(Display*) {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

void installDisplayErrorHandler() {
    XSetErrorHandler(onDisplayError);
    XSetIOErrorHandler(onLostDisplay);
}

void setLostWindowMessage(const char* line) {
    std::snprintf(lostWindowMessage, sizeof lostWindowMessage, "%s", line);
}

XErrorGrab::XErrorGrab() {
    if (liveGrabs++ == 0) handlerOutsideGrabs = XSetErrorHandler(ignoreError);
}

XErrorGrab::~XErrorGrab() {
    if (--liveGrabs == 0) XSetErrorHandler(handlerOutsideGrabs);
}
