/*
 * Checks how translateHackOptions turns a command line plus the XSCREENSAVER_WINDOW value into a
 * HackLaunch whose kind is Window, Root, NotAHack or Refused. Every case goes through the one
 * parameterised Translate test. That test always compares the kind, compares the window only for
 * Window, and compares the problem text only for Refused. The three suites cover the forms the
 * daemon and a person use, Windows-style arguments that must be left to their own meaning, and
 * malformed ids that must be refused with an exact message.
 */
#include "app/hack_options.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Kind = HackLaunch::Kind;

// One input and its expected outcome; window is compared only when kind is Window, so other cases
// put 0 there and an empty problem.
struct HackCase {
    std::vector<std::string> arguments;
    const char* environmentWindow;  // XSCREENSAVER_WINDOW, or null when unset
    Kind kind;
    std::uint32_t window;
    const char* problem;  // for Refused
};

// Found by argument-dependent lookup, so gtest names a failing parameter this way; brackets make
// an empty argument visible, and a null environment prints as "(unset)".
void PrintTo(const HackCase& c, std::ostream* out) {
    *out << "arguments:";
    for (const auto& a : c.arguments) *out << " [" << a << "]";
    *out << " XSCREENSAVER_WINDOW=" << (c.environmentWindow ? c.environmentWindow : "(unset)");
}

class HackOptions : public testing::TestWithParam<HackCase> {};

TEST_P(HackOptions, Translate) {
    const HackCase& c = GetParam();
    const HackLaunch launch = translateHackOptions(c.arguments, c.environmentWindow);
    EXPECT_EQ(launch.kind, c.kind);
    if (c.kind == Kind::Window) {
        EXPECT_EQ(launch.window, c.window);
    }
    if (c.kind == Kind::Refused) {
        EXPECT_EQ(launch.problem, c.problem);
    }
}

// A named window wins: --window-id beats both the environment and --root (last case gives 0x42,
// not 0x99), and an empty XSCREENSAVER_WINDOW counts as unset, giving Root; ids are read as 0x/0X
// hexadecimal or decimal, up to 0xffffffff.
INSTANTIATE_TEST_SUITE_P(
    DaemonAndByHand, HackOptions,
    testing::Values(
        // What the daemon runs: the window in the environment, hexadecimal or decimal.
        HackCase{{"--root"}, "0x1a00007", Kind::Window, 0x1a00007, ""},
        HackCase{{"-root"}, "0X1A00007", Kind::Window, 0x1a00007, ""},
        HackCase{{"--root"}, "27262983", Kind::Window, 27262983, ""},
        HackCase{{"--root", "--fps", "--delay", "20"}, "0x42", Kind::Window, 0x42, ""},
        // --root with no window named: the root window.
        HackCase{{"--root"}, nullptr, Kind::Root, 0, ""},
        HackCase{{"--root"}, "", Kind::Root, 0, ""},
        HackCase{{"--fps", "-root"}, nullptr, Kind::Root, 0, ""},
        // By hand.
        HackCase{{"-window-id", "0x400001"}, nullptr, Kind::Window, 0x400001, ""},
        HackCase{{"--window-id", "4194305"}, "0x99", Kind::Window, 4194305, ""},
        HackCase{{"--window-id", "0xffffffff"}, nullptr, Kind::Window, 0xffffffffu, ""},
        HackCase{{"--window-id", "0x42", "--root"}, "0x99", Kind::Window, 0x42, ""}));

// Matching is exact and case-sensitive, so "root", "---root" and "--ROOT" are not switches; any
// argument not recognised, such as "/s" or "x/y", makes the whole line NotAHack even beside --root
// or -window-id.
INSTANTIATE_TEST_SUITE_P(
    WindowsSwitchesKeepTheirMeaning, HackOptions,
    testing::Values(HackCase{{}, "0x42", Kind::NotAHack, 0, ""},
                    HackCase{{"/s"}, "0x42", Kind::NotAHack, 0, ""},
                    HackCase{{"/p", "1234"}, "0x42", Kind::NotAHack, 0, ""},
                    HackCase{{"/c:99", "--root"}, "0x42", Kind::NotAHack, 0, ""},
                    HackCase{{"x/y", "-window-id", "5"}, nullptr, Kind::NotAHack, 0, ""},
                    HackCase{{"--fps", "/s"}, nullptr, Kind::NotAHack, 0, ""},
                    HackCase{{"root", "window-id", "---root", "--ROOT"}, "0x42", Kind::NotAHack, 0, ""}));

// Refused for zero, a sign, leading space, trailing junk, a bare "0x" or anything above 32 bits
// (0x100000000, 4294967296); the message quotes the value and repeats the switch as spelled,
// "-window-id" or "--window-id".
INSTANTIATE_TEST_SUITE_P(
    BadInput, HackOptions,
    testing::Values(
        HackCase{{"--root"}, "window", Kind::Refused, 0, "XSCREENSAVER_WINDOW is not a window id: \"window\""},
        HackCase{{"--root"}, "0x", Kind::Refused, 0, "XSCREENSAVER_WINDOW is not a window id: \"0x\""},
        HackCase{{"--root"}, "0x12g", Kind::Refused, 0, "XSCREENSAVER_WINDOW is not a window id: \"0x12g\""},
        HackCase{{"--root"}, " 42", Kind::Refused, 0, "XSCREENSAVER_WINDOW is not a window id: \" 42\""},
        HackCase{{"--root"}, "-42", Kind::Refused, 0, "XSCREENSAVER_WINDOW is not a window id: \"-42\""},
        HackCase{{"--root"}, "0", Kind::Refused, 0, "XSCREENSAVER_WINDOW is not a window id: \"0\""},
        HackCase{{"-root"}, "0x100000000", Kind::Refused, 0,
                 "XSCREENSAVER_WINDOW is not a window id: \"0x100000000\""},
        HackCase{{"--root"}, "99999999999999999999999", Kind::Refused, 0,
                 "XSCREENSAVER_WINDOW is not a window id: \"99999999999999999999999\""},
        HackCase{{"-window-id"}, nullptr, Kind::Refused, 0, "-window-id needs a window id"},
        HackCase{{"--window-id", ""}, nullptr, Kind::Refused, 0, "--window-id is not a window id: \"\""},
        HackCase{{"--window-id", "12ab"}, nullptr, Kind::Refused, 0, "--window-id is not a window id: \"12ab\""},
        HackCase{{"-window-id", "4294967296"}, nullptr, Kind::Refused, 0,
                 "-window-id is not a window id: \"4294967296\""}));

}  // namespace
