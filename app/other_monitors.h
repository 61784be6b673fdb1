#pragma once

#include "app/monitor_schedule.h"
#include "scene/window_size.h"

#include <memory>
#include <vector>

struct GLFWmonitor;
struct GLFWwindow;

// The full-screen run's windows on the monitors besides the primary: one on each, full
// screen at that monitor's current mode (no mode change), untitled, drawing the galaxy
// for its own size. Their contexts share the primary window's objects, so the one scene
// serves all; their swaps do not wait for the display (the primary's does), and they do
// not iconify when another of ours takes the focus. Input on any of them ends the run as
// on the primary's.
class OtherMonitors {
public:
    explicit OtherMonitors(GLFWwindow* primary);
    ~OtherMonitors();
    OtherMonitors(const OtherMonitors&) = delete;
    OtherMonitors& operator=(const OtherMonitors&) = delete;

    // Opens a window on each connected monitor that has none (except the primary
    // window's) and closes those whose monitor is gone. Not per frame: at start and
    // after the monitor callback said the monitors changed.
    void match();
    void monitorsChanged() { changed_ = true; }
    bool changed() const { return changed_; }

    // Draws the windows that are due, at the time of the primary's frame just drawn,
    // given when the next frame is due; the primary's context is current again afterwards.
    void draw(double nextFrame);

    // Whether any of them was asked to close.
    bool closeRequested() const;

private:
    struct Window {
        GLFWmonitor* monitor;
        GLFWwindow* window;
        WindowSize size;
    };
    void open(GLFWmonitor* monitor);

    GLFWwindow* primary_;
    std::vector<std::unique_ptr<Window>> windows_;
    MonitorSchedule schedule_;
    bool changed_ = false;
};
