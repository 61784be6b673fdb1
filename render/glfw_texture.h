#pragma once

#include "render/gl_entry_points.h"
#include "resources/resources.h"

// A square bitmap resource as a texture (immutable where the context has glTexStorage2D),
// rows bottom-up, repeating and filtered bilinearly from level 0. The texels live only in
// OpenGL.
class GLFWTexture {
public:
    // `size` is the texture's width and height and the area read from the bitmap.
    GLFWTexture(ResourceId bitmapId, int size);

    GLuint textureId() const { return textureId_; }

    // The levels the storage gets for a size: log2(size), at least 1 (one fewer
    // than a full chain; only level 0 is ever filled or sampled).
    static int storageLevels(int size);
    // GL_RGBA32F where the context has float textures, else GL_RGBA8. The bitmap holds 8-bit
    // values, so both hold the same texels; a float format the context lacks would leave
    // the texture incomplete, and every sample of it black.
    static GLenum storageFormat();

private:
    GLuint textureId_ = 0;
};
