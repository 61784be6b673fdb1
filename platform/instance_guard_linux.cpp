#include "platform/instance_guard.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// The display as DISPLAY names it, without the screen: ":0.1" and ":0" are one display,
// and "unix:0" is ":0" too.
std::string displayOfThisProcess() {
    const char* value = std::getenv("DISPLAY");
    std::string display = value != nullptr ? value : "";
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return display;
    const std::size_t dot = display.find('.', colon);
    if (dot != std::string::npos) display.erase(dot);
    if (display.compare(0, colon, "unix") == 0) display.erase(0, colon);
    return display;
}

// One guard per user and display, as the Windows event is one per session.
std::string scopedName(const char* name) {
    return std::string(name) + "." + std::to_string(geteuid()) + "." + displayOfThisProcess();
}

struct AbstractAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// An abstract name has no owner: anyone may take any name, the kernel frees it when the
// holder ends, and nothing is written to the file system.
bool abstractAddress(const std::string& name, AbstractAddress& out) {
    if (name.size() + 1 > sizeof out.address.sun_path) return false;
    out.address.sun_family = AF_UNIX;
    std::memcpy(out.address.sun_path + 1, name.data(), name.size());  // sun_path[0] == 0: abstract
    out.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return true;
}

enum class Holder { ThisUser, SomeoneElse };

// Since anyone may take our name, ask the holder who it is: only a process of this user
// holds the guard for us, and another user squatting on the name does not keep us from
// running. A holder between bind and listen refuses for a moment; one that never listens
// is not one of ours.
Holder whoHolds(const AbstractAddress& at) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return Holder::ThisUser;
        const int connected = connect(fd, reinterpret_cast<const sockaddr*>(&at.address), at.length);
        const int error = errno;
        ucred holder{};
        socklen_t size = sizeof holder;
        const bool known = connected == 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &holder, &size) == 0;
        close(fd);
        if (known) return holder.uid == geteuid() ? Holder::ThisUser : Holder::SomeoneElse;
        // A holder with a full queue of waiting connections is alive and listening.
        if (connected != 0 && error == EAGAIN) return Holder::ThisUser;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Holder::SomeoneElse;
}

}  // namespace

InstanceGuard holdInstanceGuard(const char* name) {
    AbstractAddress at;
    if (!abstractAddress(scopedName(name), at)) return InstanceGuard::Unavailable;
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) return InstanceGuard::Unavailable;
    if (bind(socketFd, reinterpret_cast<const sockaddr*>(&at.address), at.length) != 0) {
        const int error = errno;
        close(socketFd);
        if (error != EADDRINUSE) return InstanceGuard::Unavailable;
        return whoHolds(at) == Holder::ThisUser ? InstanceGuard::HeldElsewhere : InstanceGuard::Unavailable;
    }
    // Listening lets a later instance ask who holds the name; no connection is accepted.
    // The descriptor stays open, unstored, until the process ends.
    listen(socketFd, SOMAXCONN);
    return InstanceGuard::Held;
}
