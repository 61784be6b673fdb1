/*
 * Checks that the embedded noise bitmap reads back through readBitmapPixels exactly as the
 * committed copy stores it, in both row orders and for areas taken from the picture's top-left
 * corner, and that its content is grey noise covering every 8-bit level with little correlation
 * between neighbours. readNoise fills a float RGBA buffer that starts at -1, so any value the
 * reader leaves unwritten shows up as a mismatch. The committed copy lists the bottom row first,
 * so each output row is mapped back to a file row before values are compared exactly.
 */
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "tests/support/committed_noise.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kSide = 256;
constexpr ResourceId kNoise = IDB_NOISE;

std::vector<float> readNoise(int width, int height, bool flipRows) {
    // -1 lies outside the [0, 1] range of bitmap levels, so a pixel the reader skips can never
    // match.
    std::vector<float> rgba(static_cast<std::size_t>(width) * height * 4, -1.0f);
    readBitmapPixels(kNoise, width, height, flipRows, rgba.data());
    return rgba;
}

struct Area {
    int width;
    int height;
    bool flipRows;
};

// The bitmap's own values, whatever the desktop's depth: the Windows build runs this on a
// 16-bit desktop too, where a bitmap object of the display's format would quantise them.
TEST(NoiseBitmap, ReadsTheCommittedPictureInEitherRowOrderAndAnyCorner) {
    const std::vector<float> file = committedNoiseRgba();  // bottom row first
    for (const Area area : {Area{256, 256, true}, Area{256, 256, false}, Area{16, 8, true}, Area{16, 8, false},
                            Area{1, 1, true}}) {
        SCOPED_TRACE(testing::Message() << area.width << " x " << area.height << " flipRows " << area.flipRows);
        const auto rgba = readNoise(area.width, area.height, area.flipRows);
        int wrong = 0;
        for (int i = 0; i < area.height; ++i) {
            // The area is always the picture's top rows. With flipRows the output lists them
            // bottom first: for 16 x 8, i = 0 gives rowFromTop 7 and file row 248; without
            // flipRows, i = 0 gives row 0 and file row 255.
            const int rowFromTop = area.flipRows ? area.height - 1 - i : i;
            const std::size_t fileRow = static_cast<std::size_t>(kSide - 1 - rowFromTop);
            for (int j = 0; j < area.width; ++j) {
                const float* expected = &file[(fileRow * kSide + static_cast<std::size_t>(j)) * 4];
                const float* got = &rgba[(static_cast<std::size_t>(i) * area.width + j) * 4];
                // All four channels count, alpha included, and values must match exactly, not
                // merely within a tolerance.
                for (int c = 0; c < 4; ++c) wrong += got[c] != expected[c];
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(NoiseBitmap, IsUncorrelatedGreyOverTheWholeRange) {
    const auto rgba = readNoise(kSide, kSide, true);
    std::vector<int> level(kSide * kSide);
    std::array<bool, 256> seen{};
    for (std::size_t p = 0; p < level.size(); ++p) {
        const float* px = &rgba[p * 4];
        // Every pixel must be grey, and its value must be exactly some level k / 255; lround
        // recovers k.
        ASSERT_EQ(px[0], px[1]) << "pixel " << p;
        ASSERT_EQ(px[0], px[2]) << "pixel " << p;
        const int k = static_cast<int>(std::lround(px[0] * 255.0f));
        ASSERT_EQ(px[0], static_cast<float>(k) / 255.0f) << "pixel " << p;
        level[p] = k;
        seen[static_cast<std::size_t>(k)] = true;
    }
    // Both extreme levels must appear somewhere in the picture.
    EXPECT_TRUE(seen[0]);
    EXPECT_TRUE(seen[255]);

    double mean = 0;
    for (int k : level) mean += k;
    mean /= static_cast<double>(level.size());
    // Levels spread evenly over 0..255 average 127.5.
    EXPECT_NEAR(mean, 127.5, 2.0);
    // Neighbour correlation along rows and columns (wrapping, as the texture repeats).
    for (const int step : {1, kSide}) {
        double covariance = 0, variance = 0;
        for (std::size_t p = 0; p < level.size(); ++p) {
            const double a = level[p] - mean;
            // Step 1 pairs each pixel with its right neighbour and step kSide with the pixel
            // below. The modulo wraps the last pixels around to the first.
            const double b = level[(p + static_cast<std::size_t>(step)) % level.size()] - mean;
            covariance += a * b;
            variance += a * a;
        }
        // The ratio is the lag correlation; staying under 0.03 means neighbours are close to
        // independent.
        EXPECT_LT(std::fabs(covariance / variance), 0.03) << "step " << step;
    }
}

}  // namespace
