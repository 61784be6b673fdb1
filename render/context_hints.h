#pragma once

// The window hints of the saver's OpenGL context: version 2.0, robustness "lose context
// on reset", no multisampling, no stereo; every other hint keeps the library's default.
// The saver, the GL tests and the bench all ask for their contexts with these.
void setSaverContextHints();
