// The saver with the windowing library's window class name already taken in its module,
// so that the library's own start fails for real: glfwInit's RegisterClassExW is refused.
#include "app/saver_entry.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previousInstance*/, LPSTR commandLine, int showCommand) {
    WNDCLASSEXW taken{};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = DefWindowProcW;
    taken.hInstance = instance;  // the library registers its class for the module it is linked into
    taken.lpszClassName = L"GLFW30";  // the library's own class name (_GLFW_WNDCLASSNAME)
    if (RegisterClassExW(&taken) == 0) return 1;  // the test sees a status other than 0
    return runSaverEntry(commandLine, instance, showCommand);
}
