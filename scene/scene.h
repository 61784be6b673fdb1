#pragma once

class Camera;
class GLFWDrawableSky;
class GLFWProgramRegistry;
class GLFWTexture;
class ShaderInputs;
class WindowSize;

// The scene's process-wide objects, made by setupScene and destroyed only when it makes
// them again.
extern GLFWProgramRegistry* shaderProgramRegistry;
extern ShaderInputs* shaderInputs;
extern Camera* camera;
extern GLFWTexture* noiseTexture;
extern GLFWDrawableSky* skyDrawable;

// Builds the scene on the current context. Again after a context reset, on the new
// context: the objects made before are freed without a GL call (their names died with
// the old context) and made anew.
void setupScene();
// Draws one frame from the current windowSize and shaderInputs.
void drawFrame();
// The same at another drawing size: a window on another monitor, whose context shares
// the scene's objects.
void drawFrame(const WindowSize& size);
