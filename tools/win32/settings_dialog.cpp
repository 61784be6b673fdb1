// A test helper standing in for the Display Settings dialog over many rounds: a window
// with a 200 x 150 preview child, and savers started on it, ended with TerminateProcess
// and waited for on request, as the dialog does while the user clicks through it.
//
// Usage: settings_dialog <control file> <saver program>
// Prints "preview <handle> 0 0", then carries out the control file's lines in order as
// they are appended, answering each with one line that starts with the line's number:
//   start <argument>...  starts the saver ("{preview}" stands for the preview's handle): "started"
//   kill                 TerminateProcess with exit code 1: "status <exit code>"
//   wait <seconds>       "status <exit code>" once the saver has ended, or "running"
//   stop                 disables the preview, which is how the dialog stops a preview: "stopped"
//   resume               enables it again: "resumed"
//   check                "host intact", or "host damaged: <what>" (gone, hidden, disabled,
//                        resized, another window procedure)
//   traces               "traces: none", or "traces: <what>" the preview keeps that it never had
//   quit                 ends the helper (a saver still running is terminated)
// Gives up after 10 minutes.
#include "host_windows.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

LRESULT CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

std::vector<std::string> controlLines(const char* path) {
    std::vector<std::string> lines;
    FILE* in = std::fopen(path, "rb");
    if (in == nullptr) return lines;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
    std::fclose(in);
    for (std::size_t begin = 0, end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class Dialog {
public:
    explicit Dialog(const char* saverProgram)
        : program_(saverProgram), windows_(makeHostWindows(L"OrlindeSettingsDialog", L"Settings Dialog", dialogProc)),
          handle_(handleText(windows_.preview)) {
        std::printf("preview %s 0 0\n", handle_.c_str());
        std::fflush(stdout);
    }
    ~Dialog() {
        if (saver_ != nullptr) TerminateProcess(saver_, 1);
    }

    std::string carryOut(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "start") {
            std::string commandLine = "\"" + program_ + "\"";
            for (std::string word; words >> word;) commandLine += " " + (word == "{preview}" ? handle_ : word);
            return start(commandLine) ? "started" : "not started: error " + std::to_string(GetLastError());
        }
        if (command == "kill") {
            if (saver_ != nullptr) TerminateProcess(saver_, 1);
            return "status " + std::to_string(waitForSaver(10000));
        }
        if (command == "wait") {
            DWORD seconds = 0;
            words >> seconds;
            const long status = waitForSaver(seconds * 1000);
            return status < 0 ? "running" : "status " + std::to_string(status);
        }
        if (command == "stop" || command == "resume") {
            EnableWindow(windows_.preview, command == "resume");
            return command == "stop" ? "stopped" : "resumed";
        }
        if (command == "check") {
            const std::string problem = damage();
            return problem.empty() ? "host intact" : "host damaged: " + problem;
        }
        if (command == "traces") {
            return GetPropW(windows_.preview, L"GLFW") != nullptr ? "traces: property GLFW" : "traces: none";
        }
        return "unknown command";
    }

private:
    bool start(std::string commandLine) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            return false;
        }
        CloseHandle(process.hThread);
        saver_ = process.hProcess;
        return true;
    }

    // The saver's exit code once it has ended within the time, else -1. The dialog's
    // messages are handled meanwhile, as a dialog does.
    long waitForSaver(DWORD milliseconds) {
        if (saver_ == nullptr) return -1;
        const DWORD deadline = GetTickCount() + milliseconds;
        for (;;) {
            const DWORD left = static_cast<LONG>(deadline - GetTickCount()) > 0 ? deadline - GetTickCount() : 0;
            if (MsgWaitForMultipleObjects(1, &saver_, FALSE, left < 10 ? left : 10, QS_ALLINPUT) == WAIT_OBJECT_0) {
                DWORD code = 0;
                GetExitCodeProcess(saver_, &code);
                CloseHandle(saver_);
                saver_ = nullptr;
                return static_cast<long>(code);
            }
            pumpMessages();
            if (left == 0) return -1;
        }
    }

    // What the dialog would notice: its windows gone, hidden, disabled or resized, or the
    // preview no longer running the dialog's own window procedure.
    std::string damage() {
        if (!IsWindow(windows_.top) || !IsWindowVisible(windows_.top)) return "the dialog is gone or hidden";
        if (!IsWindow(windows_.preview) || !IsWindowVisible(windows_.preview)) return "the preview is gone or hidden";
        if (!IsWindowEnabled(windows_.preview)) return "the preview is disabled";
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(windows_.preview, GWLP_WNDPROC)) != dialogProc) {
            return "the preview has another window procedure";
        }
        RECT client{};
        GetClientRect(windows_.preview, &client);
        if (client.right != kPreviewWidth || client.bottom != kPreviewHeight) return "the preview was resized";
        return {};
    }

    std::string program_;
    HostWindows windows_;
    std::string handle_;
    HANDLE saver_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: settings_dialog <control file> <saver program>\n");
        return 2;
    }
    Dialog dialog(argv[2]);
    std::size_t done = 0;
    const DWORD deadline = GetTickCount() + 10 * 60 * 1000;
    while (static_cast<LONG>(deadline - GetTickCount()) > 0) {
        const std::vector<std::string> lines = controlLines(argv[1]);
        for (; done < lines.size(); ++done) {
            if (lines[done] == "quit") return 0;
            const std::string answer = dialog.carryOut(lines[done]);
            std::printf("%u %s\n", static_cast<unsigned>(done + 1), answer.c_str());
            std::fflush(stdout);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pumpMessages();
    }
    return 0;
}
