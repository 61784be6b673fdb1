#pragma once

struct GLFWwindow;

// What every window of the saver gets, the primary monitor's and the others'.

// The handlers that end the run on a key or a button and ignore the mouse's motion and
// wheel (the size handler differs: each window has its own size).
void installInputHandlers(GLFWwindow* window);

// The window icon: the 64 x 64 image of the program's icon resource.
void setSaverIcon(GLFWwindow* window);

// The fixed state of the current context: back faces culled when culling is on,
// clockwise front faces, no multisampling or smoothing.
void setFixedContextState();
