#pragma once

// The Windows version as major * 10 + minor (6.1 gives 61); the build number is ignored.
// Linux reports the first version that runs at the monitor's own mode.
int osVersionNumber();
