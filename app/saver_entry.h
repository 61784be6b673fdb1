#pragma once

#include "platform/native_window.h"
#include "render/gl_entry_points.h"

// The dispatch behind WinMain (and main on Linux): parse the switches, apply the
// single-instance guard, then run the About window or the saver. Returns the exit
// status, which is always 0. `instance` and `showCommand` are what WinMain received;
// Linux passes null and 0. The OpenGL entry points are asked of `lookup` (a test's
// driver may report a reset through it).
int runSaverEntry(const char* commandLine, void* instance, int showCommand,
                  const GlProcLookup& lookup = glfwGetProcAddress);

// A run inside a window a screensaver daemon made (or the root window), as an X11 hack:
// the preview's way of drawing into another's window, without the instance guard (the
// daemon runs one per screen); input belongs to the daemon. `lostWindowLine` goes to
// stderr when the window goes away under us. Returns 0.
int runHostedSaver(NativeWindowId window, const char* lostWindowLine);
