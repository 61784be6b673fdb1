#include "render/glfw_texture.h"

#include <vector>

GLenum GLFWTexture::storageFormat() { return gl.floatTextures ? GL_RGBA32F : GL_RGBA8; }

int GLFWTexture::storageLevels(int size) {
    int levels = 0;
    for (int s = size; s > 1; s /= 2) ++levels;
    return levels > 0 ? levels : 1;
}

namespace {

// Immutable storage where the context has it; elsewhere the same levels one by one, which
// sample the same: only level 0 is filled and the parameters allow no other.
void allocateLevels(GLenum format, int levels, int size) {
    if (gl.texStorage2D != nullptr) {
        gl.texStorage2D(GL_TEXTURE_2D, levels, format, size, size);
        return;
    }
    for (int level = 0, side = size; level < levels; ++level, side = side > 1 ? side / 2 : 1) {
        gl.texImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format), side, side, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
}

}  // namespace

GLFWTexture::GLFWTexture(ResourceId bitmapId, int size) {
    gl.genTextures(1, &textureId_);
    gl.activeTexture(GL_TEXTURE0);
    gl.bindTexture(GL_TEXTURE_2D, textureId_);
    if (size <= 0) return;  // nothing to store; the texture stays incomplete
    allocateLevels(storageFormat(), storageLevels(size), size);
    {
        std::vector<float> rgba(static_cast<std::size_t>(size) * size * 4);
        readBitmapPixels(bitmapId, size, size, true, rgba.data());
        gl.texSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RGBA, GL_FLOAT, rgba.data());
    }
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}
