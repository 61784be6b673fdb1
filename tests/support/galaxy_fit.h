#pragma once

#include "tests/support/galaxy_look.h"
#include "tests/support/galaxy_reference.h"

#include <functional>

// A picture of the running saver against the CPU evaluation, for screenshots taken at a
// moment the test does not know: the galaxy's time is fitted first (it repeats every
// 20π s, so one period is searched), then every pixel of the disc is compared.
struct GalaxyFit {
    float time = 0.0f;      // the galaxy's time that fits best
    long pixels = 0;        // compared: those within half a height of the centre
    double shareWithin = 0; // of them, the share within `levels` of the evaluation
    int worst = 0;          // the largest difference among them, in 8-bit levels
};

// `pixel(x, y)` with y from the top, as a screenshot holds it.
GalaxyFit fitGalaxyPicture(int width, int height, const std::function<PixelRgb(int x, int y)>& pixel,
                           const NoiseTexture& noise, int levels);
