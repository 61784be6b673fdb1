#pragma once

class Camera;
class GLFWDrawableSky;
class GLFWProgramRegistry;
class GLFWTexture;
class ShaderInputs;
class WindowSize;

// The scene's process-wide objects, made once by setupScene and never destroyed.
extern GLFWProgramRegistry* shaderProgramRegistry;
extern ShaderInputs* shaderInputs;
extern Camera* camera;
extern GLFWTexture* noiseTexture;
extern GLFWDrawableSky* skyDrawable;

// Builds the scene once; the window's context must be current.
void setupScene();
// Draws one frame from the current windowSize and shaderInputs.
void drawFrame();
// The same at another drawing size: a window on another monitor, whose context shares
// the scene's objects.
void drawFrame(const WindowSize& size);
