/*
 * Chooses the drawing size: the preview host's area, else the monitor mode on newer systems, else
 * 800 x 600.
 */
#include "app/drawing_size.h"

PixelSize chooseDrawingSize(LaunchMode mode, int osVersion, PixelSize hostClient,
                            std::optional<PixelSize> monitorMode) {
    if (mode == LaunchMode::Preview) return hostClient;
    if (osVersion >= kFirstVersionAtMonitorMode && monitorMode) return *monitorMode;
    return {800, 600};
}
