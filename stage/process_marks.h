#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Every process a stage starts carries ORLINDE_STAGE=<tree>[@<owner>]#<stage> in its
// environment, and so does whatever it starts in turn (Wine passes its environment on to
// services.exe and the rest). A stage's keeper ends its processes by that mark; a run's
// last test finds any a stage failed to end.
constexpr const char* kStageMarkVariable = "ORLINDE_STAGE";

// Names who made the stages (the scripts behind make set it to their own name), so that
// a make run or a soak beside a test run of the same tree does not count as the test
// run's leftovers.
constexpr const char* kStageOwnerVariable = "ORLINDE_STAGE_OWNER";

// A new mark for a stage of the build tree `tree`, unique on this machine.
std::string newStageMark(const std::string& tree);

// The "NAME=value" environment entry of a mark.
std::string stageMarkEntry(const std::string& mark);

struct MarkedProcess {
    pid_t pid;
    std::string mark;
    std::string commandLine;
};

// Live processes whose mark equals `mark`, or, with `wholeTree`, any mark of the tree
// `mark` names ("<tree>#..."). Zombies are left out: they have ended.
std::vector<MarkedProcess> markedProcesses(const std::string& mark, bool wholeTree = false);

// The tree and owner part of marks made for `tree` by this process's owner, as
// markedProcesses(..., true) matches it.
std::string treeMarkPrefix(const std::string& tree);
