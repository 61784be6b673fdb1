#pragma once

#include "stage/wine.h"

#include <optional>
#include <string>

// The command line of the programs that measure the saver on stages of their own:
//   --tree DIR --saver PATH [--wine 32|64] [--screen WxH] [--seconds N]
// PATH is the saver as a Linux path; DIR is its build tree (Wine prefixes, tools).
struct MeterCommand {
    std::string tree;
    std::string saver;
    std::optional<WineKind> wine;
    int width = 0;
    int height = 0;
    int seconds = 0;

    // The saver as the stage's programs name it (under Wine a DOS path).
    std::string saverOnStage() const;
};

// Starts from `defaults`; on a bad command line prints `usage` and ends with status 2.
MeterCommand parseMeterCommand(int argc, char** argv, MeterCommand defaults, const char* usage);
