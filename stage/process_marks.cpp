/*
 * Finds processes by the mark in their environment by scanning /proc: for each numeric entry it
 * reads environ, picks out the mark variable and keeps live matches together with their command
 * lines. Marks are built from the tree, an optional owner and '#', followed by this process's pid
 * and a per-process counter. The part up to and including '#' is therefore shared by every stage
 * of one tree and owner.
 */
#include "stage/process_marks.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened, for instance because the process has ended or belongs to another
// user, reads as an empty string, which matches no mark.
std::string readProcFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value of NAME in a NUL-separated environment block, or empty.
std::string environmentValue(const std::string& block, const std::string& name) {
    const std::string key = name + "=";
    for (std::size_t start = 0; start < block.size();) {
        const std::size_t end = block.find('\0', start);
        const std::size_t length = (end == std::string::npos ? block.size() : end) - start;
        if (block.compare(start, key.size(), key) == 0) return block.substr(start + key.size(), length - key.size());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

bool isZombie(const fs::path& process) {
    const std::string stat = readProcFile(process / "stat");
    const std::size_t close = stat.rfind(')');
    // The state letter sits two characters after the last ')', because the command name in
    // parentheses may itself contain ')'; a missing or too-short stat counts as ended.
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z' || stat[close + 2] == 'X';
}

}  // namespace

std::string treeMarkPrefix(const std::string& tree) {
    const char* owner = std::getenv(kStageOwnerVariable);
    return owner != nullptr && *owner != '\0' ? tree + "@" + owner + "#" : tree + "#";
}

std::string newStageMark(const std::string& tree) {
    static std::atomic<int> counter{0};
    return treeMarkPrefix(tree) + std::to_string(getpid()) + "." + std::to_string(++counter);
}

std::string stageMarkEntry(const std::string& mark) { return std::string(kStageMarkVariable) + "=" + mark; }

std::vector<MarkedProcess> markedProcesses(const std::string& mark, bool wholeTree) {
    std::vector<MarkedProcess> found;
    // With wholeTree the prefix runs up to and including '#', so "t@u#77.2" gives "t@u#"; a mark
    // without '#' gives find() == npos, npos + 1 == 0, and so an empty prefix.
    const std::string prefix = wholeTree ? mark.substr(0, mark.find('#') + 1) : mark;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        // Skipping itself keeps a marked caller, such as a keeper, from finding its own process.
        if (pid == getpid()) continue;
        const std::string value = environmentValue(readProcFile(entry.path() / "environ"), kStageMarkVariable);
        // The !value.empty() test matters when the prefix is empty: it still limits matches to
        // processes that carry some mark.
        const bool matches = wholeTree ? value.compare(0, prefix.size(), prefix) == 0 && !value.empty() : value == mark;
        if (!matches || isZombie(entry.path())) continue;
        std::string commandLine = readProcFile(entry.path() / "cmdline");
        // cmdline separates arguments with NULs; turning them into spaces makes the line
        // printable, with a trailing space after the last argument.
        for (char& c : commandLine) {
            if (c == '\0') c = ' ';
        }
        found.push_back({pid, value, commandLine});
    }
    return found;
}
