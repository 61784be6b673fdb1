/*
 * Parses the meters' shared command line into a MeterCommand. Each option takes the next argument
 * as its value, and a repeated option overwrites the earlier one.
 */
#include "bench/meter_command.h"

#include "stage/stage.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

// Without --wine the Linux path is used as given.
std::string MeterCommand::saverOnStage() const { return wine ? Stage::windowsPath(saver) : saver; }

MeterCommand parseMeterCommand(int argc, char** argv, MeterCommand defaults, const char* usage) {
    MeterCommand c = std::move(defaults);
    const auto fail = [usage]() {
        std::cerr << usage;
        std::exit(2);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // An option with no value after it fails rather than reading past argv.
        if (i + 1 >= argc) fail();
        const std::string value = argv[++i];
        if (option == "--tree") {
            c.tree = value;
        } else if (option == "--saver") {
            c.saver = value;
        } else if (option == "--wine" && (value == "32" || value == "64")) {
            // Any other value for --wine falls to the last branch and fails.
            c.wine = WineKind{std::stoi(value)};
        } else if (option == "--screen") {
            if (std::sscanf(value.c_str(), "%dx%d", &c.width, &c.height) != 2) fail();
        } else if (option == "--seconds") {
            // atoi gives 0 for text that is not a number, which the final check rejects.
            c.seconds = std::atoi(value.c_str());
        } else {
            fail();
        }
    }
    // Width and height are not checked, so the defaults' size stands unless --screen is given.
    if (c.tree.empty() || c.saver.empty() || c.seconds <= 0) fail();
    return c;
}
