#pragma once

#include "stage/child_process.h"
#include "stage/stage_keeper.h"
#include "stage/wine.h"
#include "stage/x_screen.h"
#include "stage/x_server.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct StageOptions {
    // The build tree whose programs run on the stage: it names the stage's marks and
    // holds its Wine prefixes.
    std::string tree;
    XServerSetup server;  // Xvfb of a size, or Xorg with several monitors
    // An X display to use instead of a server of the stage's own (make run-windows on a
    // desktop); `server` then plays no part.
    std::string existingDisplay;
    // A Wine of the stage's own, with a prefix copied from the tree's template; or, with
    // wineFromTemplate false, a new empty prefix (to make the template from).
    std::optional<WineKind> wine;
    bool wineFromTemplate = true;
};

// Where programs under test run: an X server of their own, for Windows programs a Wine
// prefix and wineserver of their own, and a keeper that ends all of it, also when the
// owner dies. Every process started here carries the stage's mark.
class Stage {
public:
    explicit Stage(StageOptions options);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // A program on the stage, as it is.
    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& argv,
                                        const std::vector<std::string>& environment = {});
    // The same with more ways to start it; the stage's environment comes first.
    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& argv, SpawnOptions options);
    // A Windows program on the stage's Wine.
    std::unique_ptr<ChildProcess> startWindows(const std::vector<std::string>& argv,
                                               const std::vector<std::string>& environment = {});

    // A Linux path as Windows programs of the stage name it (drive Z:).
    static std::string windowsPath(const std::string& path);

    // Ends the stage's Wine processes and its wineserver; the prefix stays.
    void endWine();
    // Kills the stage's X server outright, as a crash would end it; screen() is gone then.
    void killDisplay();

    const std::string& displayName() const { return displayName_; }
    const std::string& mark() const { return mark_; }
    // DISPLAY, the mark, and on a Wine stage Wine's settings.
    const std::vector<std::string>& environment() const { return environment_; }
    const std::string& winePrefix() const { return prefix_; }
    const std::optional<WineKind>& wine() const { return options_.wine; }
    XScreen& screen() { return *screen_; }  // the stage's display must be alive

private:
    StageOptions options_;
    std::string mark_;
    StageKeeper keeper_;  // before the servers: it outlives them and sweeps up after them
    std::unique_ptr<XServer> server_;
    std::string displayName_;
    std::string prefix_;
    std::vector<std::string> environment_;
    std::unique_ptr<WineServer> wineserver_;
    std::unique_ptr<XScreen> screen_;
};
