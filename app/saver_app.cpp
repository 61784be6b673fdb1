#include "app/saver_app.h"

#include "app/drawing_size.h"
#include "app/frame_pacer.h"
#include "app/saver_callbacks.h"
#include "app/saver_window.h"
#include "platform/display_errors.h"
#include "platform/host_window.h"
#include "platform/os_version.h"
#include "platform/startup_failure.h"
#include "render/context_hints.h"
#include "render/gl_entry_points.h"
#include "render/shader_inputs.h"
#include "scene/galaxy_clock.h"
#include "scene/scene.h"
#include "scene/window_size.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

SaverApp* saverApp = nullptr;

namespace {

std::optional<PixelSize> primaryMonitorMode() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) return std::nullopt;
    return PixelSize{mode->width, mode->height};
}

// The refresh rate of the monitor the window shows on: the one it fills, or for a preview
// the one under its centre; 0 when not known.
int refreshRateUnder(GLFWwindow* window) {
    GLFWmonitor* monitor = glfwGetWindowMonitor(window);
    if (monitor == nullptr) {
        int x = 0, y = 0, width = 0, height = 0;
        glfwGetWindowPos(window, &x, &y);
        glfwGetWindowSize(window, &width, &height);
        const int cx = x + width / 2, cy = y + height / 2;
        int count = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        for (int i = 0; i < count && monitor == nullptr; ++i) {
            int mx = 0, my = 0;
            glfwGetMonitorPos(monitors[i], &mx, &my);
            const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
            if (mode != nullptr && cx >= mx && cx < mx + mode->width && cy >= my && cy < my + mode->height) {
                monitor = monitors[i];
            }
        }
        if (monitor == nullptr) monitor = glfwGetPrimaryMonitor();
    }
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    return mode != nullptr ? mode->refreshRate : 0;
}

// Handles what has arrived, then, until the next frame is due, waits for more: a key
// or a button still ends the process at once. Windows waits in whole milliseconds; a
// shorter timeout would return at once and spin.
void processEventsUntil(double nextFrame) {
    glfwPollEvents();
    for (double now = glfwGetTime(); now < nextFrame; now = glfwGetTime()) {
        glfwWaitEventsTimeout(std::max(nextFrame - now, 0.001));
    }
}

}  // namespace

SaverApp::SaverApp(LaunchOptions* launchOptions) : options(launchOptions) {
    startLibrary();
    chooseWindowSize();
    openWindow();
    setFixedGlState();
    coverOtherMonitors();
}

// A library that did not start fails every later call, each with an error of its own:
// the start ends here instead, in one message that carries the library's reason.
void SaverApp::startLibrary() {
    installDisplayErrorHandler();
    glfwSetErrorCallback(nullptr);  // glfwInit's reason is asked for below
    const bool started = glfwInit() == GLFW_TRUE;
    const char* reason = nullptr;
    const int code = glfwGetError(&reason);
    if (!started) failStartUp("Failed to initialize GLFW", reason);
    if (code != GLFW_NO_ERROR) onLibraryError(code, reason);  // something the start could do without
    glfwSetErrorCallback(onLibraryError);
}

void SaverApp::chooseWindowSize() {
    const bool preview = options->mode == LaunchMode::Preview;
    const int version = osVersionNumber();
    const PixelSize host = preview ? hostClientSize(options->parentWindow) : PixelSize{};
    const auto monitor = !preview && version >= kFirstVersionAtMonitorMode ? primaryMonitorMode() : std::nullopt;
    const PixelSize size = chooseDrawingSize(options->mode, version, host, monitor);
    windowSize.set(size.width, size.height);
}

void SaverApp::openWindow() {
    setSaverContextHints();
    if (options->mode == LaunchMode::Preview) {
        // The host's window becomes the saver window; none of our own is made.
        window = glfwAttachNativeWindow(hostWindowHandle(options->parentWindow), nullptr);
    } else {
        window = glfwCreateWindow(windowSize.width(), windowSize.height(), "Orlinde Screensaver",
                                  glfwGetPrimaryMonitor(), nullptr);
    }
    if (window == nullptr) failStartUp("Failed to open window");

    glfwSetWindowSizeCallback(window, onWindowSize);
    installInputHandlers(window);
    glfwMakeContextCurrent(window);
    // Without a current context every entry point would be reported missing, one box each.
    if (glfwGetCurrentContext() != window) failStartUp("Failed to make the OpenGL context current");
    setWindowIcon(window);
    if (const char* missing = loadGlEntryPoints().firstMissingRequired) {
        failStartUp((std::string("OpenGL function ") + missing + " is missing").c_str());
    }
}

void SaverApp::setFixedGlState() {
    setFixedContextState();
    setVerticalSync(true);
    // The pointer over a preview is the host's: on X11 a hidden one would stay hidden over
    // the host's window after a preview that is killed (Windows keeps another process's
    // window's pointer to that process anyway).
    if (options->mode != LaunchMode::Preview) glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
}

// Every monitor rests, not only the primary: the others get windows of their own, and
// follow monitors that come and go.
void SaverApp::coverOtherMonitors() {
    if (options->mode != LaunchMode::Saver && options->mode != LaunchMode::None) return;
    otherMonitors = std::make_unique<OtherMonitors>(window);
    glfwSetMonitorCallback(onMonitor);
}

void SaverApp::setVerticalSync(bool enabled) { glfwSwapInterval(enabled ? 1 : 0); }

void SaverApp::setWindowIcon(GLFWwindow* target) { setSaverIcon(target); }

void SaverApp::run() {
    setupScene();
    FramePacer pacer(refreshRateUnder(window));
    bool running = true;
    do {
        frame();
        glfwSwapBuffers(window);
        const double nextFrame = pacer.nextFrameAfterSwap(glfwGetTime());
        if (otherMonitors) otherMonitors->draw(nextFrame);
        // Key and button handlers may end the process in here.
        processEventsUntil(nextFrame);
        if (otherMonitors && otherMonitors->changed()) otherMonitors->match();
        running = running && glfwGetKey(window, GLFW_KEY_ESCAPE) == GLFW_RELEASE;
        running = running && !glfwWindowShouldClose(window);
        running = running && !(otherMonitors && otherMonitors->closeRequested());
        if (options->mode == LaunchMode::Preview && !hostWindowEnabled(options->parentWindow)) break;
    } while (running);
    if (options->mode == LaunchMode::Preview) handBackHostWindow();
}

// The host's window outlives us: it gets its own window procedure back and loses what
// we put on it (the library's property, our icons, our cursor), as if never wrapped.
void SaverApp::handBackHostWindow() {
    glfwDestroyWindow(window);
    window = nullptr;
}

void SaverApp::frame() {
    shaderInputs->setTime(galaxyTime(glfwGetTime()));
    drawFrame();
}
