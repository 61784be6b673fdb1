/*
 * Starts the selected screensaver through the screensaver_control tool and waits for its window.
 * It checks that the window fills the screen, ends the saver with space over the screen's centre,
 * and requires the tool to exit with status 0. Failures are recorded without aborting, so the
 * caller always gets back the helper's started and ended lines, filtered from output the saver's
 * own lines also reach. readFile and withoutCarriageReturns are shared helpers that need no
 * window.
 */
#include "tests/e2e/selected_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string withoutCarriageReturns(std::string text) {
    // Every carriage return goes, so "\r\n" endings become "\n".
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

namespace {

// The helper's own lines; the saver's progress lines come between them, on the same output.
std::string helperLines(const std::string& output) {
    // Keeps only lines starting "started " or "ended ", each ending in "\n": "loading\r\nstarted
    // X\r\nended 0\r\n" yields "started X\nended 0\n".
    std::istringstream lines(withoutCarriageReturns(output));
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("started ", 0) == 0 || line.rfind("ended ", 0) == 0) kept += line + "\n";
    }
    return kept;
}

}  // namespace

std::string runSelectedSaverUntilAKey(SaverStage& stage) {
    auto windows = stage.startTool("screensaver_control", {"start"});
    const auto window = stage.screen().waitForWindow("Orlinde Screensaver", 60s);
    // Without a window it skips the key and the wait and returns whatever the helper has printed
    // so far.
    if (!window) {
        ADD_FAILURE() << "no saver window; " << windows->standardOutput();
        return helperLines(windows->standardOutput());
    }
    EXPECT_EQ(window->width, stage.screen().width());
    EXPECT_EQ(window->height, stage.screen().height());
    std::this_thread::sleep_for(500ms);

    stage.screen().moveMouse(stage.screen().width() / 2, stage.screen().height() / 2);
    stage.screen().pressAndReleaseKey("space");
    const auto status = windows->waitFor(30s);
    EXPECT_TRUE(status) << "the saver did not end; " << windows->standardOutput();
    // The status is read only once the tool has ended within 30 seconds.
    if (status) {
        EXPECT_EQ(*status, 0) << windows->standardOutput();
    }
    return helperLines(windows->standardOutput());
}
