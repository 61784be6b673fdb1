/*
 * Draws one shader effect over the whole viewport with raw GL calls. The constructor builds the
 * program from two embedded shader sources, a full-screen quad and a 256 x 256 float noise
 * texture, and leaves them all bound, so draw only sets the viewport and the three uniforms and
 * issues one strip.
 */
#include "bench/raw_galaxy.h"

#include "resources/resource_ids.h"
#include "resources/resources.h"

#include <vector>

namespace {

GLuint compile(GLenum stage, ResourceId id) {
    MarkedTextBuffer source;
    readMarkedTextResource(id, source);
    const GLuint shader = gl.createShader(stage);
    const GLchar* text = source.data();
    gl.shaderSource(shader, 1, &text, nullptr);
    gl.compileShader(shader);
    return shader;
}

}  // namespace

RawGalaxy::RawGalaxy() {
    // The entry points have to be loaded before the first gl call below.
    loadGlEntryPoints();
    program_ = gl.createProgram();
    gl.attachShader(program_, compile(GL_VERTEX_SHADER, IDR_GALAXY_VERTEX));
    gl.attachShader(program_, compile(GL_FRAGMENT_SHADER, IDR_GALAXY_FRAGMENT));
    gl.linkProgram(program_);
    position_ = gl.getAttribLocation(program_, "position");
    time_ = gl.getUniformLocation(program_, "iTime");
    width_ = gl.getUniformLocation(program_, "viewportWidth");
    height_ = gl.getUniformLocation(program_, "viewportHeight");

    // Four corners, x y z each, in clip space; drawn as a triangle strip they make two triangles
    // that cover the viewport.
    const float corners[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
    gl.genBuffers(1, &quad_);
    gl.bindBuffer(GL_ARRAY_BUFFER, quad_);
    gl.bufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);

    // Four floats per texel, RGBA, to match the GL_RGBA32F storage below.
    std::vector<float> noise(256 * 256 * 4);
    readBitmapPixels(IDB_NOISE, 256, 256, true, noise.data());
    gl.genTextures(1, &texture_);
    gl.activeTexture(GL_TEXTURE0);
    gl.bindTexture(GL_TEXTURE_2D, texture_);
    gl.texStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32F, 256, 256);
    gl.texSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 256, GL_RGBA, GL_FLOAT, noise.data());
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Program, buffer, attribute and texture stay current after construction; draw sets uniforms
    // on whatever program is current, so nothing may change this state between draws.
    gl.useProgram(program_);
    gl.enableVertexAttribArray(static_cast<GLuint>(position_));
    gl.vertexAttribPointer(static_cast<GLuint>(position_), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void RawGalaxy::draw(float time, int width, int height) const {
    gl.viewport(0, 0, width, height);
    gl.clear(GL_COLOR_BUFFER_BIT);
    gl.uniform1f(time_, time);
    gl.uniform1f(width_, static_cast<float>(width));
    gl.uniform1f(height_, static_cast<float>(height));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
