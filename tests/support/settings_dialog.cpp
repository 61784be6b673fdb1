/*
 * Sends the dialog control lines by appending them to its control file, then polls for answers
 * numbered by the count of lines sent.
 */
#include "tests/support/settings_dialog.h"

#include <fstream>
#include <thread>

using namespace std::chrono_literals;

std::optional<std::string> SettingsDialog::ask(const std::string& line, std::chrono::seconds timeout) {
    std::ofstream(controlFile_, std::ios::app) << line << "\n" << std::flush;
    // The third ask waits for a line starting with "3 " and returns the rest of that line.
    const std::string answer = std::to_string(++lines_) + " ";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string found = lineStartingWith(answer);
        if (!found.empty()) return found.substr(answer.size());
        // Returns at once, without waiting for the timeout, if the dialog has exited.
        if (!process_->running()) return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}
