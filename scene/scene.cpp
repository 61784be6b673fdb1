/*
 * Builds and draws the single full-screen galaxy scene. setupScene makes the process-wide
 * registry, shader inputs, camera, noise texture and sky drawable on the current context.
 * drawFrame then sets the projection, viewport and noise texture from a drawing size and draws the
 * sky, so setupScene must have run before any drawFrame.
 */
#include "scene/scene.h"

#include "mesh/glfw_drawable_sky.h"
#include "render/camera.h"
#include "render/gl_entry_points.h"
#include "render/glfw_program_registry.h"
#include "render/glfw_texture.h"
#include "render/math.h"
#include "render/shader_inputs.h"
#include "resources/resource_ids.h"
#include "scene/window_size.h"

// Null until the first setupScene, so its deletes are no-ops that first time.
GLFWProgramRegistry* shaderProgramRegistry = nullptr;
ShaderInputs* shaderInputs = nullptr;
Camera* camera = nullptr;
GLFWTexture* noiseTexture = nullptr;
GLFWDrawableSky* skyDrawable = nullptr;

namespace {

constexpr const char* kGalaxyProgram = "BackgroundProgram";
constexpr int kNoiseSize = 256;
constexpr int kViewSlot = 0;

}  // namespace

// The scene objects live until the process ends, so they are made with new and freed only
// when a new context needs a scene of its own: their GL objects went with the old one.
void setupScene() {
    // Freed in the reverse order of making: the sky goes before the inputs, camera and registry it
    // was handed.
    delete skyDrawable;
    delete noiseTexture;
    delete camera;
    delete shaderInputs;
    delete shaderProgramRegistry;
    shaderProgramRegistry = new GLFWProgramRegistry();
    shaderInputs = new ShaderInputs(0.0f);
    camera = new Camera(0.0f, 0.0f, 100.0f);
    camera->pitch(1.0f);
    // drawFrame activates this same slot each frame.
    camera->updateView(kViewSlot);
    noiseTexture = new GLFWTexture(IDB_NOISE, kNoiseSize);
    // Registered under the name the sky is given below, so the sky can find its program.
    shaderProgramRegistry->addProgram(kGalaxyProgram, IDR_GALAXY_VERTEX, IDR_GALAXY_FRAGMENT);
    skyDrawable = new GLFWDrawableSky(shaderInputs, camera, shaderProgramRegistry, kGalaxyProgram, IDR_RECTANGLE_OBJ,
                                      IDR_RECTANGLE_MTL, 1.0f);
    skyDrawable->prepare();
}

void drawFrame() { drawFrame(windowSize); }

void drawFrame(const WindowSize& size) {
    // Set every frame from the size's aspect, so a resize or a window of another shape takes
    // effect at once.
    camera->setProjection(perspective(50.0f, size.aspect(), 0.1f, 1000.0f));
    shaderInputs->setViewport(static_cast<float>(size.width()), static_cast<float>(size.height()));
    camera->setActiveView(kViewSlot);
    skyDrawable->setModelMatrix(translate(0.0f, 0.0f, -100.0f));
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The noise texture sits on unit 0 when the sky draws.
    gl.activeTexture(GL_TEXTURE0);
    gl.enable(GL_TEXTURE_2D);
    gl.bindTexture(GL_TEXTURE_2D, noiseTexture->textureId());
    gl.viewport(0, 0, size.width(), size.height());
    skyDrawable->draw();
}
