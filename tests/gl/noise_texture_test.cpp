// The noise texture as OpenGL holds it, and how it samples.
#include "render/glfw_texture.h"
#include "render/shader_inputs.h"
#include "resources/resource_ids.h"
#include "scene/scene.h"
#include "scene/window_size.h"
#include "tests/support/committed_noise.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSize = 256;

// The committed noise.bmp, decoded apart from the program's reader: the texels expected,
// bottom row first.
const std::vector<float>& committedTexels() {
    static const std::vector<float> texels = committedNoiseRgba();
    return texels;
}

// The bitmap's own values at any desktop depth: the tests run this on a 16-bit desktop too.
TEST(NoiseTexture, HoldsTheBitmapBottomRowFirstWithItsParameters) {
    GlTestContext context;
    GLFWTexture texture(IDB_NOISE, kSize);

    GLint active = 0, bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_EQ(static_cast<GLuint>(bound), texture.textureId());

    std::vector<float> texels(kSize * kSize * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    std::size_t wrong = 0;
    for (std::size_t k = 0; k < texels.size(); ++k) wrong += texels[k] != committedTexels()[k];
    EXPECT_EQ(wrong, 0u) << "of " << texels.size() << " texel channels";

    const std::pair<GLenum, GLint> parameters[] = {
        {GL_TEXTURE_WRAP_S, GL_REPEAT},     {GL_TEXTURE_WRAP_T, GL_REPEAT}, {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
        {GL_TEXTURE_MIN_FILTER, GL_LINEAR}, {GL_TEXTURE_BASE_LEVEL, 0},     {GL_TEXTURE_MAX_LEVEL, 0},
        {GL_TEXTURE_IMMUTABLE_FORMAT, GL_TRUE}, {GL_TEXTURE_IMMUTABLE_LEVELS, 8},
    };
    for (const auto& [name, expected] : parameters) {
        GLint value = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        EXPECT_EQ(value, expected) << "parameter 0x" << std::hex << name;
    }
    GLint internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    EXPECT_EQ(internalFormat, gl.floatTextures ? GL_RGBA32F : GL_RGBA8);
}

// What a texture is to the sampler and the shader: its levels, their format and size,
// the texels of level 0 and the parameters.
struct TextureState {
    std::vector<std::pair<GLint, GLint>> levels;  // internal format and width per level
    std::vector<float> texels;
    std::vector<GLint> parameters;
    bool operator==(const TextureState& o) const {
        return levels == o.levels && texels == o.texels && parameters == o.parameters;
    }
};

TextureState boundTextureState() {
    TextureState state;
    for (int level = 0; level <= 9; ++level) {
        GLint format = 0, width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        state.levels.emplace_back(width > 0 ? format : 0, width);
    }
    state.texels.resize(kSize * kSize * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, state.texels.data());
    for (const GLenum name : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER,
                              GL_TEXTURE_BASE_LEVEL, GL_TEXTURE_MAX_LEVEL}) {
        GLint value = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        state.parameters.push_back(value);
    }
    return state;
}

// A driver without one of the entry points or capabilities the program adapts to, for the
// span of a test.
template <typename T>
class Without {
public:
    explicit Without(T& slot) : slot_(slot), saved_(slot) { slot_ = T{}; }
    ~Without() { slot_ = saved_; }
    Without(const Without&) = delete;
    Without& operator=(const Without&) = delete;

private:
    T& slot_;
    T saved_;
};

// A galaxy frame of a scene set up afresh (its noise texture included), as RGB rows.
std::vector<unsigned char> freshSceneFrame(int width, int height) {
    windowSize.set(width, height);
    setupScene();
    shaderInputs->setTime(7.5f);
    drawFrame();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

TEST(NoiseTexture, WithoutTexStorageTheSameLevelsTexelsAndPicture) {
    GlTestContext context(200, 150);
    GLFWTexture stored(IDB_NOISE, kSize);
    const TextureState expected = boundTextureState();
    ASSERT_EQ(expected.levels[7], std::make_pair(GLint(GLFWTexture::storageFormat()), GLint{2}));
    ASSERT_EQ(expected.levels[8].second, 0);
    const std::vector<unsigned char> picture = freshSceneFrame(200, 150);

    Without driver(gl.texStorage2D);
    GLFWTexture allocated(IDB_NOISE, kSize);
    EXPECT_NE(allocated.textureId(), stored.textureId());
    EXPECT_TRUE(boundTextureState() == expected);
    EXPECT_TRUE(freshSceneFrame(200, 150) == picture);
}

// A GL 2.x driver without float textures gets 8-bit texels: the bitmap's own values, so
// the same texels and, but for the filter's precision, the same picture. A float format
// there would leave the texture incomplete and the galaxy without gas or stars.
TEST(NoiseTexture, WithoutFloatTexturesEightBitTexelsOfTheSameValues) {
    GlTestContext context(200, 150);
    const std::vector<unsigned char> chosenPicture = freshSceneFrame(200, 150);

    Without driver(gl.floatTextures);
    GLFWTexture texture(IDB_NOISE, kSize);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    const TextureState state = boundTextureState();
    EXPECT_EQ(state.levels[0], std::make_pair(GLint{GL_RGBA8}, GLint{kSize}));
    // The driver turns the bytes back into floats its own way, in the last bit.
    const auto levels = [](const std::vector<float>& values) {
        std::vector<long> result;
        for (const float v : values) result.push_back(std::lround(v * 255.0f));
        return result;
    };
    EXPECT_TRUE(levels(state.texels) == levels(committedTexels()));
    const std::vector<unsigned char> picture = freshSceneFrame(200, 150);
    ASSERT_EQ(picture.size(), chosenPicture.size());
    int worst = 0;
    for (std::size_t i = 0; i < picture.size(); ++i) worst = std::max(worst, std::abs(picture[i] - chosenPicture[i]));
    EXPECT_LE(worst, 4);
}

TEST(NoiseTexture, StorageLevelsAreOneFewerThanAFullChain) {
    const std::pair<int, int> table[] = {{1, 1},   {2, 1},   {4, 2},    {8, 3},    {16, 4},   {32, 5},
                                         {64, 6},  {128, 7}, {256, 8},  {512, 9},  {1024, 10}, {2048, 11}};
    for (const auto& [size, levels] : table) EXPECT_EQ(GLFWTexture::storageLevels(size), levels) << size;
}

// Samples the texture at one coordinate by drawing a point with a tiny program.
class Sampler {
public:
    Sampler() {
        const char* vertex = "#version 110\nvoid main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
        const char* fragment =
            "#version 110\nuniform sampler2D t; uniform vec2 at;\n"
            "void main() { gl_FragColor = vec4(texture2D(t, at).rgb, 1.0); }\n";
        program_ = gl.createProgram();
        for (const auto& [stage, text] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = gl.createShader(stage);
            gl.shaderSource(shader, 1, &text, nullptr);
            gl.compileShader(shader);
            gl.attachShader(program_, shader);
        }
        gl.linkProgram(program_);
    }

    float redAt(float s, float t) {
        gl.useProgram(program_);
        const auto uniform2f = reinterpret_cast<PFNGLUNIFORM2FPROC>(glfwGetProcAddress("glUniform2f"));
        uniform2f(gl.getUniformLocation(program_, "at"), s, t);
        gl.viewport(0, 0, 1, 1);
        gl.clear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_POINTS, 0, 1);
        float pixel[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_FLOAT, pixel);
        return pixel[0];
    }

private:
    GLuint program_ = 0;
};

TEST(NoiseTexture, WrapsAndBlendsAcrossTheEdges) {
    GlTestContext context;
    GLFWTexture texture(IDB_NOISE, kSize);
    const std::vector<float>& texels = committedTexels();
    const auto red = [&](int x, int y) { return texels[((y & 255) * kSize + (x & 255)) * 4]; };
    Sampler sampler;
    const float tolerance = 1.5f / 255.0f;  // the read goes through an 8-bit framebuffer
    // At s = 0 (row 10's centre): halfway between the last and the first texel of the row.
    const float t10 = (10 + 0.5f) / kSize;
    EXPECT_NEAR(sampler.redAt(0.0f, t10), 0.5f * (red(255, 10) + red(0, 10)), tolerance);
    // Whole periods away the same texel centre reads the same value.
    const float s7 = (7 + 0.5f) / kSize;
    EXPECT_NEAR(sampler.redAt(s7 + 3.0f, t10 - 2.0f), red(7, 10), tolerance);
    EXPECT_NEAR(sampler.redAt(s7 - 1.0f, t10), red(7, 10), tolerance);
    // At t = 0: halfway between the top and the bottom row.
    EXPECT_NEAR(sampler.redAt(s7, 0.0f), 0.5f * (red(7, 255) + red(7, 0)), tolerance);
}

}  // namespace
