/*
 * Builds a stage step by step: the mark, then the keeper, then an X server unless a display was
 * given, then the environment, the Wine prefix and wineserver, and last the X connection. Each
 * piece the keeper must clean up is reported to it as soon as it is made, so a throw part-way
 * still leaves that piece to the sweep. Every start prepends the stage environment, so each child
 * carries the mark.
 */
#include "stage/stage.h"

#include "stage/process_marks.h"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

Stage::Stage(StageOptions options)
    : options_(std::move(options)),
      mark_(newStageMark(options_.tree)),
      keeper_(mark_),
      displayName_(options_.existingDisplay) {
    if (displayName_.empty()) {
        // The server gets the mark entry in its environment, so the keeper's sweep reaches the X
        // server process too.
        server_ = std::make_unique<XServer>(options_.server, stageMarkEntry(mark_));
        keeper_.watchDisplay(server_->displayNumber());
        if (!server_->logFolder().empty()) keeper_.watchPath(server_->logFolder());
        displayName_ = server_->displayName();
    }
    environment_ = {stageMarkEntry(mark_), "DISPLAY=" + displayName_};
    if (options_.wine) {
        const std::string folder = options_.tree + "/wine";
        fs::create_directories(folder);
        // The prefix is named after the part of the mark after '#', the pid and counter: mark
        // "t#77.2" gives "t/wine/stage-77.2", so parallel stages of one tree get separate
        // prefixes.
        prefix_ = folder + "/stage-" + mark_.substr(mark_.rfind('#') + 1);
        // Watched before it exists: a stage that fails half-way still loses it.
        keeper_.watchWinePrefix(prefix_);
        if (options_.wineFromTemplate) {
            copyWineTemplate(wineTemplate(options_.tree, *options_.wine), prefix_);
        } else {
            fs::create_directories(prefix_);
        }
        const auto wine = wineEnvironment(*options_.wine, prefix_);
        environment_.insert(environment_.end(), wine.begin(), wine.end());
        // The wineserver is started with the full stage environment, mark and WINEPREFIX included.
        wineserver_ = std::make_unique<WineServer>(environment_);
    }
    screen_ = std::make_unique<XScreen>(displayName_);
}

Stage::~Stage() {
    // These resets fix the teardown order (connection, Wine, X server) explicitly, and all of it
    // finishes before the keeper's destructor waits for the sweep.
    screen_.reset();
    wineserver_.reset();
    server_.reset();
    // The keeper goes last, as a member, and sweeps up whatever is left.
}

std::unique_ptr<ChildProcess> Stage::start(const std::vector<std::string>& argv,
                                           const std::vector<std::string>& environment) {
    SpawnOptions options;
    options.environment = environment;
    return start(argv, std::move(options));
}

std::unique_ptr<ChildProcess> Stage::start(const std::vector<std::string>& argv, SpawnOptions options) {
    // The stage's entries go in front of the caller's, so DISPLAY and the mark are always present.
    options.environment.insert(options.environment.begin(), environment_.begin(), environment_.end());
    return std::make_unique<ChildProcess>(argv, std::move(options));
}

std::unique_ptr<ChildProcess> Stage::startWindows(const std::vector<std::string>& argv,
                                                  const std::vector<std::string>& environment) {
    if (!options_.wine) throw std::logic_error("a Windows program on a stage without Wine");
    std::vector<std::string> command = {options_.wine->loader()};
    command.insert(command.end(), argv.begin(), argv.end());
    return start(command, environment);
}

std::string Stage::windowsPath(const std::string& path) {
    // Prefixes drive Z: and flips slashes, so "/home/x/a.txt" becomes "Z:\home\x\a.txt"; only an
    // absolute path yields a sensible result.
    std::string dos = "Z:" + path;
    for (char& c : dos) {
        if (c == '/') c = '\\';
    }
    return dos;
}

void Stage::endWine() { wineserver_.reset(); }

void Stage::killDisplay() {
    if (!server_) throw std::logic_error("the stage uses a display it does not own");
    screen_.reset();  // our own connection would end this process when the server goes
    server_->kill();
}
