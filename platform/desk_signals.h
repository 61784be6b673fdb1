#pragma once

struct GLFWwindow;

// What the system tells a full-screen run beyond what the windowing library reports:
// that the user turned to another program, whether the displays are powered, and where
// the keys go. A run on a desk for a whole night listens to all three.

// From now on `window`'s close flag is set when another program takes over: on Windows
// when another application is activated (WM_ACTIVATEAPP), where Windows' own screensavers
// end too; on X11, under a window manager, when another client's window gets the input
// focus. Focus passing between the run's own windows, or to no window, does not count,
// nor does the focus without a window manager (it follows the pointer or a tool there).
void watchForeground(GLFWwindow* window);

// From now on `window` hears when the displays go off and come back on (Windows: the
// console display state notification, which arrives as a message and so ends a wait for
// events). X11 has no such notification; the server powers its displays down on its own
// timer whatever its clients draw, so there this does nothing.
void watchDisplayPower(GLFWwindow* window);
// Whether the displays are off, as `window` last heard; false where nothing was heard.
bool displaysOff(GLFWwindow* window);

// X11: grabs the keyboard to `window`, as screen lockers do, so that every key reaches
// the run wherever the focus is; false while another client holds a grab (try again
// later). Again on the same window it changes nothing; on another it moves the grab.
// Windows gives the keys to the foreground window, ours, and ends the run when another
// program takes it: there this does nothing and says true.
bool holdKeyboard(GLFWwindow* window);
