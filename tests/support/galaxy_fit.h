#pragma once

#include "tests/support/galaxy_look.h"
#include "tests/support/galaxy_reference.h"

#include <functional>
#include <string>
#include <vector>

// A picture of the running saver against the CPU evaluation, for screenshots taken at a
// moment the test does not know: the galaxy's time is fitted first (it repeats every
// 20π s, so one period is searched), then every pixel of the disc is compared.
struct GalaxyFit {
    float time = 0.0f;  // the galaxy's time that fits best
    // The pixels compared (those within half a height of the centre for a fitted time,
    // all of them at a known time) by their difference from the evaluation at that time,
    // in 8-bit levels (the largest of the three channels).
    std::vector<long> pixelsByDifference = std::vector<long>(256);

    long pixels() const;
    int worst() const;
    double shareWithin(int levels) const;
};

// `pixel(x, y)` with y from the top, as a screenshot holds it.
GalaxyFit fitGalaxyPicture(int width, int height, const std::function<PixelRgb(int x, int y)>& pixel,
                           const NoiseTexture& noise);

// The same comparison at a time the test knows (a frame it had drawn), over every pixel.
GalaxyFit compareGalaxyPicture(int width, int height, float time, const std::function<PixelRgb(int x, int y)>& pixel,
                               const NoiseTexture& noise);

// A frame the test had drawn at `time`, held to llvmpipe's exactness (nearly every pixel
// within one level of the evaluation, none beyond three): empty when it is, else how it
// is not. (The figures go to standard output.)
std::string galaxyFrameProblem(int width, int height, float time, const std::function<PixelRgb(int x, int y)>& pixel,
                               const NoiseTexture& noise);

// How many pixels of two pictures of one size differ by more than a few levels.
long changedPixels(int width, int height, const std::function<PixelRgb(int x, int y)>& first,
                   const std::function<PixelRgb(int x, int y)>& second);
