#pragma once

#include "platform/display_errors_linux.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct _XDisplay;

// A top-level window as it was when it was mapped.
struct ShownWindow {
    std::string title;  // "" without one, or when it was gone before it could be read
    int width = 0, height = 0;  // from the server's own notices: known even then
};

// Every top-level window shown on a display while this lives: what a run showed, judged
// also after the run has ended and the X server has taken its windows away with it. The
// 1 x 1 windows Wine maps off screen for its own use are left out.
class MappedWindows {
public:
    explicit MappedWindows(const std::string& displayName);
    ~MappedWindows();
    MappedWindows(const MappedWindows&) = delete;
    MappedWindows& operator=(const MappedWindows&) = delete;

    // The windows mapped so far, in order, everything the server did before this call
    // included.
    std::vector<ShownWindow> windows();

private:
    void watch();

    _XDisplay* display_;  // the watching thread's alone
    const XErrorGrab errors_;  // a window may be gone before its title is read
    std::map<unsigned long, std::pair<int, int>> sizes_;  // of the top-level windows that exist
    std::mutex mutex_;
    std::condition_variable synced_;
    std::vector<ShownWindow> shown_;
    long syncsAsked_ = 0, syncsDone_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// How many of `windows` were the saver's own: titled as its window is, or covering the
// whole screen as its full-screen window does (which counts one gone too soon to be read).
int saverWindows(const std::vector<ShownWindow>& windows, int screenWidth, int screenHeight);
