#pragma once

#include "stage/child_process.h"
#include "stage/stage.h"
#include "stage/x_screen.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Which executable an end-to-end test drives: the native Linux build, or a Windows build
// under Wine (the 32-bit product where this kernel runs 32-bit code, else the x86_64 build
// of the same sources under wine64).
enum class SaverBuild { Linux, Windows };

const char* buildName(SaverBuild build);
// How GoogleTest names the parameter in its messages.
void PrintTo(SaverBuild build, std::ostream* out);

// The build a run of the end-to-end tests drives, as CTest names it in the environment:
// ORLINDE_BUILD (linux or windows), ORLINDE_TREE (its build tree), ORLINDE_SAVER (the
// saver executable) and, for Windows, ORLINDE_WINE_BITS (32 or 64).
struct BuildUnderTest {
    SaverBuild kind;
    std::string tree;
    std::string saver;
    int wineBits = 0;
};
std::optional<BuildUnderTest> buildUnderTest();

// The parameter values of a suite: the build under test, if it is one of `among`.
std::vector<SaverBuild> buildsUnderTest(std::vector<SaverBuild> among = {SaverBuild::Linux, SaverBuild::Windows});

// What the X server of a stage needs for a preview in another process's window: Wine
// sets a GL pixel format on another process's child window only when the server lacks
// XComposite (the drawing then stays off screen).
std::vector<std::string> previewServerArguments(SaverBuild build);

// A stage with the build under test ready to start on it.
class SaverStage {
public:
    // `serverArguments` go to the stage's X server too.
    explicit SaverStage(SaverBuild build, int width = 1280, int height = 1024,
                        const std::vector<std::string>& serverArguments = {});
    // On Xorg with the monitors of tests/e2e/monitors/<monitors> (e.g. "two-monitors.conf").
    SaverStage(SaverBuild build, const std::string& monitors);
    // On an X server set up so (an Xvfb of another colour depth, for one).
    SaverStage(SaverBuild build, const XServerSetup& server);

    // Starts the saver with these command-line arguments.
    std::unique_ptr<ChildProcess> startSaver(const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& environment = {});
    // The same with more ways to start it (its standard output, for one).
    std::unique_ptr<ChildProcess> startSaver(const std::vector<std::string>& arguments, SpawnOptions options);
    // Starts a test-only build of the saver (tests/variants) with these arguments.
    std::unique_ptr<ChildProcess> startVariant(const std::string& name, const std::vector<std::string>& arguments,
                                               const std::vector<std::string>& environment = {});
    // Starts a helper program from the tree's tools/: the native one for the Linux build,
    // the Windows one under the same Wine for the Windows build.
    std::unique_ptr<ChildProcess> startTool(const std::string& name, const std::vector<std::string>& arguments);
    // Starts any program of the tree under test, named by its path in the tree without
    // ".exe" (e.g. "tests/gl/gl_cell_probe"), the way the saver is started.
    std::unique_ptr<ChildProcess> startTreeProgram(const std::string& path, const std::vector<std::string>& arguments,
                                                   const std::vector<std::string>& environment = {});

    // The saver executable, and any path, as the stage's programs name them (under
    // Wine a DOS path on drive Z:), for helpers that start the saver themselves.
    std::string saverProgram() const;
    std::string programPath(const std::string& path) const;

    SaverBuild build() const { return build_; }
    XScreen& screen() { return stage_->screen(); }
    const std::string& displayName() const { return stage_->displayName(); }
    // The environment every program of this stage gets (DISPLAY, and Wine's settings).
    const std::vector<std::string>& environment() const { return stage_->environment(); }
    Stage& stage() { return *stage_; }

    // The saver processes alive on this stage, as "<pid> <command line>" lines.
    std::vector<std::string> runningSavers() const;

private:
    std::unique_ptr<ChildProcess> startBuilt(const std::string& path, const std::vector<std::string>& arguments,
                                             SpawnOptions options);

    SaverBuild build_;
    BuildUnderTest tested_;
    std::unique_ptr<Stage> stage_;
};
