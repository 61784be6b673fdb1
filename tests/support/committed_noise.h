#pragma once

#include <vector>

// The program's noise bitmap as the committed file holds it (resources/noise.bmp), decoded
// here on its own: 256 x 256 RGBA floats (byte / 255, alpha 1), the picture's bottom row
// first, as the noise texture holds it. Throws when the file is not such a bitmap.
std::vector<float> committedNoiseRgba();
