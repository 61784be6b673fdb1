#pragma once

#include "app/launch_options.h"
#include "app/monitor_windows.h"
#include "render/gl_entry_points.h"

#include <memory>
#include <string>

struct GLFWwindow;

// The full-screen and preview runs: the windowing library, the window whose OpenGL
// context holds the scene, and the main loop. Built once, never destroyed.
class SaverApp {
public:
    // Starts the library, chooses the drawing size, opens the scene's window (for a
    // preview it wraps the host's) and sets the fixed GL state; a full-screen run then
    // covers every monitor. Returns only with a usable context: when none can be had it
    // shows why and ends the process with status 0. The entry points are asked of
    // `lookup` (a test's driver may report a reset through it).
    explicit SaverApp(LaunchOptions* options, GlProcLookup lookup = glfwGetProcAddress);

    // Sets the scene up, then draws, presents and polls until Escape, a close request,
    // the user turning to another program, the last monitor going, a context reset that
    // cannot be recovered from or, in a preview, the host disabling its window, which is
    // then handed back. Keys and buttons end the process from inside the event poll.
    void run();
    // One frame: the time since the library started, handed to the scene, then drawn
    // (and, in a full-screen run, presented on the lead window).
    void frame();

    void setVerticalSync(bool enabled);
    void setWindowIcon(GLFWwindow* target);

    // The window whose context holds the scene: the preview host's, or in a full-screen
    // run a hidden one of ours that outlives every monitor's window.
    GLFWwindow* window = nullptr;
    LaunchOptions* options;
    // A full-screen run's windows, one on each monitor.
    std::unique_ptr<MonitorWindows> monitorWindows;

private:
    void startLibrary();
    void chooseWindowSize();
    void openWindow();
    std::string makeContext();
    void setFixedGlState();
    void coverMonitors();
    bool fullScreen() const;
    bool recoverFromReset();
    void handBackHostWindow();

    GlProcLookup lookup_;
};

// The process's saver; set by the entry, never freed.
extern SaverApp* saverApp;
