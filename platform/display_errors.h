#pragma once

// What the display reports about our requests, and losing the display altogether. A
// preview's host may destroy its window at any moment, and drawing to it afterwards is
// answered with errors; the X server may go away under a full-screen run. Neither may end
// the process with Xlib's default status 1. Win32 reports such failures through return
// values, so there it does nothing.
void installDisplayErrorHandler();
