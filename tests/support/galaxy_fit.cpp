/*
 * Measures how closely a picture matches galaxyColour, as a histogram of per-pixel differences in
 * 8-bit levels. fitGalaxyPicture first finds the time by a coarse-to-fine search over one period
 * on a sparse grid of disc samples, then histograms every disc pixel at that time.
 * compareGalaxyPicture histograms every pixel at a given time, galaxyFrameProblem turns that into
 * a pass or a message, and changedPixels compares two pictures directly.
 */
#include "tests/support/galaxy_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <sstream>
#include <vector>

namespace {

constexpr float kPeriod = 62.831853f;  // 20π s
constexpr float kDiscRadius = 0.5f;    // in heights: the galaxy's own radius

struct Sample {
    int x, y;
    PixelRgb seen;
};

// Takes the largest of the three channel differences, so each pixel falls into one bucket from 0
// to 255.
int difference(const PixelRgb& seen, const GalaxyColour& expected) {
    return std::max({std::abs(seen.r - unorm8(expected.red)), std::abs(seen.g - unorm8(expected.green)),
                     std::abs(seen.b - unorm8(expected.blue))});
}

// The disc's pixels, every `step` pixels in both directions.
std::vector<Sample> discSamples(int width, int height, int step, const std::function<PixelRgb(int, int)>& pixel) {
    std::vector<Sample> samples;
    const float radius = kDiscRadius * height;
    for (int y = 0; y < height; y += step) {
        for (int x = 0; x < width; x += step) {
            // Tests the pixel's centre: at 640 × 480 the disc holds the pixels within 240 of (320,
            // 240).
            if (std::hypot(x + 0.5f - width / 2.0f, y + 0.5f - height / 2.0f) <= radius) {
                samples.push_back({x, y, pixel(x, y)});
            }
        }
    }
    return samples;
}

}  // namespace

long GalaxyFit::pixels() const { return std::accumulate(pixelsByDifference.begin(), pixelsByDifference.end(), 0L); }

int GalaxyFit::worst() const {
    // Scans down from the top bucket. With every pixel at 0, or none compared, the result is 0.
    for (int d = static_cast<int>(pixelsByDifference.size()) - 1; d > 0; --d) {
        if (pixelsByDifference[d] > 0) return d;
    }
    return 0;
}

double GalaxyFit::shareWithin(int levels) const {
    const long all = pixels();
    // Counts buckets 0 through levels, so shareWithin(1) includes differences of 0 and 1; an empty
    // fit gives 0.
    const long within = std::accumulate(pixelsByDifference.begin(), pixelsByDifference.begin() + levels + 1, 0L);
    return all > 0 ? static_cast<double>(within) / all : 0.0;
}

GalaxyFit fitGalaxyPicture(int width, int height, const std::function<PixelRgb(int x, int y)>& pixel,
                           const NoiseTexture& noise) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const auto expectedAt = [&](const Sample& s, float time) {
        // Screenshot rows count from the top and fragment rows from the bottom, so at height 480,
        // row 0 becomes 479.5.
        return galaxyColour(s.x + 0.5f, h - s.y - 0.5f, w, h, time, noise);
    };
    // About a thousand pixels tell the time; the scan's step is below the width of the
    // dip the stars make (they move about 60 texels a second), each finer step 1/20 of it.
    const int step = std::max(1, static_cast<int>(kDiscRadius * height * std::sqrt(3.14159f / 1000.0f)));
    const std::vector<Sample> few = discSamples(width, height, step, pixel);
    const auto misfit = [&](float time) {
        long sum = 0;
        for (const Sample& s : few) sum += difference(s.seen, expectedAt(s, time));
        return sum;
    };
    // Round 0 tries every 0.01 s over the period, about 6280 times. Each later round searches one
    // old stride either side of the best at a twentieth of it, about 40 tries, down to a stride of
    // 0.00000125 s.
    float best = 0.0f, from = 0.0f, to = kPeriod, stride = 0.01f;
    for (int round = 0; round < 4; ++round) {
        long bestMisfit = -1;
        for (int i = 0; from + i * stride < to; ++i) {
            const float t = from + i * stride;
            const long m = misfit(t);
            // Strict less-than keeps the earliest of equal misfits, and -1 marks that no time has
            // been tried yet.
            if (bestMisfit < 0 || m < bestMisfit) bestMisfit = m, best = t;
        }
        from = best - stride;
        to = best + stride;
        stride /= 20.0f;
    }

    GalaxyFit fit;
    fit.time = best;
    for (const Sample& s : discSamples(width, height, 1, pixel)) ++fit.pixelsByDifference[difference(s.seen, expectedAt(s, best))];
    return fit;
}

GalaxyFit compareGalaxyPicture(int width, int height, float time, const std::function<PixelRgb(int x, int y)>& pixel,
                               const NoiseTexture& noise) {
    GalaxyFit fit;
    fit.time = time;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            ++fit.pixelsByDifference[difference(pixel(x, y), galaxyColour(x + 0.5f, h - y - 0.5f, w, h, time, noise))];
        }
    }
    return fit;
}

std::string galaxyFrameProblem(int width, int height, float time, const std::function<PixelRgb(int x, int y)>& pixel,
                               const NoiseTexture& noise) {
    const GalaxyFit fit = compareGalaxyPicture(width, height, time, pixel, noise);
    std::printf("figures at %.2f s: %.3f %% within 1 level, worst %d\n", time, 100.0 * fit.shareWithin(1), fit.worst());
    if (fit.shareWithin(1) >= 0.999 && fit.worst() <= 3) return {};
    std::ostringstream problem;
    problem << "at " << time << " s only " << 100.0 * fit.shareWithin(1) << " % of the pixels lie within one level of the"
            << " CPU evaluation, the worst " << fit.worst() << " levels off";
    return problem.str();
}

long changedPixels(int width, int height, const std::function<PixelRgb(int x, int y)>& first,
                   const std::function<PixelRgb(int x, int y)>& second) {
    long changed = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const PixelRgb a = first(x, y), b = second(x, y);
            // The bool adds 0 or 1, so only pixels with some channel more than 4 levels apart are
            // counted.
            changed += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 4;
        }
    }
    return changed;
}
