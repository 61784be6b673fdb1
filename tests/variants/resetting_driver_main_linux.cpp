/*
 * Linux entry: joins the arguments with single spaces into one command line and passes no module
 * handle.
 */
#include "tests/variants/resetting_driver.h"

#include <string>

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    return runSaverOnResettingDriver(commandLine.c_str(), nullptr, 0);
}
