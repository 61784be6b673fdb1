#pragma once

#include <cstdint>
#include <vector>

// The saver's icon artwork: a light-blue monitor on a stand whose screen shows four
// coloured squares, on a transparent background. Drawn on a 64-unit grid and scaled, so
// the icon's images (64 x 64 for the windows, 32 x 32 and 16 x 16 for the file) match.
// Returns side * side RGBA pixels (not premultiplied), rows top to bottom.
std::vector<std::uint8_t> drawMonitorIcon(int side);
