/*
 * Runs the saver as a child process on the stage and measures it from outside. Its standard error
 * goes to an unlinked temporary file that framesSoFar reads forward. Frames come from Wine's swap
 * trace or Mesa's HUD dump, and CPU time and resident memory come from /proc. PreviewArea starts
 * the tree's settings dialog and polls its output for the handle that a preview saver is given.
 */
#include "bench/saver_meter.h"

#include "bench/process_cpu.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Seconds on the steady clock; only differences between two calls mean anything.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// mkdtemp fills in the XXXXXX in place; on failure the empty string comes back, which the
// destructors take as nothing to remove.
std::string temporaryFolder(const char* pattern) {
    std::string path = std::string("/tmp/") + pattern + "-XXXXXX";
    return mkdtemp(path.data()) != nullptr ? path : std::string();
}

}  // namespace

SaverMeter::SaverMeter(Stage& stage, const std::string& saver, const std::vector<std::string>& arguments,
                       bool glErrors)
    : wine_(stage.wine().has_value()) {
    std::vector<std::string> argv = {saver};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Under Wine the loader runs the saver, so argv becomes loader, saver, arguments.
    if (wine_) argv.insert(argv.begin(), stage.wine()->loader());

    SpawnOptions options;
    options.output = SpawnOptions::Output::Discard;
    char path[] = "/tmp/orlinde-meter-XXXXXX";
    errorFd_ = mkostemp(path, O_CLOEXEC);
    // Unlinked at once, the file lives on only through errorFd_ and vanishes when that is closed.
    unlink(path);
    options.standardError = errorFd_;
    if (wine_) {
        options.environment.push_back("WINEDEBUG=trace+wgl");
    } else {
        hudFolder_ = temporaryFolder("orlinde-hud");
        options.environment.insert(options.environment.end(),
                                   {"GALLIUM_HUD=fps", "GALLIUM_HUD_PERIOD=1", "GALLIUM_HUD_VISIBLE=false",
                                    "GALLIUM_HUD_DUMP_DIR=" + hudFolder_});
    }
    if (glErrors) options.environment.push_back("MESA_DEBUG=1");
    // Taken before the start, so Reading::seconds includes the saver's start-up.
    started_ = now();
    process_ = stage.start(argv, options);
}

SaverMeter::~SaverMeter() {
    process_->kill();
    if (errorFd_ >= 0) close(errorFd_);
    if (!hudFolder_.empty()) std::filesystem::remove_all(hudFolder_);
}

// Reads what the saver wrote on standard error since the last time: the swaps Wine
// traced, and Mesa's GL errors.
long SaverMeter::framesSoFar() {
    char buffer[65536];
    // pread at errorRead_ reads only bytes not yet seen and leaves the descriptor's own file
    // position alone; a line cut off at the end of a chunk waits in partialLine_, so of "ab", LF,
    // "cd" the line "ab" is scanned now and "cd" waits for the next call.
    for (ssize_t n; (n = pread(errorFd_, buffer, sizeof buffer, static_cast<off_t>(errorRead_))) > 0;) {
        errorRead_ += static_cast<std::size_t>(n);
        partialLine_.append(buffer, static_cast<std::size_t>(n));
        std::size_t begin = 0;
        for (std::size_t end; (end = partialLine_.find('\n', begin)) != std::string::npos; begin = end + 1) {
            const std::string_view line(partialLine_.data() + begin, end - begin);
            if (line.find("wglSwapBuffers") != std::string_view::npos) ++wineFrames_;
            if (line.find("Mesa: User error") != std::string_view::npos ||
                line.find("GL_INVALID") != std::string_view::npos || line.find("GL_OUT_OF") != std::string_view::npos) {
                glErrors_.emplace_back(line);
            }
        }
        partialLine_.erase(0, begin);
    }
    if (wine_) return wineFrames_;
    // One rate a second, taken over that second.
    std::ifstream dump(hudFolder_ + "/fps");
    // Rates of 59.6 and 60.2 sum to 119.8, which rounds to 120 frames.
    double frames = 0;
    for (double rate; dump >> rate;) frames += rate;
    return static_cast<long>(frames + 0.5);
}

std::optional<SaverMeter::Reading> SaverMeter::read() {
    if (!process_->running()) return std::nullopt;
    Reading reading;
    reading.seconds = now() - started_;
    reading.frames = framesSoFar();
    reading.cpuSeconds = processCpuSeconds(process_->pid());
    const std::string proc = "/proc/" + std::to_string(process_->pid());
    std::ifstream status(proc + "/status");
    for (std::string line; std::getline(status, line);) {
        // The line reads like "VmRSS:   5120 kB"; stol skips the spaces and stops at the unit,
        // giving KiB. If the file cannot be read, residentKiB stays 0.
        if (line.rfind("VmRSS:", 0) == 0) reading.residentKiB = std::stol(line.substr(6));
    }
    return reading;
}

std::vector<std::string> SaverMeter::glErrorLines() {
    // Drains standard error first, so lines written since the last read are included.
    framesSoFar();
    return glErrors_;
}

std::string SaverMeter::standardError() {
    std::string text;
    char buffer[4096];
    off_t offset = 0;
    // Reads from offset 0 every time, independent of errorRead_, so it returns everything the
    // saver has written.
    for (ssize_t n; (n = pread(errorFd_, buffer, sizeof buffer, offset)) > 0; offset += n) text.append(buffer, n);
    return text;
}

PreviewArea::PreviewArea(Stage& stage, const std::string& tree) : folder_(temporaryFolder("orlinde-area")) {
    const std::string control = folder_ + "/control";
    std::ofstream{control};
    if (stage.wine()) {
        dialog_ = stage.startWindows({tree + "/tools/settings_dialog.exe", Stage::windowsPath(control), "none"});
    } else {
        dialog_ = stage.start({tree + "/tools/settings_dialog", control, "none"});
    }
}

PreviewArea::~PreviewArea() {
    dialog_->kill();
    std::filesystem::remove_all(folder_);
}

std::optional<std::string> PreviewArea::handle() {
    // Up to 600 tries 100 ms apart, about a minute, ending early if the dialog exits; each try
    // parses its whole output so far for "preview" followed by the handle.
    for (int attempt = 0; attempt < 600 && dialog_->running(); ++attempt) {
        std::istringstream text(dialog_->standardOutput());
        std::string word, handle;
        if (text >> word >> handle && word == "preview") return handle;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}
