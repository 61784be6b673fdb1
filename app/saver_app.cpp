#include "app/saver_app.h"

#include "app/drawing_size.h"
#include "app/frame_pacer.h"
#include "app/saver_callbacks.h"
#include "app/saver_window.h"
#include "platform/desk_signals.h"
#include "platform/display_errors.h"
#include "platform/host_window.h"
#include "platform/os_version.h"
#include "platform/startup_failure.h"
#include "render/context_hints.h"
#include "render/context_reset.h"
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
#include <utility>

SaverApp* saverApp = nullptr;

namespace {

// The full-screen run looks at its monitors this often for changes nobody announces.
constexpr double kDeskLookSeconds = 1.0;
// A context reset this soon after the recovery from one ends the run.
constexpr double kResetsApartSeconds = 10.0;
// The hidden window that holds a full-screen run's context; it is never shown.
constexpr int kSceneWindowSide = 16;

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

// While the displays are off nothing is drawn: the loop waits for the word that they are
// back (a message, which ends the wait), for input, or for its next look at the desk.
void waitWhileDisplaysOff(GLFWwindow* window, double until) {
    glfwPollEvents();
    for (double now = glfwGetTime(); now < until && displaysOff(window); now = glfwGetTime()) {
        glfwWaitEventsTimeout(std::max(until - now, 0.001));
    }
}

// The monitors as they are now (Wine announces no change: they are read again), the
// windows matched to them, the pace of the lead monitor and the keyboard held. False
// when no monitor is left: a run without a window would go on unseen and unheard.
bool lookAtTheDesk(MonitorWindows& monitors, FramePacer& pacer) {
    glfwPollMonitors();
    monitors.match();
    if (monitors.empty()) return false;
    pacer.setRefreshRate(monitors.leadRefreshRate());
    holdKeyboard(monitors.lead());
    return true;
}

}  // namespace

SaverApp::SaverApp(LaunchOptions* launchOptions, GlProcLookup lookup)
    : options(launchOptions), lookup_(std::move(lookup)) {
    startLibrary();
    chooseWindowSize();
    openWindow();
    setFixedGlState();
    coverMonitors();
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
    if (const std::string failure = makeContext(); !failure.empty()) failStartUp(failure.c_str());
}

// The window and its context, current, with the entry points loaded; or why not. A
// full-screen run's window is hidden: it only holds the scene's objects, which the
// monitors' windows share, so that the scene outlives any monitor, the primary's included.
std::string SaverApp::makeContext() {
    setSaverContextHints();
    if (options->mode == LaunchMode::Preview) {
        // The host's window becomes the saver window; none of our own is made.
        window = glfwAttachNativeWindow(hostWindowHandle(options->parentWindow), nullptr);
    } else {
        // The primary monitor's colour bits: the contexts of one share group are alike.
        if (GLFWmonitor* primary = glfwGetPrimaryMonitor()) {
            if (const GLFWvidmode* mode = glfwGetVideoMode(primary)) {
                glfwWindowHint(GLFW_RED_BITS, mode->redBits);
                glfwWindowHint(GLFW_GREEN_BITS, mode->greenBits);
                glfwWindowHint(GLFW_BLUE_BITS, mode->blueBits);
            }
        }
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(kSceneWindowSide, kSceneWindowSide, "", nullptr, nullptr);
        glfwDefaultWindowHints();
    }
    if (window == nullptr) return "Failed to open window";

    if (!fullScreen()) {
        glfwSetWindowSizeCallback(window, onWindowSize);
        installInputHandlers(window);
    }
    glfwMakeContextCurrent(window);
    // Without a current context every entry point would be reported missing, one box each.
    if (glfwGetCurrentContext() != window) return "Failed to make the OpenGL context current";
    setWindowIcon(window);
    if (const char* missing = loadGlEntryPoints(lookup_).firstMissingRequired) {
        return std::string("OpenGL function ") + missing + " is missing";
    }
    return {};
}

void SaverApp::setFixedGlState() {
    setFixedContextState();
    setVerticalSync(true);
    // The pointer over a preview is the host's: on X11 a hidden one would stay hidden over
    // the host's window after a preview that is killed (Windows keeps another process's
    // window's pointer to that process anyway). A full-screen run hides it over the
    // monitors' windows.
    if (!fullScreen() && options->mode != LaunchMode::Preview) {
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    }
}

bool SaverApp::fullScreen() const { return options->mode == LaunchMode::Saver || options->mode == LaunchMode::None; }

// Every monitor rests, not only the primary: each gets a window of its own, and the run
// follows monitors that come, go and change.
void SaverApp::coverMonitors() {
    if (!fullScreen()) return;
    watchDisplayPower(window);
    monitorWindows = std::make_unique<MonitorWindows>(window);
    glfwSetMonitorCallback(onMonitor);
}

void SaverApp::setVerticalSync(bool enabled) { glfwSwapInterval(enabled ? 1 : 0); }

void SaverApp::setWindowIcon(GLFWwindow* target) { setSaverIcon(target); }

void SaverApp::run() {
    setupScene();
    FramePacer pacer(fullScreen() ? 0 : refreshRateUnder(window));
    double nextDeskLook = glfwGetTime();
    double recoveredAt = -kResetsApartSeconds;
    bool running = true;
    do {
        if (monitorWindows && (monitorWindows->changed() || glfwGetTime() >= nextDeskLook)) {
            if (!lookAtTheDesk(*monitorWindows, pacer)) break;
            nextDeskLook = glfwGetTime() + kDeskLookSeconds;
        }
        if (displaysOff(window)) {
            waitWhileDisplaysOff(window, nextDeskLook);
        } else {
            frame();
            if (!fullScreen()) glfwSwapBuffers(window);
            if (currentContextWasReset()) {
                // Again soon after a recovery: the GPU keeps failing.
                if (glfwGetTime() - recoveredAt < kResetsApartSeconds || !recoverFromReset()) break;
                recoveredAt = glfwGetTime();
                continue;
            }
            const double nextFrame = pacer.nextFrameAfterSwap(glfwGetTime());
            if (monitorWindows) monitorWindows->drawOthers(nextFrame);
            // Key and button handlers may end the process in here.
            processEventsUntil(nextFrame);
        }
        running = running && glfwGetKey(window, GLFW_KEY_ESCAPE) == GLFW_RELEASE;
        running = running && !glfwWindowShouldClose(window);
        running = running && !(monitorWindows && monitorWindows->closeRequested());
        if (options->mode == LaunchMode::Preview && !hostWindowEnabled(options->parentWindow)) break;
    } while (running);
    if (options->mode == LaunchMode::Preview) handBackHostWindow();
}

// Everything that drew on the lost context goes, the windows included, and comes back on
// a new context: the preview wraps its host's window again. False when no new context
// can be had.
bool SaverApp::recoverFromReset() {
    monitorWindows.reset();
    glfwDestroyWindow(window);
    window = nullptr;
    if (!makeContext().empty()) return false;
    setFixedGlState();
    setupScene();
    coverMonitors();
    return true;
}

// The host's window outlives us: it gets its own window procedure back and loses what
// we put on it (the library's property, our icons, our cursor), as if never wrapped.
void SaverApp::handBackHostWindow() {
    glfwDestroyWindow(window);
    window = nullptr;
}

void SaverApp::frame() {
    shaderInputs->setTime(galaxyTime(glfwGetTime()));
    if (monitorWindows) {
        monitorWindows->drawLead();
    } else {
        drawFrame();
    }
}
