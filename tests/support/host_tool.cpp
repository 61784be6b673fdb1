/*
 * Starts a host tool with an empty control file in a fresh folder, passing the control file's path
 * and then the saver as its last two options. waitForPreview polls the tool's standard output for
 * the preview line and keeps what it reports in the public fields.
 */
#include "tests/support/host_tool.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

HostTool::HostTool(SaverStage& stage, const std::string& tool, std::vector<std::string> options) {
    char folder[] = "/tmp/orlinde-host-XXXXXX";
    if (mkdtemp(folder) == nullptr) throw std::runtime_error("no folder for the host's control file");
    folder_ = folder;
    controlFile_ = folder_ + "/control";
    // The control file exists, empty, before the tool starts.
    std::ofstream{controlFile_};
    options.push_back(stage.programPath(controlFile_));
    options.push_back(stage.saverProgram());
    process_ = stage.startTool(tool, options);
}

HostTool::~HostTool() {
    process_->kill();
    // The file is removed first, because std::remove deletes a folder only once it is empty.
    std::remove(controlFile_.c_str());
    std::remove(folder_.c_str());
}

bool HostTool::waitForPreview(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream line(lineStartingWith("preview "));
        std::string word;
        // Looks for "preview <handle> <x> <y>" every 50 ms and stops early once the tool has
        // ended.
        if (line >> word >> handle >> x >> y) return true;
        if (!process_->running()) return false;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

std::string HostTool::output() const { return process_->standardOutput() + process_->standardError(); }

std::string HostTool::lineStartingWith(const std::string& start) const {
    std::istringstream text(process_->standardOutput());
    for (std::string line; std::getline(text, line);) {
        // A trailing carriage return is dropped, so lines ended with CR LF match too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(start, 0) == 0) return line;
    }
    return {};
}
