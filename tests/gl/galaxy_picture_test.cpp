// What the GPU draws against an independent CPU evaluation of the galaxy, pixel by pixel.
#include "render/shader_inputs.h"
#include "scene/galaxy_clock.h"
#include "scene/scene.h"
#include "scene/window_size.h"
#include "tests/support/galaxy_reference.h"
#include "tests/support/gl_cell.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct PictureCase {
    const char* name;
    int width;
    int height;
    double clock;         // the seconds the saver's clock shows
    float referenceTime;  // the same moment of the galaxy, worked out by hand
};

// llvmpipe's float math (its own exp, log, atan and pow, fused multiply-adds) and the
// CPU's differ in the last bits, which moves a channel by one 8-bit level where the value
// lies near a rounding edge. Measured over these frames on Mesa 22.3 (native and under
// Wine; also capped at GL 2.0, and zink on lavapipe): every pixel within one level. The
// bounds leave a little room for other builds of the driver: at most 0.1 % of pixels
// beyond one level, none beyond three. A wrong constant, a reversed octave rotation or an
// unflipped noise texture moves thousands of pixels by tens of levels.
//
// Implementations that are less exact say so in ORLINDE_PICTURE_LEVELS (the test's
// environment): then at most 0.1 % of the pixels may lie beyond that many levels. An
// 8-bit noise texture is filtered in fixed point (llvmpipe: 1 % of pixels two or three
// levels off); softpipe's own math puts a few isolated pixels ten to twenty levels off.
// A noise texture the driver refused leaves only 10 to 60 % of the pixels within four levels.
struct PictureBounds {
    int levelsAlmostEverywhere = 1;
    double fractionBeyond = 0.001;
    int levelsAnywhere = 3;  // 0: no bound
};

PictureBounds boundsOfThisImplementation() {
    PictureBounds bounds;
    if (const char* levels = std::getenv("ORLINDE_PICTURE_LEVELS")) {
        bounds.levelsAlmostEverywhere = std::atoi(levels);
        bounds.levelsAnywhere = 0;
    }
    return bounds;
}

// The pictures below are only as good as the implementation they were drawn on.
TEST(GalaxyPictureContext, RunsOnWhatTheCellNames) {
    GlTestContext context;
    EXPECT_EQ(glCellMismatch(), "");
}

class GalaxyPicture : public testing::TestWithParam<PictureCase> {
protected:
    static void SetUpTestSuite() {
        context = new GlTestContext(kWindowWidth, kWindowHeight);
        windowSize.set(kWindowWidth, kWindowHeight);
        setupScene();
        std::printf("figures on %s\n", glContextDescription().c_str());
        noise = new NoiseTexture(programNoise());
    }

    static constexpr int kWindowWidth = 400;
    static constexpr int kWindowHeight = 320;
    static GlTestContext* context;
    static NoiseTexture* noise;
};
GlTestContext* GalaxyPicture::context = nullptr;
NoiseTexture* GalaxyPicture::noise = nullptr;

TEST_P(GalaxyPicture, MatchesTheCpuEvaluation) {
    const PictureCase& c = GetParam();
    windowSize.set(c.width, c.height);
    shaderInputs->setTime(galaxyTime(c.clock));
    drawFrame();
    std::vector<unsigned char> drawn(static_cast<std::size_t>(c.width) * c.height * 4);
    glReadPixels(0, 0, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());

    const PictureBounds bounds = boundsOfThisImplementation();
    int worst = 0;
    long beyond = 0, beyondFour = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const GalaxyColour expected =
                galaxyColour(x + 0.5f, y + 0.5f, static_cast<float>(c.width), static_cast<float>(c.height), c.referenceTime, *noise);
            const unsigned char* got = &drawn[(static_cast<std::size_t>(y) * c.width + x) * 4];
            const int diff = std::max({std::abs(got[0] - unorm8(expected.red)), std::abs(got[1] - unorm8(expected.green)),
                                       std::abs(got[2] - unorm8(expected.blue))});
            worst = std::max(worst, diff);
            beyond += diff > bounds.levelsAlmostEverywhere;
            beyondFour += diff > 4;
        }
    }
    const double pixels = static_cast<double>(c.width) * c.height;
    // For the matrix of implementations: the share within four levels and the worst.
    std::printf("figures %s: %.3f %% within 4 levels, worst %d\n", c.name, 100.0 * (1.0 - beyondFour / pixels), worst);
    RecordProperty("worst_level_difference", worst);
    RecordProperty("pixels_beyond_bound", static_cast<int>(beyond));
    EXPECT_LE(beyond / pixels, bounds.fractionBeyond)
        << beyond << " pixels differ by more than " << bounds.levelsAlmostEverywhere << " levels";
    if (bounds.levelsAnywhere > 0) {
        EXPECT_LE(worst, bounds.levelsAnywhere);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GalaxyPicture,
                         testing::Values(PictureCase{"WideAtStart", 400, 160, 0.0, 0.0f},
                                         PictureCase{"WideLater", 400, 160, 7.25, 7.25f},
                                         PictureCase{"TallAtStart", 160, 300, 0.0, 0.0f},
                                         PictureCase{"TallLater", 160, 300, 7.25, 7.25f},
                                         // The middle pixel lies on the centre itself (UKUI's
                                         // screensaver makes such windows).
                                         PictureCase{"OddBothWays", 161, 121, 7.25, 7.25f},
                                         // 11.6 days: 15915 periods of 20π s and 31.058362 s
                                         PictureCase{"AfterAMillionSeconds", 400, 160, 1e6, 31.058362f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
