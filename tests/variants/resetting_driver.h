#pragma once

// The saver on a driver that reports a context reset when a test asks: while the file
// named by ORLINDE_TEST_RESET_FILE exists, the reset status says the context was reset.
// A file that holds "once" is removed at the report (one reset); any other content keeps
// it (a GPU that resets again and again).
int runSaverOnResettingDriver(const char* commandLine, void* instance, int showCommand);
