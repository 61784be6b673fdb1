#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// How a child is started.
struct SpawnOptions {
    // Entries "NAME=value" set NAME for the program, a bare "NAME" removes it; the rest of
    // this process's environment is passed on.
    std::vector<std::string> environment;
    // Standard output and error: kept for reading, thrown away, or this process's own.
    enum class Output { Capture, Discard, Inherit } output = Output::Capture;
    // Killed by the kernel when the starting thread ends. Servers a stage ends in order
    // (the X server, the wineserver) are not tied: a killed test leaves them to its
    // stage's keeper, which ends them cleanly.
    bool tiedToParent = true;
    // Descriptors the program inherits under their own numbers (all others are closed).
    std::vector<int> inheritedFds;
    // These descriptors as standard output or error instead (-1: closed); a stream not
    // given follows `output`.
    std::optional<int> standardOutput;
    std::optional<int> standardError;
};

// A program a stage starts. It is ended by its PID when the object goes.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, SpawnOptions options = {});
    // The common case: captured output, tied to the test, with these environment entries.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // The exit status once the program has ended within the timeout (128 + signal number
    // when a signal ended it), or nothing while it still runs.
    std::optional<int> waitFor(std::chrono::milliseconds timeout);
    bool running();
    // SIGKILL, then waits for it.
    void kill();
    // SIGTERM; SIGKILL if it has not ended within the grace period.
    void terminate(std::chrono::milliseconds grace);

    // What it wrote so far (empty when not captured).
    std::string standardOutput() const;
    std::string standardError() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    // Anonymous files: unlinked at once, so nothing is left in /tmp whatever happens.
    int outFd_ = -1;
    int errFd_ = -1;
};

// This process's environment with `overrides` applied (see SpawnOptions::environment).
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides);
