#pragma once

#include "platform/native_window.h"
#include "platform/pixel_size.h"

#include <cstdint>
#include <optional>
#include <string>

// Windows another process made for us to draw into: the preview host's, and on X11 a
// screensaver daemon's; here they are looked up and watched.

// The preview host's client area in pixels; 0 x 0 when it cannot be read.
PixelSize hostClientSize(NativeWindowId window);

// False once the host has disabled or destroyed it (on X11: destroyed or unmapped).
// Runs every frame: one query, no extra round trip.
bool hostWindowEnabled(NativeWindowId window);

// The handle as the windowing library takes it (an HWND, an X window id).
std::uintptr_t hostWindowHandle(NativeWindowId window);

// X11 only: a screensaver daemon's hack draws into the daemon's window (or the root
// window), looked up on a display connection of its own before the windowing library
// starts, so that bad input ends with one clear line and without a window of ours.
struct HackWindow {
    std::optional<NativeWindowId> window;  // set when it is there to draw into
    std::string problem;                   // otherwise why not, one line
};

// `window`, or the root window without one; `origin` names where the id came from.
HackWindow findHackWindow(std::optional<std::uint32_t> window, const std::string& origin);

// A window as messages name it: its id in hexadecimal, as X tools print it ("0x1c00007").
std::string windowIdText(NativeWindowId window);
