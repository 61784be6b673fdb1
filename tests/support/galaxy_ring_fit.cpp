/*
 * Judges a picture of the galaxy on three counts. These are the share of border pixels drawn (blue
 * of at least kDrawnBlue), the largest brightness deviation at three radii from the reference at
 * time 0, and galaxyProblem's own check. Only one problem is reported, taken first from
 * galaxyProblem, then from an undrawn edge, then from the first ring beyond tolerance.
 */
#include "tests/support/galaxy_ring_fit.h"

#include "tests/support/galaxy_rings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

const std::vector<double> kRadii = {0.15, 0.3, 0.45};
// Rings hardly change as the galaxy turns; a picture drawn for another size differs by 28
// levels and more.
constexpr double kRingTolerance = 16;
// Even the darkest dust out at the edges keeps this much blue; hosts' backgrounds are black.
constexpr int kDrawnBlue = 40;

}  // namespace

RingFit judgeGalaxyRings(int width, int height, const std::function<PixelRgb(int x, int y)>& pixel) {
    RingFit fit;
    int edgePixels = 0, drawn = 0;
    const auto count = [&](int x, int y) {
        ++edgePixels;
        if (pixel(x, y).b >= kDrawnBlue) ++drawn;
    };
    // The top and bottom rows take every column and the sides skip the corners, so 640 × 480 gives
    // 1280 + 956 = 2236 edge pixels.
    for (int x = 0; x < width; ++x) {
        count(x, 0);
        count(x, height - 1);
    }
    for (int y = 1; y < height - 1; ++y) {
        count(0, y);
        count(width - 1, y);
    }
    fit.drawnEdgeShare = static_cast<double>(drawn) / edgePixels;

    // Static, so the committed noise is loaded once for all calls.
    static const NoiseTexture noise = committedNoise();
    const auto seen = ringBrightness(width, height, kRadii, pixel);
    const auto expected = referenceRingBrightness(width, height, kRadii, 0.0f, noise);
    std::ostringstream problem;
    for (std::size_t i = 0; i < kRadii.size(); ++i) {
        const double deviation = std::max(std::fabs(seen[i].horizontal - expected[i].horizontal),
                                          std::fabs(seen[i].vertical - expected[i].vertical));
        fit.ringDeviation = std::max(fit.ringDeviation, deviation);
        // Only the first ring past tolerance is described, while ringDeviation keeps the largest
        // of all three.
        if (deviation > kRingTolerance && problem.tellp() == 0) {
            problem << kRadii[i] << " heights out the galaxy is " << seen[i].horizontal << " / " << seen[i].vertical
                    << " bright (across / up and down), not about " << expected[i].horizontal << " / "
                    << expected[i].vertical;
        }
    }
    if (const std::string look = galaxyProblem(width, height, pixel); !look.empty()) {
        fit.problem = look;
    } else if (fit.drawnEdgeShare < 1.0) {
        fit.problem = "only " + std::to_string(fit.drawnEdgeShare * 100) + "% of the edge is drawn";
    } else {
        fit.problem = problem.str();
    }
    return fit;
}
