#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How a screensaver daemon on X11 runs a "hack": it makes the window and starts us with
// --root (older versions -root) and the window's id in XSCREENSAVER_WINDOW; by hand a hack
// draws into a given window with -window-id / --window-id <id>, or with --root alone on
// the root window. These are read before the Windows switches, which keep their meaning.
struct HackLaunch {
    enum class Kind {
        NotAHack,  // none of these options: the command line is read as always
        Window,    // draw into `window`
        Root,      // draw on the root window, full screen
        Refused,   // bad input: write `problem` on stderr and end with status 0
    };
    Kind kind = Kind::NotAHack;
    std::uint32_t window = 0;
    std::string origin;   // where the window id came from, for messages
    std::string problem;  // one line, without the program's name
};

// The first argument that is one of these options or holds a '/' decides: a hack option
// makes a hack launch (later arguments are ignored, as unknown options always are), a
// switch keeps the Windows reading. `environmentWindow` is XSCREENSAVER_WINDOW (null
// when unset; empty counts as unset); it matters only with --root. Window ids are
// decimal or 0x hexadecimal, 1 to 0xffffffff, and nothing else.
HackLaunch translateHackOptions(const std::vector<std::string>& arguments, const char* environmentWindow);
