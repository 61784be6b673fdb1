#pragma once

#include "app/monitor_schedule.h"
#include "platform/monitor_area.h"
#include "scene/window_size.h"

#include <memory>
#include <vector>

struct GLFWmonitor;
struct GLFWwindow;

// The full-screen run's windows: one on each monitor, full screen at that monitor's
// current mode (size, refresh rate and colour bits: no mode ever changes), drawing the
// galaxy for its own size. They follow the monitors: a monitor that goes loses its
// window, one that comes gets one, and one whose mode or place changes has its window
// moved and resized. The window on the primary monitor carries the title. Their contexts
// share the scene window's objects, so the one scene serves all; the lead window's swap
// paces the loop and the others' do not wait. None iconifies when the focus passes among
// them, and any that is asked to close, iconified or loses the user to another program
// ends the run, as input on any of them does.
class MonitorWindows {
public:
    // `scene`: the window whose context holds the scene's objects.
    explicit MonitorWindows(GLFWwindow* scene);
    ~MonitorWindows();
    MonitorWindows(const MonitorWindows&) = delete;
    MonitorWindows& operator=(const MonitorWindows&) = delete;

    // Brings the windows in line with the monitors as they are now. Not per frame (it
    // asks the system about every monitor): at start, after the library reported a
    // change, and about once a second for the changes nobody reports.
    void match();
    void monitorsChanged() { changed_ = true; }
    bool changed() const { return changed_; }

    bool empty() const { return windows_.empty(); }
    // The window whose swap paces the loop: the primary monitor's, else the first one;
    // null without any.
    GLFWwindow* lead() const;
    // The refresh rate its monitor reports (0 without a lead).
    int leadRefreshRate() const;

    // Draws and presents the lead window's frame (the scene's time is set); its context
    // stays current.
    void drawLead();
    // Draws the other windows that are due, given when the next frame is due; the scene
    // window's context is current afterwards.
    void drawOthers(double nextFrame);

    // Whether any of them wants the run to end.
    bool closeRequested() const;

private:
    // A monitor as its window must cover it: where it is and how big, as the system says
    // now, and its current mode as the library reads it, which a window asks for so that
    // the library finds it current and changes nothing.
    struct Shape {
        MonitorArea area;
        int width = 0, height = 0, refreshRate = 0, redBits = 0, greenBits = 0, blueBits = 0;
        bool operator==(const Shape& o) const;
        bool sameBits(const Shape& o) const;
    };
    struct Window {
        GLFWmonitor* monitor;
        GLFWwindow* window;
        Shape shape;
        WindowSize size;
        bool titled = false;
    };
    static bool shapeOf(GLFWmonitor* monitor, Shape& shape);
    void open(GLFWmonitor* monitor, const Shape& shape);
    void close(Window& w);
    void forgetClosed();
    void follow(Window& w, const Shape& shape);
    void chooseLead();

    GLFWwindow* scene_;
    std::vector<std::unique_ptr<Window>> windows_;
    std::size_t lead_ = 0;
    GLFWwindow* pacing_ = nullptr;  // the window whose swap waits for the display
    MonitorSchedule schedule_;      // the others', by their index
    std::size_t scheduled_ = 0;     // the windows it was made for
    bool opened_ = false;           // a window was opened since
    bool changed_ = false;
};
