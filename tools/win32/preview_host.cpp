// A test helper standing in for the Display Settings dialog: a window with a 200 x 150
// preview child, a saver started on it with "/p <handle>", and on request the child
// disabled (what the dialog does to stop a preview) or destroyed.
//
// Usage: preview_host [--destroy-at-start] <control file> <saver program>
// Prints "preview <handle> 0 0", then, once the saver has ended, "saver <status> <ms>"
// (its exit code and the time from the request to its end, -1 without a request) and
// "host intact" or "host damaged: <what>". The control file, when it appears, holds
// "disable" or "destroy". Gives up after 60 s.
#include "host_windows.h"

#include <cstdio>
#include <string>

namespace {

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

std::string request(const char* controlFile) {
    char word[16] = {};
    if (FILE* in = std::fopen(controlFile, "r")) {
        if (std::fscanf(in, "%15s", word) != 1) word[0] = '\0';
        std::fclose(in);
    }
    return word;
}

std::string damage(HWND top, HWND preview, bool previewDestroyed) {
    if (!IsWindow(top)) return "the host window is gone";
    if (previewDestroyed) return {};
    if (!IsWindow(preview)) return "the preview window is gone";
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(preview, GWLP_WNDPROC)) != hostProc) {
        return "the preview has another window procedure";
    }
    if (GetPropW(preview, L"GLFW") != nullptr) return "the preview still has the library's property";
    RECT client{};
    GetClientRect(preview, &client);
    if (client.right != kPreviewWidth || client.bottom != kPreviewHeight) return "the preview was resized";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    const bool destroyAtStart = argc > arg && std::string(argv[arg]) == "--destroy-at-start";
    if (destroyAtStart) ++arg;
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: preview_host [--destroy-at-start] <control file> <saver program>\n");
        return 2;
    }
    const char* controlFile = argv[arg];
    const char* saverProgram = argv[arg + 1];

    const auto [top, preview] = makeHostWindows(L"OrlindePreviewHost", L"Preview Host", hostProc);
    const std::string handle = handleText(preview);
    std::printf("preview %s 0 0\n", handle.c_str());
    std::fflush(stdout);

    std::string commandLine = "\"" + std::string(saverProgram) + "\" /p " + handle;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION saver{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &saver)) {
        std::printf("saver not started: error %lu\n", GetLastError());
        return 1;
    }
    bool destroyed = false;
    if (destroyAtStart) {
        DestroyWindow(preview);
        destroyed = true;
    }

    DWORD requestedAt = 0;
    bool requested = false;
    DWORD status = static_cast<DWORD>(-1);
    const DWORD deadline = GetTickCount() + 60000;
    while (static_cast<LONG>(deadline - GetTickCount()) > 0) {
        if (MsgWaitForMultipleObjects(1, &saver.hProcess, FALSE, 5, QS_ALLINPUT) == WAIT_OBJECT_0) {
            GetExitCodeProcess(saver.hProcess, &status);
            break;
        }
        pumpMessages();
        if (!requested) {
            const std::string word = request(controlFile);
            if (word == "disable" || word == "destroy") {
                requested = true;
                requestedAt = GetTickCount();
                if (word == "disable") {
                    EnableWindow(preview, FALSE);
                } else {
                    DestroyWindow(preview);
                    destroyed = true;
                }
            }
        }
    }
    pumpMessages();
    const long afterRequest = requested ? static_cast<long>(GetTickCount() - requestedAt) : -1;
    std::printf("saver %ld %ld\n", static_cast<long>(status), afterRequest);
    const std::string problem = damage(top, preview, destroyed);
    std::printf(problem.empty() ? "host intact\n" : "host damaged: %s\n", problem.c_str());
    std::fflush(stdout);
    if (status == static_cast<DWORD>(-1)) TerminateProcess(saver.hProcess, 1);
    return 0;
}
