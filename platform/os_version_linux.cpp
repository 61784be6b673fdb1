#include "platform/os_version.h"

// Linux desktops take the path of current Windows (6.0 and later): full screen at the
// monitor's mode.
int osVersionNumber() { return 60; }
