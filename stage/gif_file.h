#pragma once

#include "stage/x_screen.h"

#include <string>
#include <vector>

// Writes the pictures, all of one size, as an animated GIF that loops for ever, showing
// each for `delayCentiseconds`. One 256-colour palette, chosen by median cut over all the
// frames, serves them all. Throws when it cannot.
void writeGif(const std::vector<ScreenImage>& frames, int delayCentiseconds, const std::string& path);
