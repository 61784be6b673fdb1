#pragma once

#include <string>

// A detached process that outlives a stage's owner if it must: once the owner closes its
// end of a pipe, whether by ending the stage or by dying (a crash, a timeout's SIGKILL),
// the keeper ends the stage's Wine processes with "wineserver -k", then every process
// still carrying the stage's mark (SIGTERM, then SIGKILL), and removes what the stage
// left on disk. Ending a stage normally runs the same sweep, so a stage is torn down one
// way on every path.
class StageKeeper {
public:
    explicit StageKeeper(std::string mark);
    // Closes the pipe and waits (bounded) until the keeper has swept.
    ~StageKeeper();
    StageKeeper(const StageKeeper&) = delete;
    StageKeeper& operator=(const StageKeeper&) = delete;

    // What the sweep also takes care of.
    void watchDisplay(int number);               // its lock and socket files once its server is gone
    void watchWinePrefix(const std::string& prefix);  // "wineserver -k" for it first, then remove the folder
    void watchPath(const std::string& path);          // removed, with what it holds

private:
    void tell(const std::string& line);

    int requests_ = -1;  // write end: requests, then EOF
    int done_ = -1;      // read end: EOF once the keeper has finished
};
