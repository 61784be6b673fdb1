/*
 * Measures a picture's mean brightness on rings around its centre, each ring split into the half
 * nearer the horizontal axis and the half nearer the vertical one. referenceRingBrightness hands
 * ringBrightness the CPU evaluation as its pixel source, so a screenshot and the evaluation are
 * sampled at the very same pixels.
 */
#include "tests/support/galaxy_rings.h"

#include "tests/support/committed_noise.h"

#include <cmath>

namespace {

constexpr int kSamples = 720;
constexpr double kPi = 3.14159265358979323846;  // M_PI is not standard: strict mingw lacks it

}  // namespace

std::vector<RingBrightness> ringBrightness(int width, int height, const std::vector<double>& radii,
                                           const std::function<PixelRgb(int x, int y)>& pixel) {
    std::vector<RingBrightness> rings;
    for (const double radius : radii) {
        double sum[2] = {0, 0};
        int count[2] = {0, 0};
        for (int i = 0; i < kSamples; ++i) {
            // The half step keeps every angle off the diagonals, where |cos| equals |sin|, so each
            // half gets exactly 360 of the 720 samples and neither divisor below is zero.
            const double angle = 2 * kPi * (i + 0.5) / kSamples;
            // The radius scales with the height on both axes, so rings stay round. Example: at 640
            // x 512 and radius 0.3, the first sample is x = 320 + floor(153.6 x cos 0.25°) = 473
            // and y = 256 + floor(0.67) = 256, which is a horizontal sample.
            const int x = width / 2 + static_cast<int>(std::floor(radius * height * std::cos(angle)));
            const int y = height / 2 + static_cast<int>(std::floor(radius * height * std::sin(angle)));
            const PixelRgb p = pixel(x, y);
            const int half = std::fabs(std::cos(angle)) > std::fabs(std::sin(angle)) ? 0 : 1;
            sum[half] += (p.r + p.g + p.b) / 3.0;
            ++count[half];
        }
        rings.push_back({radius, sum[0] / count[0], sum[1] / count[1]});
    }
    return rings;
}

std::vector<RingBrightness> referenceRingBrightness(int width, int height, const std::vector<double>& radii,
                                                    float time, const NoiseTexture& noise) {
    // Rows of the picture run top down; gl_FragCoord counts from the bottom.
    return ringBrightness(width, height, radii, [&](int x, int y) {
        // Adding half a pixel samples at the pixel's centre, as gl_FragCoord does.
        const GalaxyColour c = galaxyColour(static_cast<float>(x) + 0.5f, static_cast<float>(height - 1 - y) + 0.5f,
                                            static_cast<float>(width), static_cast<float>(height), time, noise);
        return PixelRgb{unorm8(c.red), unorm8(c.green), unorm8(c.blue)};
    });
}

NoiseTexture committedNoise() { return NoiseTexture(committedNoiseRgba().data()); }
