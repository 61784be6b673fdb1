// A test helper for the Windows build: installs a screensaver as the Screen Saver settings
// do, and starts the installed one as Windows does when the idle time has passed.
// Usage: screensaver_control install <file.scr>
//          copies it into the system folder, names it in HKCU\Control Panel\Desktop
//          (SCRNSAVE.EXE) and turns the screensaver on (ScreenSaveActive); prints
//          "installed <path>".
//        screensaver_control select <installed.scr>
//          names one an installer put in place and turns the screensaver on; prints
//          "selected <path>".
//        screensaver_control start
//          reads those values, starts "<SCRNSAVE.EXE> /s", prints "started <command line>",
//          waits for it (at most 120 s) and prints "ended <exit code>".
// Ends with 0, or 1 with a line saying what failed.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const char* const kDesktopKey = "Control Panel\\Desktop";

int fail(const char* what) {
    std::printf("failed: %s (error %lu)\n", what, GetLastError());
    return 1;
}

std::string desktopValue(const char* name) {
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return {};
    }
    return value;
}

// SCRNSAVE.EXE and ScreenSaveActive, as the Screen Saver settings set them.
int select(const std::string& target) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return fail("RegCreateKeyEx");
    }
    const LONG set = RegSetValueExA(key, "SCRNSAVE.EXE", 0, REG_SZ, reinterpret_cast<const BYTE*>(target.c_str()),
                                    static_cast<DWORD>(target.size() + 1));
    RegCloseKey(key);
    if (set != ERROR_SUCCESS) return fail("RegSetValueEx SCRNSAVE.EXE");
    if (!SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)) {
        return fail("SPI_SETSCREENSAVEACTIVE");
    }
    return 0;
}

int install(const char* source) {
    char folder[MAX_PATH] = {};
    if (GetSystemDirectoryA(folder, MAX_PATH) == 0) return fail("GetSystemDirectory");
    const std::string target = std::string(folder) + "\\Orlinde.scr";
    if (!CopyFileA(source, target.c_str(), FALSE)) return fail("CopyFile");
    if (select(target) != 0) return 1;
    std::printf("installed %s\n", target.c_str());
    return 0;
}

int start() {
    BOOL active = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    if (!active || desktopValue("ScreenSaveActive") != "1") return fail("the screensaver is not active");
    const std::string saver = desktopValue("SCRNSAVE.EXE");
    if (saver.empty()) return fail("no SCRNSAVE.EXE");
    std::string commandLine = "\"" + saver + "\" /s";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(saver.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return fail("CreateProcess");
    }
    std::printf("started %s\n", commandLine.c_str());
    std::fflush(stdout);
    WaitForSingleObject(process.hProcess, 120000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &code);
    std::printf("ended %lu\n", code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "install" && argc == 3) return install(argv[2]);
    if (verb == "select" && argc == 3) {
        if (select(argv[2]) != 0) return 1;
        std::printf("selected %s\n", argv[2]);
        return 0;
    }
    if (verb == "start" && argc == 2) return start();
    std::printf("usage: screensaver_control install <file.scr> | select <installed.scr> | start\n");
    return 2;
}
