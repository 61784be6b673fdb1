// A test helper for the Windows build: tells the saver what Windows' power manager tells
// it on a desk, which Wine never does by itself. Finds the process of the top-level window
// with this title and, to every top-level window of that process:
//   off | on   the console display state notification (WM_POWERBROADCAST with
//              PBT_POWERSETTINGCHANGE), its POWERBROADCAST_SETTING written into the
//              saver's own memory, where the pointer in the message must point;
//   power-off  the request to power the monitor down (WM_SYSCOMMAND, SC_MONITORPOWER 2),
//              as a program or the system sends it to the foreground window; prints
//              the titled window's handle ("0x20062"), as Wine's log names it.
// Usage: display_power <title> off|on|power-off
// Ends with 1 if there is no such window, 2 on bad arguments, 3 if the memory cannot be had.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// GUID_CONSOLE_DISPLAY_STATE.
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

struct Search {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process) search->windows.push_back(window);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const bool off = std::strcmp(argv[2], "off") == 0, on = std::strcmp(argv[2], "on") == 0;
    const bool powerOff = std::strcmp(argv[2], "power-off") == 0;
    if (!off && !on && !powerOff) return 2;
    HWND titled = FindWindowA(nullptr, argv[1]);
    if (titled == nullptr) return 1;
    Search search{0, {}};
    GetWindowThreadProcessId(titled, &search.process);
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));

    if (powerOff) {
        for (HWND window : search.windows) SendMessageW(window, WM_SYSCOMMAND, SC_MONITORPOWER, 2);
        std::printf("%#lx\n", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(titled)));
        return 0;
    }
    POWERBROADCAST_SETTING setting{};
    setting.PowerSetting = kConsoleDisplayState;
    setting.DataLength = sizeof(DWORD);
    const DWORD state = on ? 1 : 0;
    std::memcpy(setting.Data, &state, sizeof state);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, search.process);
    if (process == nullptr) return 3;
    void* remote = VirtualAllocEx(process, nullptr, sizeof setting, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote == nullptr || !WriteProcessMemory(process, remote, &setting, sizeof setting, nullptr)) return 3;
    for (HWND window : search.windows) {
        SendMessageW(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(remote));
    }
    // The memory stays: the saver may still read it, and goes with the process.
    CloseHandle(process);
    return 0;
}
