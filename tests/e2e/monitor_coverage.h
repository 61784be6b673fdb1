#pragma once

#include "tests/support/saver_stage.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Judging a desktop of several monitors from root screenshots: each monitor covered by a
// galaxy drawn for that monitor's own size and centred on it, and drawn live.

// The root window's colour, wherever no window of ours covers it.
inline const Rgb kDesktop{255, 0, 255};

// What is wrong with one monitor's part of the screen, or nothing.
std::string monitorProblem(const ScreenImage& screen, const ScreenMonitor& m);

// Waits until every monitor RandR reports shows its galaxy and keeps changing (a frozen
// frame is not live); the problems of the last look otherwise.
std::string waitUntilCovered(SaverStage& stage, std::chrono::seconds timeout);

// Runs xrandr on the stage's display with these arguments and waits for it.
void xrandr(SaverStage& stage, const std::vector<std::string>& arguments);

// The full-screen saver started on a desktop of the root colour, once every monitor shows
// its galaxy live (a failure is reported, the saver is returned anyway).
std::unique_ptr<ChildProcess> startCovered(SaverStage& stage, const std::vector<std::string>& environment = {});

// Ends the run with a key, the pointer over the primary monitor, and expects status 0.
void endWithAKey(SaverStage& stage, ChildProcess& saver);

// MATE's window manager (marco) on the stage, once it manages the display.
std::unique_ptr<ChildProcess> startWindowManager(SaverStage& stage);
