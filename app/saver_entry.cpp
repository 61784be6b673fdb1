#include "app/saver_entry.h"

#include "about/about_window.h"
#include "app/launch_options.h"
#include "app/saver_app.h"
#include "platform/display_errors.h"
#include "platform/standard_streams.h"

#include <cstdio>

int runSaverEntry(const char* commandLine, void* instance, int showCommand, const GlProcLookup& lookup) {
    keepStandardStreamsOpen();  // before anything opens a file or a connection
    launchOptions = new LaunchOptions(commandLine);  // lives until the process ends
    const LaunchMode mode = launchOptions->mode;

    // A full-screen run with /s neither checks nor takes the guard.
    if ((mode == LaunchMode::Preview || mode == LaunchMode::None) && !launchOptions->claimSingleInstance()) {
        return 0;
    }
    if (mode == LaunchMode::Configure) {
        AboutWindow about(instance, showCommand);  // returns once the window has closed
        return 0;
    }
    saverApp = new SaverApp(launchOptions, lookup);  // lives until the process ends
    saverApp->run();
    return 0;
}

int runHostedSaver(NativeWindowId window, const char* lostWindowLine) {
    keepStandardStreamsOpen();  // before anything opens a file or a connection
    launchOptions = new LaunchOptions("");  // lives until the process ends
    launchOptions->mode = LaunchMode::Preview;
    launchOptions->parentWindow = window;
    setLostWindowMessage(lostWindowLine);
    saverApp = new SaverApp(launchOptions);  // lives until the process ends
    saverApp->run();
    // Only the window going (destroyed or hidden) ends the loop here: no input reaches us.
    std::fprintf(stderr, "%s\n", lostWindowLine);
    return 0;
}
