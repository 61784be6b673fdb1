/*
 * Reads the build under test from the environment that CTest sets, and starts that build's
 * programs on a stage. Each constructor first checks that the requested build is the one under
 * test. It then creates a Stage with the given X server, and with Wine of the given bitness for
 * the Windows build. Every start goes through startBuilt, which puts Wine's loader in front for
 * the Windows build. runningSavers picks out the saver among the stage's marked processes by
 * matching the end of the first two words of each command line.
 */
#include "tests/support/saver_stage.h"

#include "stage/process_marks.h"
#include "tests/support/test_paths.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

std::string variable(const char* name) {
    // An unset variable and an empty one both read as "".
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

BuildUnderTest requireBuild(SaverBuild build) {
    const auto tested = buildUnderTest();
    // Throws when no build is under test or it is a different one, so no stage is ever created for
    // a build this run does not test.
    if (!tested || tested->kind != build) {
        throw std::runtime_error(std::string("this run does not test the ") + buildName(build) +
                                 " build: run the tests through ctest in that build's tree");
    }
    return *tested;
}

}  // namespace

const char* buildName(SaverBuild build) { return build == SaverBuild::Linux ? "Linux" : "Windows"; }

void PrintTo(SaverBuild build, std::ostream* out) { *out << buildName(build); }

std::optional<BuildUnderTest> buildUnderTest() {
    const std::string kind = variable("ORLINDE_BUILD");
    // An unset or unknown ORLINDE_BUILD gives nothing, and buildsUnderTest then gives no parameter
    // values.
    if (kind != "linux" && kind != "windows") return std::nullopt;
    BuildUnderTest build{kind == "linux" ? SaverBuild::Linux : SaverBuild::Windows, variable("ORLINDE_TREE"),
                         variable("ORLINDE_SAVER")};
    // atoi yields 0 for an unset or non-numeric value. Only the Windows build reads this variable.
    if (build.kind == SaverBuild::Windows) build.wineBits = std::atoi(variable("ORLINDE_WINE_BITS").c_str());
    return build;
}

std::vector<SaverBuild> buildsUnderTest(std::vector<SaverBuild> among) {
    const auto tested = buildUnderTest();
    if (!tested) {
        std::cerr << "No build under test: ORLINDE_BUILD, ORLINDE_TREE and ORLINDE_SAVER are unset "
                     "(ctest sets them)\n";
        return {};
    }
    // When the build under test is not among those asked for, the suite gets no values, without a
    // message.
    if (std::find(among.begin(), among.end(), tested->kind) == among.end()) return {};
    return {tested->kind};
}

std::vector<std::string> previewServerArguments(SaverBuild build) {
    // "-extension Composite" disables XComposite on the server, and this is added for the Windows
    // build only.
    return build == SaverBuild::Windows ? std::vector<std::string>{"-extension", "Composite"}
                                        : std::vector<std::string>{};
}

SaverStage::SaverStage(SaverBuild build, int width, int height, const std::vector<std::string>& serverArguments)
    : SaverStage(build, XServerSetup{width, height, "", serverArguments}) {}

// Width and height stay 0 here; the monitor layout comes from the configuration file.
SaverStage::SaverStage(SaverBuild build, const std::string& monitors)
    : SaverStage(build, XServerSetup{0, 0, sourceDir() + "/tests/e2e/monitors/" + monitors, {}}) {}

SaverStage::SaverStage(SaverBuild build, const XServerSetup& server) : build_(build), tested_(requireBuild(build)) {
    StageOptions options;
    options.tree = tested_.tree;
    options.server = server;
    if (build_ == SaverBuild::Windows) options.wine = WineKind{tested_.wineBits};
    stage_ = std::make_unique<Stage>(options);
}

std::unique_ptr<ChildProcess> SaverStage::startBuilt(const std::string& path, const std::vector<std::string>& arguments,
                                                     SpawnOptions options) {
    std::vector<std::string> argv = {path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The loader goes in front of the path. For the saver, argv becomes {loader, saver path,
    // arguments...}.
    if (build_ == SaverBuild::Windows) argv.insert(argv.begin(), stage_->wine()->loader());
    return stage_->start(argv, std::move(options));
}

namespace {

SpawnOptions withEnvironment(const std::vector<std::string>& environment) {
    SpawnOptions options;
    options.environment = environment;
    return options;
}

}  // namespace

std::string SaverStage::saverProgram() const { return programPath(tested_.saver); }

std::string SaverStage::programPath(const std::string& path) const {
    return build_ == SaverBuild::Linux ? path : Stage::windowsPath(path);
}

std::unique_ptr<ChildProcess> SaverStage::startSaver(const std::vector<std::string>& arguments,
                                                     const std::vector<std::string>& environment) {
    return startBuilt(tested_.saver, arguments, withEnvironment(environment));
}

std::unique_ptr<ChildProcess> SaverStage::startSaver(const std::vector<std::string>& arguments, SpawnOptions options) {
    return startBuilt(tested_.saver, arguments, std::move(options));
}

std::vector<std::string> SaverStage::runningSavers() const {
    // The part after the last '/'. With no '/', rfind gives npos, npos + 1 wraps to 0, and the
    // whole path is kept. "/b/orlinde" gives "orlinde".
    const std::string saverName = tested_.saver.substr(tested_.saver.rfind('/') + 1);
    std::vector<std::string> found;
    // The saver itself, or Wine's loader running it: not a helper that was handed its path.
    const auto names = [&](const std::string& word) {
        // A suffix match: a word shorter than the name never matches.
        return word.size() >= saverName.size() && word.compare(word.size() - saverName.size(), std::string::npos, saverName) == 0;
    };
    for (const MarkedProcess& process : markedProcesses(stage_->mark())) {
        std::istringstream words(process.commandLine);
        std::string first, second;
        // Only the first two words are read: the first for the saver run directly, the second for
        // Wine's loader followed by the saver. A helper with the saver's path later in its command
        // line is not counted.
        words >> first >> second;
        if (names(first) || names(second)) {
            found.push_back(std::to_string(process.pid) + " " + process.commandLine);
        }
    }
    return found;
}

std::unique_ptr<ChildProcess> SaverStage::startVariant(const std::string& name,
                                                       const std::vector<std::string>& arguments,
                                                       const std::vector<std::string>& environment) {
    return startTreeProgram("variants/" + name, arguments, environment);
}

std::unique_ptr<ChildProcess> SaverStage::startTool(const std::string& name, const std::vector<std::string>& arguments) {
    return startTreeProgram("tools/" + name, arguments);
}

std::unique_ptr<ChildProcess> SaverStage::startTreeProgram(const std::string& path,
                                                           const std::vector<std::string>& arguments,
                                                           const std::vector<std::string>& environment) {
    // Windows builds name their programs with ".exe", so "tools/x" becomes "tools/x.exe".
    const std::string suffix = build_ == SaverBuild::Linux ? "" : ".exe";
    return startBuilt(tested_.tree + "/" + path + suffix, arguments, withEnvironment(environment));
}
