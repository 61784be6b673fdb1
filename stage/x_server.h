#pragma once

#include "stage/child_process.h"

#include <memory>
#include <string>
#include <vector>

// What a stage's X server is: Xvfb with one screen of the given size, or, for several
// monitors (Xvfb shows GLFW and Wine only one), Xorg with the dummy video driver and the
// monitors a configuration file describes (root only).
struct XServerSetup {
    int width = 1280;
    int height = 1024;
    std::string xorgConfig;              // Xorg with this file instead of Xvfb
    std::vector<std::string> arguments;  // more for the server, e.g. "-extension", "Composite"
    int depth = 24;                      // Xvfb's colour depth: 16 is a remote session's "High Color"
};

// An X server of a stage's own. It never resets (-noreset): a reset when the last client
// leaves races with the next client's connection, which then fails ("Failed to open
// display").
class XServer {
public:
    // `markEntry` is the stage's mark, for the server's environment.
    XServer(const XServerSetup& setup, const std::string& markEntry);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& displayName() const { return displayName_; }  // ":N"
    int displayNumber() const { return displayNumber_; }
    // SIGKILL: the server ends without a word to its clients.
    void kill() { process_->kill(); }

    // The folder of Xorg's log, removed with the server; empty for Xvfb.
    const std::string& logFolder() const { return logFolder_; }

private:
    std::unique_ptr<ChildProcess> process_;
    std::string logFolder_;
    std::string displayName_;
    int displayNumber_ = -1;
};
