// A test helper standing in for a screensaver settings dialog over many rounds on X11: a
// window with a 200 x 150 preview area, and savers started on it, killed and waited for
// on request, as the dialog does while the user clicks through it.
//
// Usage: settings_dialog <control file> <saver program>
// Prints "preview <id> <x> <y>", then carries out the control file's lines in order as
// they are appended, answering each with one line that starts with the line's number:
//   start <argument>...  starts the saver ("{preview}" stands for the preview's id): "started"
//   kill                 kills the saver outright (SIGKILL): "status <status>"
//   wait <seconds>       "status <status>" once the saver has ended, or "running"
//   stop                 unmaps the preview, as a host does to stop a preview: "stopped"
//   resume               maps it again: "resumed"
//   check                "host intact", or "host damaged: <what>" (gone, hidden, resized)
//   traces               "traces: none", or "traces: <what>" the preview keeps that it never
//                        had: properties, an invisible pointer (the pointer is moved there)
//   quit                 ends the helper (a saver still running is killed)
// The status is the exit status, or 128 + the signal that ended the saver.
// Gives up after 10 minutes.
#include "platform/display_errors_linux.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 150;

std::set<std::string> propertyNames(Display* display, Window window) {
    std::set<std::string> names;
    int count = 0;
    Atom* atoms = XListProperties(display, window, &count);
    for (int i = 0; i < count; ++i) {
        char* name = XGetAtomName(display, atoms[i]);
        if (name != nullptr) names.insert(name);
        XFree(name);
    }
    if (atoms != nullptr) XFree(atoms);
    return names;
}

class Dialog {
public:
    Dialog(Display* display, const char* saverProgram) : display_(display), program_(saverProgram) {
        const int screen = DefaultScreen(display);
        top_ = XCreateSimpleWindow(display, RootWindow(display, screen), 40, 40, kPreviewWidth + 40,
                                   kPreviewHeight + 40, 0, 0, 0x808080);
        XStoreName(display, top_, "Settings Dialog");
        preview_ = XCreateSimpleWindow(display, top_, 20, 20, kPreviewWidth, kPreviewHeight, 0, 0, 0xFF00FF);
        XMapWindow(display, preview_);
        XMapWindow(display, top_);
        XSync(display, False);
        properties_ = propertyNames(display, preview_);
        int x = 0, y = 0;
        Window unused = 0;
        XTranslateCoordinates(display, preview_, RootWindow(display, screen), 0, 0, &x, &y, &unused);
        std::printf("preview %lu %d %d\n", preview_, x, y);
        std::fflush(stdout);
    }
    ~Dialog() { kill(); }

    std::string carryOut(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "start") {
            std::vector<std::string> arguments;
            for (std::string word; words >> word;) arguments.push_back(word == "{preview}" ? std::to_string(preview_) : word);
            return start(arguments) ? "started" : "not started";
        }
        if (command == "kill") {
            ::kill(saver_, SIGKILL);
            return "status " + std::to_string(waitForSaver(std::chrono::seconds(10)));
        }
        if (command == "wait") {
            int seconds = 0;
            words >> seconds;
            const int status = waitForSaver(std::chrono::seconds(seconds));
            return status < 0 ? "running" : "status " + std::to_string(status);
        }
        if (command == "stop" || command == "resume") {
            if (command == "stop") {
                XUnmapWindow(display_, preview_);
            } else {
                XMapWindow(display_, preview_);
            }
            XSync(display_, False);
            return command == "stop" ? "stopped" : "resumed";
        }
        if (command == "check") {
            const std::string problem = damage();
            return problem.empty() ? "host intact" : "host damaged: " + problem;
        }
        if (command == "traces") {
            const std::string left = traces();
            return "traces: " + (left.empty() ? std::string("none") : left);
        }
        return "unknown command";
    }

    void pump() {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

private:
    bool start(const std::vector<std::string>& arguments) {
        std::vector<char*> argv = {const_cast<char*>(program_)};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        saver_ = fork();
        if (saver_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execv(program_, argv.data());
            _exit(127);
        }
        return saver_ > 0;
    }

    // The saver's status once it has ended within the time, else -1.
    int waitForSaver(std::chrono::seconds timeout) {
        if (saver_ <= 0) return -1;
        const auto deadline = Clock::now() + timeout;
        do {
            int status = 0;
            if (waitpid(saver_, &status, WNOHANG) == saver_) {
                saver_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (Clock::now() < deadline);
        return -1;
    }

    void kill() {
        if (saver_ <= 0) return;
        ::kill(saver_, SIGKILL);
        waitpid(saver_, nullptr, 0);
        saver_ = -1;
    }

    // What the host would notice: its windows gone, hidden or resized.
    std::string damage() {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, top_, &attributes)) return "the dialog is gone";
        if (attributes.map_state != IsViewable) return "the dialog is not shown";
        if (!XGetWindowAttributes(display_, preview_, &attributes)) return "the preview is gone";
        if (attributes.map_state != IsViewable) return "the preview is not shown";
        if (attributes.width != kPreviewWidth || attributes.height != kPreviewHeight) return "the preview was resized";
        return {};
    }

    // Properties on the preview the host never set, and a pointer that no longer shows
    // over it.
    std::string traces() {
        std::string left;
        for (const auto& name : propertyNames(display_, preview_)) {
            if (properties_.count(name) == 0) left += (left.empty() ? "property " : ", property ") + name;
        }
        if (!pointerShowsOverPreview()) left += (left.empty() ? "" : ", ") + std::string("an invisible pointer");
        return left;
    }

    bool pointerShowsOverPreview() {
        // From outside the preview into it, so that the server shows the preview's cursor.
        XWarpPointer(display_, None, top_, 0, 0, 0, 0, 5, 5);
        XWarpPointer(display_, None, preview_, 0, 0, 0, 0, kPreviewWidth / 2, kPreviewHeight / 2);
        XSync(display_, False);
        // Asked on a connection of its own: ours gets no image once the client whose
        // cursor shows there has gone.
        Display* look = XOpenDisplay(nullptr);
        XFixesCursorImage* image = look != nullptr ? XFixesGetCursorImage(look) : nullptr;
        if (look != nullptr) XCloseDisplay(look);
        if (image == nullptr) return true;
        bool shows = false;
        // ARGB in the low 32 bits of each unsigned long
        for (int i = 0; i < image->width * image->height && !shows; ++i) shows = ((image->pixels[i] >> 24) & 0xff) != 0;
        XFree(image);
        return shows;
    }

    Display* display_;
    const char* program_;
    Window top_ = 0;
    Window preview_ = 0;
    std::set<std::string> properties_;
    pid_t saver_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: settings_dialog <control file> <saver program>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    const XErrorGrab errors;  // windows come and go here; a request about a gone one just fails
    Dialog dialog(display, argv[2]);

    std::size_t done = 0;
    const auto deadline = Clock::now() + std::chrono::minutes(10);
    while (Clock::now() < deadline) {
        std::ifstream control(argv[1]);
        std::vector<std::string> lines;
        std::string text((std::istreambuf_iterator<char>(control)), std::istreambuf_iterator<char>());
        for (std::size_t begin = 0, end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
            lines.push_back(text.substr(begin, end - begin));
        }
        for (; done < lines.size(); ++done) {
            if (lines[done] == "quit") return 0;
            const std::string answer = dialog.carryOut(lines[done]);
            std::printf("%zu %s\n", done + 1, answer.c_str());
            std::fflush(stdout);
        }
        dialog.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
