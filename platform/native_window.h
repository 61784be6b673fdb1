#pragma once

#include <cstdint>

// A native window handle as the command line carries it: a signed 32-bit decimal number.
// Platform code turns it into an HWND or an X window id.
using NativeWindowId = std::int32_t;
