#include "tests/support/mapped_windows.h"

#include "stage/x_screen.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <stdexcept>

MappedWindows::MappedWindows(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
    if (display_ == nullptr) throw std::runtime_error("cannot open display " + displayName);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);  // watching from here on
    thread_ = std::thread(&MappedWindows::watch, this);
}

MappedWindows::~MappedWindows() {
    stop_ = true;
    thread_.join();
    XCloseDisplay(display_);
}

std::vector<std::string> MappedWindows::titles() {
    std::unique_lock<std::mutex> lock(mutex_);
    const long asked = ++syncsAsked_;
    synced_.wait_for(lock, std::chrono::seconds(10), [&] { return syncsDone_ >= asked; });
    return titles_;
}

// Reads the events as they come, so that a title is read while its window still exists;
// a round trip to the server answers titles().
void MappedWindows::watch() {
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    while (!stop_) {
        long asked = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            asked = syncsAsked_;
        }
        if (asked > syncsDone_) XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != MapNotify) continue;
            XWindowAttributes attributes{};
            const bool known = XGetWindowAttributes(display_, event.xmap.window, &attributes) != 0;
            if (known && attributes.width == 1 && attributes.height == 1) continue;  // Wine's own, off screen
            const std::string title = windowTitle(display_, event.xmap.window);
            const std::lock_guard<std::mutex> lock(mutex_);
            titles_.push_back(title);
        }
        if (asked > syncsDone_) {
            const std::lock_guard<std::mutex> lock(mutex_);
            syncsDone_ = asked;
            synced_.notify_all();
        }
        poll(&connection, 1, 20);
    }
}
