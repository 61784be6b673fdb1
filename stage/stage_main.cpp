// orlinde-stage: the stage on the command line, for CTest (the GL tests run on a
// private display, the Windows test programs under a Wine of their own) and for make run,
// make run-windows, make docs and make bench.
#include "stage/gif_file.h"
#include "stage/png_file.h"
#include "stage/process_marks.h"
#include "stage/stage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <thread>

using namespace std::chrono_literals;

namespace {

const char* const kUsage = R"(usage:
  orlinde-stage --tree DIR [--screen WxH | --xorg CONFIG] [--server-arg ARG]... [--display D]
                [--wine 32|64 [--native]] [--timeout S]
                [--screenshot FILE [--when-window TITLE] [--settle S] [--frames N --frame-interval MS]]
                -- PROGRAM [ARGS...]
      Runs PROGRAM on a stage of its own (a private X server; with --wine a Wine prefix and
      wineserver of its own, and PROGRAM is a Windows program, or with --native a program of this
      system that runs Windows programs on that Wine itself) and passes its exit status on;
      124 when it outlives the timeout (default 300 s). With --screenshot it waits for the
      window titled TITLE (if given), then S seconds (default 3), saves the screen as a PNG
      and ends the program; a FILE ending in .gif gets N frames MS milliseconds apart (default
      24, 125), looping. --xorg runs Xorg with the dummy driver and that configuration (several
      monitors; root only) instead of Xvfb; --display uses that X display instead of a server of its own.
  orlinde-stage --tree DIR --wine-template 32|64
      Makes the build tree's template Wine prefix unless it is there.
  orlinde-stage --tree DIR --leftovers
      Fails, naming them, while any process a stage of the tree started is alive.
)";

// Parsed options; the defaults are the ones the usage text gives (300 s, 3 s, 24 frames, 125 ms).
struct Command {
    StageOptions stage;
    int timeoutSeconds = 300;
    std::string screenshot;
    std::string windowTitle;
    int settleSeconds = 3;
    int frames = 24;
    int frameIntervalMs = 125;
    bool makeTemplate = false;
    bool leftovers = false;
    bool native = false;
    std::vector<std::string> program;
};

// Exit status 2 marks a misused command line.
[[noreturn]] void usage() {
    std::cerr << kUsage;
    std::exit(2);
}

Command parse(int argc, char** argv) {
    Command c;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Takes the next argument as this option's value and advances i past it; a missing value
        // ends in usage().
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (option == "--") {
            // Everything after "--" belongs to the program, including arguments that look like
            // options.
            c.program.assign(argv + i + 1, argv + argc);
            break;
        } else if (option == "--tree") {
            c.stage.tree = value();
        } else if (option == "--screen") {
            // "1280x720" sets a width of 1280 and a height of 720; anything that does not start
            // with two such numbers is a usage error.
            if (std::sscanf(value().c_str(), "%dx%d", &c.stage.server.width, &c.stage.server.height) != 2) usage();
        } else if (option == "--xorg") {
            c.stage.server.xorgConfig = value();
        } else if (option == "--display") {
            c.stage.existingDisplay = value();
        } else if (option == "--server-arg") {
            c.stage.server.arguments.push_back(value());
        } else if (option == "--wine" || option == "--wine-template") {
            const std::string bits = value();
            if (bits != "32" && bits != "64") usage();
            // --wine and --wine-template share the 32/64 check; whichever of the two comes last
            // decides makeTemplate.
            c.stage.wine = WineKind{std::stoi(bits)};
            c.makeTemplate = option == "--wine-template";
        } else if (option == "--native") {
            c.native = true;
        } else if (option == "--timeout") {
            c.timeoutSeconds = std::stoi(value());
        } else if (option == "--screenshot") {
            c.screenshot = value();
        } else if (option == "--when-window") {
            c.windowTitle = value();
        } else if (option == "--settle") {
            c.settleSeconds = std::stoi(value());
        } else if (option == "--frames") {
            c.frames = std::stoi(value());
        } else if (option == "--frame-interval") {
            c.frameIntervalMs = std::stoi(value());
        } else if (option == "--leftovers") {
            c.leftovers = true;
        } else {
            usage();
        }
    }
    // A tree is always needed; a program is needed unless the call only makes a template or lists
    // leftovers.
    if (c.stage.tree.empty()) usage();
    if (!c.makeTemplate && !c.leftovers && c.program.empty()) usage();
    return c;
}

int reportLeftovers(const std::string& tree) {
    // Matches the prefix "<tree>[@<owner>]#" for this caller's owner variable, so stages of the
    // same tree run under another owner name are not counted.
    const auto left = markedProcesses(treeMarkPrefix(tree), true);
    for (const auto& process : left) {
        std::cerr << "still running: " << process.pid << " " << process.commandLine << "  (" << kStageMarkVariable
                  << "=" << process.mark << ")\n";
    }
    if (!left.empty()) std::cerr << left.size() << " process(es) outlived their stage\n";
    return left.empty() ? 0 : 1;
}

int takeScreenshot(Stage& stage, ChildProcess& program, const Command& c) {
    // Waiting for the window uses the whole timeout as its own limit.
    if (!c.windowTitle.empty() && !stage.screen().waitForWindow(c.windowTitle, std::chrono::seconds(c.timeoutSeconds))) {
        std::cerr << "orlinde-stage: no window titled \"" << c.windowTitle << "\" appeared\n";
        return 1;
    }
    // Settling is checked once a second and stops early if the program has ended.
    for (int s = 0; s < c.settleSeconds && program.running(); ++s) std::this_thread::sleep_for(1s);
    if (!program.running()) {
        std::cerr << "orlinde-stage: " << c.program.front() << " ended before the screenshot\n";
        return 1;
    }
    // The ".gif" test is case-sensitive and needs a name longer than four characters, so a file
    // named just ".gif" is written as a PNG.
    const bool animation = c.screenshot.size() > 4 && c.screenshot.compare(c.screenshot.size() - 4, 4, ".gif") == 0;
    if (animation) {
        std::vector<ScreenImage> frames;
        for (int f = 0; f < c.frames; ++f) {
            if (f > 0) std::this_thread::sleep_for(std::chrono::milliseconds(c.frameIntervalMs));
            frames.push_back(stage.screen().capture());
        }
        // The frame interval is rounded to the nearest centisecond: 125 ms gives (125 + 5) / 10 =
        // 13, and 124 ms gives 12.
        writeGif(frames, (c.frameIntervalMs + 5) / 10, c.screenshot);
    } else {
        writePng(stage.screen().capture(), c.screenshot);
    }
    // The program is still running at this point and is ended by the teardown of program and then
    // stage, whose keeper sweeps whatever carries the mark.
    std::cout << "orlinde-stage: saved " << c.screenshot << "\n";
    return 0;
}

int run(const Command& c) {
    // --leftovers is checked before the template, so it wins when both are given.
    if (c.leftovers) return reportLeftovers(c.stage.tree);
    if (c.makeTemplate) {
        // wineTemplate makes the template only when no matching stamp is found, and otherwise just
        // returns its path.
        std::cout << "orlinde-stage: Wine template " << wineTemplate(c.stage.tree, *c.stage.wine) << "\n";
        return 0;
    }
    Stage stage(c.stage);
    SpawnOptions options;
    options.environment = stage.environment();
    // With a screenshot the program's output is discarded, so the tool's own "saved" line is what
    // gets printed.
    options.output = c.screenshot.empty() ? SpawnOptions::Output::Inherit : SpawnOptions::Output::Discard;
    std::vector<std::string> argv = c.program;
    // Without --native the Wine loader is put in front of the program, so PROGRAM runs as a
    // Windows program.
    if (c.stage.wine && !c.native) argv.insert(argv.begin(), c.stage.wine->loader());
    ChildProcess program(argv, options);
    if (!c.screenshot.empty()) return takeScreenshot(stage, program, c);
    // Passes the program's own exit status on; 124 follows the usual status for a timeout.
    if (const auto status = program.waitFor(std::chrono::seconds(c.timeoutSeconds))) return *status;
    std::cerr << "orlinde-stage: " << c.program.front() << " did not end within " << c.timeoutSeconds << " s\n";
    return 124;
}

}  // namespace

int main(int argc, char** argv) {
    // Parsing happens outside the try, and usage() exits directly with status 2.
    const Command command = parse(argc, argv);
    try {
        return run(command);
    } catch (const std::exception& error) {
        std::cerr << "orlinde-stage: " << error.what() << "\n";
        return 1;
    }
}
