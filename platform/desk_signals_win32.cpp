#include "platform/desk_signals.h"

#include <windows.h>

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

#include <cstring>
#include <initializer_list>

namespace {

// Our properties on our own windows: the window procedure we stand in front of, the
// library's window, and what we heard of the displays.
constexpr wchar_t kPreviousProcedure[] = L"OrlindeDeskPreviousProcedure";
constexpr wchar_t kLibraryWindow[] = L"OrlindeDeskWindow";
constexpr wchar_t kDisplaysOff[] = L"OrlindeDisplaysOff";

// GUID_CONSOLE_DISPLAY_STATE; its data is a DWORD: 0 off, 1 on, 2 dimmed.
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

void heardDisplayState(HWND handle, const POWERBROADCAST_SETTING* setting) {
    if (setting == nullptr || !IsEqualGUID(setting->PowerSetting, kConsoleDisplayState) ||
        setting->DataLength < sizeof(DWORD)) {
        return;
    }
    DWORD state = 0;
    std::memcpy(&state, setting->Data, sizeof state);
    if (state == 0) {
        SetPropW(handle, kDisplaysOff, reinterpret_cast<HANDLE>(1));
    } else {
        RemovePropW(handle, kDisplaysOff);
    }
}

LRESULT CALLBACK deskProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(handle, kPreviousProcedure));
    switch (message) {
    case WM_ACTIVATEAPP:
        // Sent to every top-level window of ours when another application's window is
        // about to be activated; not when the focus passes between our own windows.
        if (wParam == FALSE) {
            glfwSetWindowShouldClose(static_cast<GLFWwindow*>(GetPropW(handle, kLibraryWindow)), GLFW_TRUE);
        }
        break;
    case WM_POWERBROADCAST:
        if (wParam == PBT_POWERSETTINGCHANGE) {
            heardDisplayState(handle, reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam));
            return TRUE;
        }
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        for (const wchar_t* name : {kPreviousProcedure, kLibraryWindow, kDisplaysOff}) RemovePropW(handle, name);
        break;
    }
    return CallWindowProcW(previous, handle, message, wParam, lParam);
}

// Our procedure in front of the library's, once per window.
HWND standInFront(GLFWwindow* window) {
    HWND handle = glfwGetWin32Window(window);
    if (handle == nullptr || GetPropW(handle, kPreviousProcedure) != nullptr) return handle;
    SetPropW(handle, kLibraryWindow, window);
    SetPropW(handle, kPreviousProcedure, reinterpret_cast<HANDLE>(GetWindowLongPtrW(handle, GWLP_WNDPROC)));
    SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&deskProcedure));
    return handle;
}

}  // namespace

void watchForeground(GLFWwindow* window) { standInFront(window); }

void watchDisplayPower(GLFWwindow* window) {
    HWND handle = standInFront(window);
    if (handle == nullptr) return;
    // Windows Vista and later; asked by name so that the program still starts before.
    using Register = HPOWERNOTIFY(WINAPI*)(HANDLE, LPCGUID, DWORD);
    const auto registerNotification = reinterpret_cast<Register>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "RegisterPowerSettingNotification")));
    // The registration ends with the window; the current state arrives at once.
    if (registerNotification != nullptr) registerNotification(handle, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
}

bool displaysOff(GLFWwindow* window) {
    HWND handle = glfwGetWin32Window(window);
    return handle != nullptr && GetPropW(handle, kDisplaysOff) != nullptr;
}

bool holdKeyboard(GLFWwindow*) { return true; }
