#pragma once

#include "app/launch_options.h"
#include "platform/pixel_size.h"

#include <optional>

// From this Windows version on the saver runs at the monitor's own video mode.
constexpr int kFirstVersionAtMonitorMode = 60;

// The size the saver draws at: the host's client area for a preview; otherwise the
// primary monitor's current mode on Windows 6.0 and later, and 800 x 600 before.
// Without a monitor mode (the library did not start) the old fixed size is used.
PixelSize chooseDrawingSize(LaunchMode mode, int osVersion, PixelSize hostClient,
                            std::optional<PixelSize> monitorMode);
