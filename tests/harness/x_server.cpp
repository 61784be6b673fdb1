/*
 * Starts Xvfb on a free display and learns its number through a pipe whose write end the server
 * gets via -displayfd. The constructor spawns the server, reads the line holding the number, and
 * stores it both as a number and as a ":N" name. The destructor terminates the server with five
 * seconds' grace.
 */
#include "tests/harness/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

XServer::XServer(int width, int height, const std::vector<std::string>& arguments, const std::string& markEntry) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -displayfd: the server picks a free display and writes its number once it accepts clients.
    std::vector<std::string> command = {"/usr/bin/Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                        screen, "-nolisten", "tcp", "-noreset"};
    command.insert(command.end(), arguments.begin(), arguments.end());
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
    // Once the parent's copy is closed, only Xvfb holds the write end, so its exit ends the read
    // with end of file instead of the 20-second wait.
    close(ready[1]);
    // Read up to the line end: the server treats a reader that goes early as fatal.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 20000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    // Digits that stop before a newline, by timeout or end of file, also fail. A line of 12
    // followed by a newline gives display 12.
    if (number.empty() || c != '\n') {
        const std::string log = process_->standardError();
        process_->kill();
        throw std::runtime_error("Xvfb did not start: " + log);
    }
    displayNumber_ = std::stoi(number);
    displayName_ = ":" + number;
}

XServer::~XServer() { process_->terminate(5s); }
