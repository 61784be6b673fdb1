#pragma once

#include "stage/stage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The saver running on a stage, measured from outside as a user's tools would see it:
// the frames it presents, the CPU time it uses and its memory. The GL driver counts the
// frames: natively Mesa's HUD writes the rate once a second; under Wine, which shows no
// HUD, Wine's trace of the WGL buffer swaps is counted instead. With `glErrors` Mesa
// reports every GL error on standard error.
class SaverMeter {
public:
    // `saver` and `arguments` as the stage's programs name them (under Wine a DOS path).
    SaverMeter(Stage& stage, const std::string& saver, const std::vector<std::string>& arguments, bool glErrors);
    ~SaverMeter();
    SaverMeter(const SaverMeter&) = delete;
    SaverMeter& operator=(const SaverMeter&) = delete;

    struct Reading {
        double seconds = 0;     // since the start
        long frames = 0;        // presented since the start
        double cpuSeconds = 0;  // of the saver's process, all threads
        long residentKiB = 0;   // VmRSS
    };
    // Nothing once the saver has ended.
    std::optional<Reading> read();

    // Mesa's lines about GL errors so far.
    std::vector<std::string> glErrorLines();
    std::string standardError();

private:
    long framesSoFar();

    bool wine_;
    std::string hudFolder_;
    int errorFd_ = -1;
    std::size_t errorRead_ = 0;
    long wineFrames_ = 0;
    std::string partialLine_;
    std::vector<std::string> glErrors_;
    std::unique_ptr<ChildProcess> process_;
    double started_ = 0;
};

// A stand-in settings dialog (tools/settings_dialog of the tree) on the stage, whose
// preview area's handle it returns, for a saver started with "/p <handle>".
class PreviewArea {
public:
    PreviewArea(Stage& stage, const std::string& tree);
    ~PreviewArea();
    std::optional<std::string> handle();

private:
    std::string folder_;
    std::unique_ptr<ChildProcess> dialog_;
};
