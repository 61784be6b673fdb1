/*
 * Turns X11 screensaver-daemon command lines into a HackLaunch. translateHackOptions walks the
 * arguments left to right and stops at the first one that decides. Window ids, from the
 * environment or from the argument that follows, go through windowLaunch, which turns
 * readWindowId's strict parse into either a Window launch or a Refused one with a message.
 */
#include "app/hack_options.h"

#include <cstddef>
#include <optional>

namespace {

// Digits build up in 64 bits, and reading stops as soon as the value passes 32 bits. "0x1a" gives
// 26, while "-5", "12 ", "4294967296" and "0" give nothing.
std::optional<std::uint32_t> readWindowId(const std::string& text) {
    // A bare "0x" does not count as hex: it is read as decimal, and its 'x' rejects it.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const unsigned base = hex ? 16 : 10;
    const std::size_t start = hex ? 2 : 0;
    if (text.size() == start) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > 0xffffffffu) return std::nullopt;  // stops long inputs early, too
    }
    if (value == 0) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Example: origin "--window-id" with text "abc" gives the problem line --window-id is not a window
// id: "abc".
HackLaunch windowLaunch(const std::string& origin, const std::string& text) {
    HackLaunch launch;
    launch.origin = origin;
    if (const auto id = readWindowId(text)) {
        launch.kind = HackLaunch::Kind::Window;
        launch.window = *id;
    } else {
        launch.kind = HackLaunch::Kind::Refused;
        launch.problem = origin + " is not a window id: \"" + text + "\"";
    }
    return launch;
}

bool isRootOption(const std::string& a) { return a == "--root" || a == "-root"; }
bool isWindowIdOption(const std::string& a) { return a == "-window-id" || a == "--window-id"; }

}  // namespace

HackLaunch translateHackOptions(const std::vector<std::string>& arguments, const char* environmentWindow) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An argument holding '/' ends the scan with the default NotAHack launch.
        if (argument.find('/') != std::string::npos) return {};
        if (isRootOption(argument)) {
            // A non-empty XSCREENSAVER_WINDOW wins over the root window, and a bad value in it
            // refuses the launch rather than falling back to the root.
            if (environmentWindow != nullptr && *environmentWindow != '\0') {
                return windowLaunch("XSCREENSAVER_WINDOW", environmentWindow);
            }
            HackLaunch launch;
            launch.kind = HackLaunch::Kind::Root;
            launch.origin = argument;
            return launch;
        }
        if (isWindowIdOption(argument)) {
            // --window-id as the last argument has no id to read.
            if (i + 1 == arguments.size()) {
                HackLaunch launch;
                launch.kind = HackLaunch::Kind::Refused;
                launch.origin = argument;
                launch.problem = argument + " needs a window id";
                return launch;
            }
            return windowLaunch(argument, arguments[i + 1]);
        }
    }
    return {};
}
