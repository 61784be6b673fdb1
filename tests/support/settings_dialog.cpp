#include "tests/support/settings_dialog.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

SettingsDialog::SettingsDialog(SaverStage& stage) {
    char folder[] = "/tmp/orlinde-dialog-XXXXXX";
    if (mkdtemp(folder) != nullptr) folder_ = folder;
    controlFile_ = folder_ + "/control";
    std::ofstream{controlFile_};
    process_ = stage.startTool("settings_dialog", {stage.programPath(controlFile_), stage.saverProgram()});
}

SettingsDialog::~SettingsDialog() {
    process_->kill();
    std::remove(controlFile_.c_str());
    std::remove(folder_.c_str());
}

bool SettingsDialog::waitForPreview(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream line(lineStartingWith("preview "));
        std::string word;
        if (line >> word >> handle >> x >> y) return true;
        if (!process_->running()) return false;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

std::optional<std::string> SettingsDialog::ask(const std::string& line, std::chrono::seconds timeout) {
    std::ofstream(controlFile_, std::ios::app) << line << "\n" << std::flush;
    const std::string answer = std::to_string(++lines_) + " ";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string found = lineStartingWith(answer);
        if (!found.empty()) return found.substr(answer.size());
        if (!process_->running()) return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

std::string SettingsDialog::output() const { return process_->standardOutput() + process_->standardError(); }

std::string SettingsDialog::lineStartingWith(const std::string& start) const {
    std::istringstream text(process_->standardOutput());
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(start, 0) == 0) return line;
    }
    return {};
}
