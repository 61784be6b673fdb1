/*
 * XServer starts Xvfb, or Xorg when a configuration file is given, as a child process and learns
 * the display number the server picked through a -displayfd pipe. The constructor returns only
 * once the server accepts clients; otherwise it kills the server and throws with its standard
 * error and, for Xorg, its log. The destructor ends the server and removes the log folder.
 */
#include "stage/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// In a folder of its own: Xorg keeps the previous log beside it as "<log>.old".
std::string newLogFolder() {
    // mkdtemp replaces the X's in place, so each server gets a folder of its own.
    char path[] = "/tmp/orlinde-xorg-XXXXXX";
    if (mkdtemp(path) == nullptr) throw std::runtime_error("cannot create a folder for Xorg's log");
    return path;
}

// A missing file reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

XServer::XServer(const XServerSetup& setup, const std::string& markEntry) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // -displayfd: the server picks a free display and writes its number once it accepts clients.
    std::vector<std::string> command;
    if (setup.xorgConfig.empty()) {
        // e.g. 1920, 1080 and 24 become "1920x1080x24".
        const std::string screen = std::to_string(setup.width) + "x" + std::to_string(setup.height) + "x" + std::to_string(setup.depth);
        command = {"/usr/bin/Xvfb", "-screen", "0", screen};
    } else {
        logFolder_ = newLogFolder();
        command = {"/usr/bin/Xorg", "-config", setup.xorgConfig, "-logfile", logFolder_ + "/xorg.log"};
    }
    // The fd number on -displayfd is the pipe's write end, the one listed in inheritedFds below.
    const std::vector<std::string> common = {"-displayfd", std::to_string(ready[1]), "-nolisten", "tcp", "-noreset"};
    command.insert(command.end(), common.begin(), common.end());
    command.insert(command.end(), setup.arguments.begin(), setup.arguments.end());
    SpawnOptions options;
    options.environment = {markEntry};
    options.tiedToParent = false;
    options.inheritedFds = {ready[1]};
    try {
        process_ = std::make_unique<ChildProcess>(command, options);
    } catch (...) {
        close(ready[0]);
        close(ready[1]);
        throw;
    }
    // The parent drops its copy of the write end, so a server that dies early makes read return
    // end of file at once.
    close(ready[1]);
    // Read up to the line end: the server treats a reader that goes early as fatal.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 20000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty() || c != '\n') {
        const std::string log = process_->standardError() + (logFolder_.empty() ? "" : readFile(logFolder_ + "/xorg.log"));
        process_->kill();
        std::filesystem::remove_all(logFolder_);
        throw std::runtime_error(command.front() + " did not start: " + log);
    }
    // e.g. "3" gives display number 3 and name ":3".
    displayNumber_ = std::stoi(number);
    displayName_ = ":" + number;
}

XServer::~XServer() {
    process_->terminate(5s);
    if (!logFolder_.empty()) std::filesystem::remove_all(logFolder_);
}
