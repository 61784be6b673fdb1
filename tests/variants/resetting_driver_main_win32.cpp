/*
 * Windows entry: hands WinMain's command line, instance and show command straight on.
 */
#include "tests/variants/resetting_driver.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    return runSaverOnResettingDriver(commandLine, instance, showCommand);
}
