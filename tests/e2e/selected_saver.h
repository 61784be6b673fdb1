#pragma once

#include "tests/support/saver_stage.h"

#include <string>
#include <vector>

// The file's bytes ("" when it cannot be read).
std::string readFile(const std::string& path);
std::string withoutCarriageReturns(std::string text);

// Starts the screensaver Windows would start now (SCRNSAVE.EXE, with /s) through
// screensaver_control, checks that its window covers the screen and ends it with a key.
// Returns the helper's report: "started <command line>\nended <exit code>\n".
std::string runSelectedSaverUntilAKey(SaverStage& stage);
