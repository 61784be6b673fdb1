#pragma once

#include "tests/support/galaxy_look.h"
#include "tests/support/galaxy_reference.h"

#include <functional>
#include <vector>

// The galaxy's mean brightness on rings around the centre of a picture, radii in picture
// heights. The galaxy turns, but a ring's mean hardly changes with time (either half stays
// within 13 levels over a whole turn at 640 x 512 to 1920 x 1080), so a picture can be
// judged against the CPU evaluation without knowing the time it was drawn at. Each ring is
// split into the half nearer the horizontal axis and the half nearer the vertical one: a
// picture drawn for another aspect and stretched to this one differs along one axis by 28
// levels and more (1920 x 1080 shown on 1280 x 1024, 0.3 heights out).
struct RingBrightness {
    double radius;      // in heights
    double horizontal;  // 0..255
    double vertical;
};

std::vector<RingBrightness> ringBrightness(int width, int height, const std::vector<double>& radii,
                                           const std::function<PixelRgb(int x, int y)>& pixel);

// The same for the CPU evaluation of a width x height viewport at `time`.
std::vector<RingBrightness> referenceRingBrightness(int width, int height, const std::vector<double>& radii,
                                                    float time, const NoiseTexture& noise);

// The program's noise bitmap as the committed file holds it (resources/noise.bmp), for
// tests that do not embed the program's resources.
NoiseTexture committedNoise();
