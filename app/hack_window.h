#pragma once

#include "app/hack_options.h"
#include "platform/native_window.h"

#include <optional>
#include <string>

// The window a hack launch draws into, looked up on a display connection of its own
// before the windowing library starts, so that bad input ends with one clear line and
// without a window of ours. X11 only.
struct HackWindow {
    std::optional<NativeWindowId> window;  // set when it is there to draw into
    std::string problem;                   // otherwise why not, one line
};

HackWindow findHackWindow(const HackLaunch& launch);
