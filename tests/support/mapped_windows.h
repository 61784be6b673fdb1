#pragma once

#include "platform/display_errors_linux.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;

// Every top-level window shown on a display while this lives, by its title when it was
// shown: what a run showed, judged also after the run has ended and the X server has
// taken its windows away with it. The 1 x 1 windows Wine maps off screen for its own use
// are left out.
class MappedWindows {
public:
    explicit MappedWindows(const std::string& displayName);
    ~MappedWindows();
    MappedWindows(const MappedWindows&) = delete;
    MappedWindows& operator=(const MappedWindows&) = delete;

    // The titles of the windows mapped so far, in order ("" for an untitled one),
    // everything the server did before this call included.
    std::vector<std::string> titles();

private:
    void watch();

    _XDisplay* display_;  // the watching thread's alone
    const XErrorGrab errors_;  // a window may be gone before its title is read
    std::mutex mutex_;
    std::condition_variable synced_;
    std::vector<std::string> titles_;
    long syncsAsked_ = 0, syncsDone_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
