/*
 * Runs the keeper as a grandchild process in a session of its own, reading newline-terminated
 * requests ("display N", "prefix P", "path P") from a pipe until end-of-file. End-of-file arrives
 * when the owner's destructor closes the write end or the owner dies; the keeper then sweeps and
 * exits. Only the keeper holds the write end of a second pipe, so its exit gives the owner
 * end-of-file on done_, which the destructor waits for. tell throws on any short or failed write.
 */
#include "stage/stage_keeper.h"

#include "stage/child_process.h"
#include "stage/process_marks.h"
#include "stage/wine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Everything one keeper has collected from its requests; sweep handles it in a fixed order.
struct SweepPlan {
    std::string mark;
    std::vector<int> displays;
    struct Prefix {
        std::string path;
        std::string serverDir;  // Wine's socket folder for it, named by the prefix's device and inode
    };
    std::vector<Prefix> prefixes;
    std::vector<std::string> paths;
};

void waitUntilGone(const std::string& mark, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polls every 50 ms until no process with exactly this mark remains or the limit passes; it
    // returns either way without reporting which.
    while (!markedProcesses(mark).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
}

void signalAll(const std::string& mark, int signal) {
    for (const auto& process : markedProcesses(mark)) kill(process.pid, signal);
}

// Runs a short command of our own and waits for it, at most `limit`.
void runBounded(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                std::chrono::milliseconds limit) {
    // The argument and environment arrays are all built before fork. execve does not search PATH,
    // so argv[0] is used as given, and a failed exec ends the child with status 127.
    std::vector<std::string> envText = mergedEnvironment(environment);
    std::vector<char*> args, env;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : envText) env.push_back(e.data());
    env.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execve(args[0], args.data(), env.data());
        _exit(127);
    }
    // A failed fork skips the command silently and the sweep carries on.
    if (pid < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polls every 20 ms; past the limit the command is killed and then reaped, so no zombie is
    // left behind.
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
}

void removeStaleDisplayFiles(int display) {
    const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
    std::ifstream in(lock);
    long pid = 0;
    // Signal 0 only tests whether the process exists: a live pid in the lock file means a server
    // still holds this display number, so its files stay.
    if (in >> pid && pid > 0 && kill(static_cast<pid_t>(pid), 0) == 0) return;  // a live server owns it
    std::error_code ignored;
    fs::remove(lock, ignored);
    fs::remove("/tmp/.X11-unix/X" + std::to_string(display), ignored);
}

void sweep(const SweepPlan& plan) {
    // "wineserver -k" runs first so that Wine ends its own processes before any signals are sent;
    // a prefix no longer at its path (as wineTemplate renames its one away) is skipped.
    for (const auto& prefix : plan.prefixes) {
        if (fs::exists(prefix.path)) {
            runBounded({kWineServer, "-k"}, {"WINEPREFIX=" + prefix.path}, 15s);
        }
    }
    if (!markedProcesses(plan.mark).empty()) {
        // SIGTERM, then up to 3 s, then SIGKILL, then up to 5 s; each signalAll takes a fresh
        // list, so processes started after the first round are caught by the second.
        signalAll(plan.mark, SIGTERM);
        waitUntilGone(plan.mark, 3s);
        signalAll(plan.mark, SIGKILL);
        waitUntilGone(plan.mark, 5s);
    }
    std::error_code ignored;
    for (const auto& prefix : plan.prefixes) {
        fs::remove_all(prefix.path, ignored);
        // serverDir is empty when the prefix folder did not exist as the request was read, and
        // then only the prefix folder is removed.
        if (!prefix.serverDir.empty()) fs::remove_all(prefix.serverDir, ignored);
    }
    for (const auto& path : plan.paths) fs::remove_all(path, ignored);
    // Display files are removed last, after the server process has been signalled, so
    // removeStaleDisplayFiles no longer finds it alive.
    for (const int display : plan.displays) removeStaleDisplayFiles(display);
}

// The keeper's life: read requests until the owner's end closes, then sweep.
[[noreturn]] void keep(int requests, std::string mark) {
    SweepPlan plan{std::move(mark), {}, {}, {}};
    std::string pending;
    char buffer[512];
    // A read of 0 is end-of-file, meaning every write end is closed; any read error other than
    // EINTR also ends reading and goes straight to the sweep.
    for (ssize_t n; (n = read(requests, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        // Requests may arrive split across reads, so only complete lines are handled and any
        // partial line waits in pending.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            std::istringstream line(pending.substr(0, end));
            std::string word, value;
            line >> word;
            // The value is the rest of the line after the word and the spaces that follow, so
            // paths containing spaces stay whole.
            std::getline(line >> std::ws, value);
            if (word == "display") plan.displays.push_back(std::stoi(value));
            // The server directory is worked out now, from the prefix's device and inode, because
            // the sweep removes the prefix before removing this directory.
            if (word == "prefix") plan.prefixes.push_back({value, wineServerDirectory(value)});
            if (word == "path") plan.paths.push_back(value);
        }
    }
    sweep(plan);
    // _exit ends the keeper without running the owner's atexit handlers or static destructors,
    // which it inherited through fork.
    _exit(0);
}

}  // namespace

StageKeeper::StageKeeper(std::string mark) {
    int requests[2], done[2];
    // O_CLOEXEC keeps these pipe ends out of programs the owner later execs. Only the owner and
    // the keeper then hold them, so end-of-file comes when either one ends.
    if (pipe2(requests, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (pipe2(done, O_CLOEXEC) != 0) {
        close(requests[0]);
        close(requests[1]);
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = fork();
    if (child == 0) {
        // Detached twice over: not our child (a timeout kills the test's process tree) and
        // in a session of its own.
        if (fork() != 0) _exit(0);
        // The intermediate child has exited, so this grandchild is reparented and outlives a
        // SIGKILL sent to the owner's process tree.
        setsid();
        // Ignoring SIGINT and SIGHUP keeps an interrupt or a closed terminal from stopping the
        // sweep part-way; SIGPIPE is ignored as well.
        signal(SIGINT, SIG_IGN);
        signal(SIGHUP, SIG_IGN);
        signal(SIGPIPE, SIG_IGN);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // Only its own two pipe ends: another keeper's would keep that one waiting.
        const int keep1 = std::min(requests[0], done[1]), keep2 = std::max(requests[0], done[1]);
        // With pipe ends 5 and 8, for example, these calls close 3–4, 6–7 and 9 upward, leaving
        // 0–2 on /dev/null plus the two kept ends.
        close_range(3, static_cast<unsigned>(keep1) - 1, 0);
        close_range(static_cast<unsigned>(keep1) + 1, static_cast<unsigned>(keep2) - 1, 0);
        close_range(static_cast<unsigned>(keep2) + 1, ~0U, 0);
        keep(requests[0], std::move(mark));  // done[1] closes when it exits
    }
    close(requests[0]);
    // The owner keeps only the requests write end and the done read end; if it kept done[1] open,
    // done_ would never reach end-of-file.
    close(done[1]);
    if (child < 0) {
        close(requests[1]);
        close(done[0]);
        throw std::runtime_error("fork failed");
    }
    // This reaps the intermediate child, which exits right after its own fork, so the wait is
    // short.
    waitpid(child, nullptr, 0);
    requests_ = requests[1];
    done_ = done[0];
}

StageKeeper::~StageKeeper() {
    close(requests_);
    pollfd wait{done_, POLLIN, 0};
    char byte = 0;
    // Wine's orderly shutdown takes a few seconds; a keeper that takes longer is left to
    // finish on its own.
    while (poll(&wait, 1, 60000) == 1 && read(done_, &byte, 1) > 0) {
    }
    close(done_);
}

void StageKeeper::watchDisplay(int number) { tell("display " + std::to_string(number)); }

void StageKeeper::watchWinePrefix(const std::string& prefix) { tell("prefix " + prefix); }

void StageKeeper::watchPath(const std::string& path) { tell("path " + path); }

void StageKeeper::tell(const std::string& line) {
    const std::string text = line + "\n";
    // A short write counts as failure, like an error: the line was not delivered whole.
    if (write(requests_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("the stage keeper is gone");
    }
}
