// The Windows version the drawing size is chosen by, read on a real system (Wine here):
// on Linux there is none to read.
#include "app/drawing_size.h"
#include "platform/os_version.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// The kernel's own record of the version, which no compatibility setting lowers.
int kernelVersion() {
    using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto get = reinterpret_cast<RtlGetVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (get == nullptr || get(&info) != 0) return -1;
    return static_cast<int>(info.dwMajorVersion * 10 + info.dwMinorVersion);
}

// Major and minor as the system has them, but for the cap at 6.2 that Windows 8.1 and
// later put on a program that does not declare itself for them.
TEST(OsVersion, IsTheSystemsOwn) {
    const int kernel = kernelVersion();
    ASSERT_GT(kernel, 0) << "RtlGetVersion failed";
    const int reported = osVersionNumber();
    if (kernel <= 62) {
        EXPECT_EQ(reported, kernel);
    } else {
        EXPECT_TRUE(reported == kernel || reported == 62) << reported << " on " << kernel;
    }
}

TEST(OsVersion, ThisSystemTakesTheMonitorModePath) { EXPECT_GE(osVersionNumber(), kFirstVersionAtMonitorMode); }

}  // namespace
