/*
 * Builds the two windows the preview helpers share by registering one class for the caller's
 * window procedure, then creating a gray popup with a child of kPreviewWidth x kPreviewHeight at
 * offset 20,20. It drains the message queue before returning the handles.
 */
#include "host_windows.h"

#include <cstdint>

HostWindows makeHostWindows(const wchar_t* className, const wchar_t* title, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
    HostWindows windows;
    // The top window is 40 larger each way, which leaves a 20-pixel margin around the child.
    windows.top = CreateWindowExW(0, className, title, WS_POPUP | WS_VISIBLE, 40, 40, kPreviewWidth + 40,
                                  kPreviewHeight + 40, nullptr, nullptr, instance, nullptr);
    windows.preview = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, 20, 20, kPreviewWidth,
                                      kPreviewHeight, windows.top, nullptr, instance, nullptr);
    // This handles the messages queued during creation before a handle is handed out.
    pumpMessages();
    return windows;
}

void pumpMessages() {
    MSG message;
    // PeekMessageW returns at once when the queue is empty, so this never blocks.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::string handleText(HWND window) {
    // A handle is 32 bits wide on every Windows; it travels as a signed decimal number.
    return std::to_string(static_cast<long>(reinterpret_cast<std::intptr_t>(window)));
}
