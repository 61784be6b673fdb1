/*
 * Records every top-level window mapped on a display, with its title and size, from a background
 * thread that reads the root window's substructure notices. The thread alone uses the connection.
 * It keeps the sizes of existing windows from create, configure and destroy notices, so a map
 * notice can be given a size even when the title can no longer be read. windows() raises a request
 * count under the mutex and waits for the thread to do a server round trip and drain the events
 * before it returns the list.
 */
#include "tests/support/mapped_windows.h"

#include "stage/x_screen.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

MappedWindows::MappedWindows(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
    if (display_ == nullptr) throw std::runtime_error("cannot open display " + displayName);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    // The selection is in force once this returns, so no window mapped after construction is
    // missed.
    XSync(display_, False);  // watching from here on
    thread_ = std::thread(&MappedWindows::watch, this);
}

MappedWindows::~MappedWindows() {
    stop_ = true;
    thread_.join();
    XCloseDisplay(display_);
}

std::vector<ShownWindow> MappedWindows::windows() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Each call takes the next count. With two callers, the second waits for a round trip begun
    // after its own request.
    const long asked = ++syncsAsked_;
    // After 10 s the list is returned as it stands, even if the round trip never completed.
    synced_.wait_for(lock, std::chrono::seconds(10), [&] { return syncsDone_ >= asked; });
    return shown_;
}

// Reads the events as they come, so that a title is read while its window most likely
// still exists; the sizes come with the events themselves. A round trip to the server
// answers windows().
void MappedWindows::watch() {
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    while (!stop_) {
        long asked = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            asked = syncsAsked_;
        }
        // The count is read under the lock but the sync is made outside it, so callers are not
        // blocked during the round trip.
        if (asked > syncsDone_) XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == CreateNotify) {
                sizes_[event.xcreatewindow.window] = {event.xcreatewindow.width, event.xcreatewindow.height};
            } else if (event.type == ConfigureNotify && event.xconfigure.event != event.xconfigure.window) {
                sizes_[event.xconfigure.window] = {event.xconfigure.width, event.xconfigure.height};
            } else if (event.type == DestroyNotify) {
                sizes_.erase(event.xdestroywindow.window);
            } else if (event.type == MapNotify && event.xmap.event != event.xmap.window) {
                // A window with no earlier create notice is inserted here as 0 x 0.
                const auto [width, height] = sizes_[event.xmap.window];
                if (width == 1 && height == 1) continue;  // Wine's own, off screen
                ShownWindow window{windowTitle(display_, event.xmap.window), width, height};
                const std::lock_guard<std::mutex> lock(mutex_);
                shown_.push_back(std::move(window));
            }
        }
        // The count is marked done only after the queue is drained, so shown_ already holds every
        // map that came before the sync reply.
        if (asked > syncsDone_) {
            const std::lock_guard<std::mutex> lock(mutex_);
            syncsDone_ = asked;
            synced_.notify_all();
        }
        // Waits at most 20 ms for data, so stop_ and new requests are noticed within about that
        // time.
        poll(&connection, 1, 20);
    }
}

// A window counts if its title matches exactly or its size equals the whole screen. An untitled
// 1280 x 1024 window on a 1280 x 1024 screen counts.
int saverWindows(const std::vector<ShownWindow>& windows, int screenWidth, int screenHeight) {
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [&](const ShownWindow& w) {
        return w.title == "Orlinde Screensaver" || (w.width == screenWidth && w.height == screenHeight);
    }));
}
