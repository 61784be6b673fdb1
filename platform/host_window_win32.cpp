/*
 * Win32 side of the host-window lookups: each NativeWindowId is taken as an HWND, and the client
 * size, enabled state and handle are read from it directly.
 */
#include "platform/host_window.h"

#include <windows.h>

#include <cstdint>

namespace {

// Widened through intptr_t, so a negative id sign-extends to the full handle width.
HWND toHwnd(NativeWindowId window) {
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(window));
}

}  // namespace

PixelSize hostClientSize(NativeWindowId window) {
    RECT client{};
    // A failed read gives 0 x 0.
    if (!GetClientRect(toHwnd(window), &client)) return {};
    return {client.right - client.left, client.bottom - client.top};
}

bool hostWindowEnabled(NativeWindowId window) { return IsWindowEnabled(toHwnd(window)) != FALSE; }

std::uintptr_t hostWindowHandle(NativeWindowId window) { return reinterpret_cast<std::uintptr_t>(toHwnd(window)); }
