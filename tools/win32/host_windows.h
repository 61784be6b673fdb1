#pragma once

#include <windows.h>

#include <string>

// What the stand-ins for the Display Settings dialog share: the dialog's two windows, a
// top-level one with a 200 x 150 preview child drawn by the host's own window procedure.
constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 150;

struct HostWindows {
    HWND top = nullptr;
    HWND preview = nullptr;
};

// Registers the class and shows both windows; the preview is the handle a saver is given.
HostWindows makeHostWindows(const wchar_t* className, const wchar_t* title, WNDPROC procedure);

// Handles every queued message, as the dialog's own loop would between its waits.
void pumpMessages();

// A window handle as it travels on a command line and in the helpers' reports.
std::string handleText(HWND window);
