// What the GPU draws against an independent CPU evaluation of the galaxy, pixel by pixel.
#include "render/shader_inputs.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "scene/scene.h"
#include "scene/window_size.h"
#include "tests/support/galaxy_reference.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct PictureCase {
    const char* name;
    int width;
    int height;
    float time;
};

// llvmpipe's float math (its own exp, log, atan and pow, fused multiply-adds) and the
// CPU's differ in the last bits, which moves a channel by one 8-bit level where the value
// lies near a rounding edge. Measured over these four frames on Mesa 22.3 (native and
// under Wine): every pixel within one level. The bounds leave a little room for other
// builds of the driver: at most 0.1 % of pixels beyond one level, none beyond three. A
// wrong constant, a reversed octave rotation or an unflipped noise texture moves
// thousands of pixels by tens of levels.
constexpr int kLevelsAlmostEverywhere = 1;
constexpr double kFractionBeyondOneLevel = 0.001;
constexpr int kLevelsAnywhere = 3;

class GalaxyPicture : public testing::TestWithParam<PictureCase> {
protected:
    static void SetUpTestSuite() {
        context = new GlTestContext(kWindowWidth, kWindowHeight);
        windowSize.set(kWindowWidth, kWindowHeight);
        setupScene();
        std::vector<float> rgba(NoiseTexture::kSize * NoiseTexture::kSize * 4);
        readBitmapPixels(IDB_NOISE, NoiseTexture::kSize, NoiseTexture::kSize, true, rgba.data());
        noise = new NoiseTexture(rgba.data());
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
    shaderInputs->setTime(c.time);
    drawFrame();
    std::vector<unsigned char> drawn(static_cast<std::size_t>(c.width) * c.height * 4);
    glReadPixels(0, 0, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());

    int worst = 0;
    long beyond = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const GalaxyColour expected =
                galaxyColour(x + 0.5f, y + 0.5f, static_cast<float>(c.width), static_cast<float>(c.height), c.time, *noise);
            const unsigned char* got = &drawn[(static_cast<std::size_t>(y) * c.width + x) * 4];
            const int diff = std::max({std::abs(got[0] - unorm8(expected.red)), std::abs(got[1] - unorm8(expected.green)),
                                       std::abs(got[2] - unorm8(expected.blue))});
            worst = std::max(worst, diff);
            beyond += diff > kLevelsAlmostEverywhere;
        }
    }
    const double fraction = static_cast<double>(beyond) / (static_cast<double>(c.width) * c.height);
    RecordProperty("worst_level_difference", worst);
    RecordProperty("pixels_beyond_one_level", static_cast<int>(beyond));
    EXPECT_LE(fraction, kFractionBeyondOneLevel) << beyond << " pixels differ by more than one level";
    EXPECT_LE(worst, kLevelsAnywhere);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GalaxyPicture,
                         testing::Values(PictureCase{"WideAtStart", 400, 160, 0.0f},
                                         PictureCase{"WideLater", 400, 160, 7.25f},
                                         PictureCase{"TallAtStart", 160, 300, 0.0f},
                                         PictureCase{"TallLater", 160, 300, 7.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
