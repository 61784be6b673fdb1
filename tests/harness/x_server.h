#pragma once

#include "tests/harness/child_process.h"

#include <memory>
#include <string>
#include <vector>

// An X server of a stage's own: Xvfb with one screen of the given size. It never resets
// (-noreset): a reset when the last client leaves races with the next client's
// connection, which then fails ("Failed to open display").
class XServer {
public:
    // `mark` is the stage's environment entry; `arguments` go to the server as well (for
    // instance "-extension", "Composite").
    XServer(int width, int height, const std::vector<std::string>& arguments, const std::string& markEntry);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& displayName() const { return displayName_; }  // ":N"
    int displayNumber() const { return displayNumber_; }
    // SIGKILL: the server ends without a word to its clients.
    void kill() { process_->kill(); }

private:
    std::unique_ptr<ChildProcess> process_;
    std::string displayName_;
    int displayNumber_ = -1;
};
