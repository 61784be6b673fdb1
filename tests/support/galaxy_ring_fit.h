#pragma once

#include "tests/support/galaxy_look.h"

#include <functional>
#include <string>

// How well a picture (a host's window in a screenshot) shows the galaxy drawn for its own
// size, judged against the CPU evaluation without knowing the time it was drawn at (see
// galaxy_rings.h).
struct RingFit {
    std::string problem;         // empty when it fits
    double ringDeviation = 0;    // the largest difference of a half-ring's mean from the evaluation's, in levels
    double drawnEdgeShare = 0;   // share of the pixels along the picture's edges that are the galaxy's bluish
                                 // sky or gas, not a host's background
};

RingFit judgeGalaxyRings(int width, int height, const std::function<PixelRgb(int x, int y)>& pixel);
