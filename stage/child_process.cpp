/*
 * Starts programs for a stage with fork and execve, and tracks them until they are reaped. The
 * constructor builds every argument and environment array and sorts the inherited descriptors
 * before forking, so the child, in becomeProgram, only rearranges descriptors and calls execve.
 * Captured output goes to unlinked temporary files that the child writes through its standard
 * streams and the parent reads back from offset zero. kill, terminate, running and the destructor
 * all go through waitFor, which caches the first status it reaps, so a process is reaped at most
 * once.
 */
#include "stage/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

int anonymousFile() {
    char path[] = "/tmp/orlinde-output-XXXXXX";
    // O_CLOEXEC keeps programs started later from inheriting this file; the child's dup2 copies on
    // 1 and 2 do not carry the flag, so they survive its exec.
    const int fd = mkostemp(path, O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot create a file for a program's output");
    // Once unlinked, the file is reachable only through open descriptors and disappears when the
    // last one closes.
    unlink(path);
    return fd;
}

std::string readWhole(int fd) {
    std::string text;
    if (fd < 0) return text;
    char buffer[4096];
    off_t offset = 0;
    // pread at an explicit offset leaves the file offset alone; the child's copies share that
    // offset, so reading here does not move where the program writes next.
    for (ssize_t n; (n = pread(fd, buffer, sizeof buffer, offset)) > 0; offset += n) text.append(buffer, n);
    return text;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void becomeProgram(char* const* argv, char* const* envp, int out, int err, const SpawnOptions& options,
                                pid_t parent) {
    if (options.tiedToParent) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);  // the parent ended before the signal was armed
    }
    // Standard input always reads /dev/null, whatever the output mode.
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, 0);
    if (options.output != SpawnOptions::Output::Inherit) {
        // With Discard no capture files exist (both are -1), so both streams go to /dev/null.
        dup2(out >= 0 ? out : devNull, 1);
        dup2(err >= 0 ? err : devNull, 2);
    }
    for (const auto& [stream, fd] : {std::pair{1, options.standardOutput}, std::pair{2, options.standardError}}) {
        if (!fd) continue;
        if (*fd >= 0) {
            dup2(*fd, stream);
        } else {
            close(stream);
        }
    }
    // Nothing else of the test's reaches the program: a stray copy of a keeper's pipe
    // would keep that keeper from noticing the end of its stage. The inherited ones are
    // sorted (see the constructor), so the gaps between them are closed.
    unsigned first = 3;
    for (const int fd : options.inheritedFds) {
        // Clearing the descriptor flags drops close-on-exec, so this descriptor survives execve
        // under its own number.
        fcntl(fd, F_SETFD, 0);
        // E.g. inherited 5 and 9 close 3–4 and then 6–8; the call after the loop closes 10 upward.
        if (static_cast<unsigned>(fd) > first) close_range(first, static_cast<unsigned>(fd) - 1, 0);
        first = static_cast<unsigned>(fd) + 1;
    }
    close_range(first, ~0U, 0);
    // execve does not search PATH, so argv[0] must be the program's path; exit status 127 reports
    // a failed start.
    execve(argv[0], argv, envp);
    _exit(127);
}

SpawnOptions optionsWith(const std::vector<std::string>& environment) {
    SpawnOptions options;
    options.environment = environment;
    return options;
}

}  // namespace

// Each override removes every entry of its name, including duplicates in the environment, so a
// later override wins over an earlier one; surviving entries keep their order and set entries go
// at the end. E.g. {"LANG=C", "HOME"} drops every LANG and HOME entry and appends LANG=C.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides) {
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) result.emplace_back(*entry);
    for (const auto& o : overrides) {
        const std::string name = nameOf(o);
        result.erase(std::remove_if(result.begin(), result.end(), [&](const auto& e) { return nameOf(e) == name; }),
                     result.end());
        if (o.find('=') != std::string::npos) result.push_back(o);
    }
    return result;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
    : ChildProcess(argv, optionsWith(environment)) {}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, SpawnOptions options) {
    if (argv.empty()) throw std::invalid_argument("no program to start");
    if (options.output == SpawnOptions::Output::Capture) {
        outFd_ = anonymousFile();
        errFd_ = anonymousFile();
    }
    std::vector<std::string> envText = mergedEnvironment(options.environment);
    std::vector<char*> args;
    // The pointers borrow the strings of argv and envText, which live until the constructor
    // returns in the parent and until execve in the child.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (auto& e : envText) env.push_back(e.data());
    env.push_back(nullptr);

    // Sorted before fork, since the child may only make async-signal-safe calls; becomeProgram
    // needs this order to close the gaps between them.
    std::sort(options.inheritedFds.begin(), options.inheritedFds.end());
    // Taken before fork so the child can tell whether its parent ended before PR_SET_PDEATHSIG was
    // armed.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) becomeProgram(args.data(), env.data(), outFd_, errFd_, options, parent);
}

ChildProcess::~ChildProcess() {
    kill();
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
}

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // status_ caches the result: once the process is reaped, later calls return at once without
    // calling waitpid for a PID that may since have been reused.
    while (!status_) {
        int raw = 0;
        // WNOHANG returns 0 while the program runs, so the loop polls every 20 ms until the
        // deadline; a zero timeout checks once.
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            // E.g. a program ended by SIGKILL (9) reports 137.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        if (done < 0) {  // not our child any more: nothing to wait for
            status_ = -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

bool ChildProcess::running() { return !waitFor(std::chrono::milliseconds(0)); }

void ChildProcess::kill() {
    if (pid_ <= 0 || status_) return;
    ::kill(pid_, SIGKILL);
    // Waiting lets the killed process be reaped rather than left a zombie.
    waitFor(std::chrono::seconds(10));
}

void ChildProcess::terminate(std::chrono::milliseconds grace) {
    if (pid_ <= 0 || status_) return;
    ::kill(pid_, SIGTERM);
    if (!waitFor(grace)) kill();
}

// Reads the whole capture from its start on each call; an uncaptured stream (-1) gives an empty
// string.
std::string ChildProcess::standardOutput() const { return readWhole(outFd_); }

std::string ChildProcess::standardError() const { return readWhole(errFd_); }
