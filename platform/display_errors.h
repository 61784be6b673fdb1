#pragma once

// What the display reports about our requests, and losing the display altogether: the
// one way a run that shows windows (the saver's, the About window) ends on either. A
// preview's host may destroy its window at any moment, and drawing to it afterwards is
// answered with errors; the X server may go away under any run. Neither may end the
// process with Xlib's default status 1: both end it with status 0, other errors are
// ignored. Win32 reports such failures through return values, so there it does nothing.
void installDisplayErrorHandler();

// A line for stderr when the window we draw into is lost this way, just before the process
// ends: a screensaver daemon's hack says why it stopped. Without one (a preview, whose host
// ends it so) it ends quietly. The text is copied.
void setLostWindowMessage(const char* line);
