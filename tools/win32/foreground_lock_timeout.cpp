// A test helper for the Windows build: the session's foreground-lock timeout, which a
// program must leave as it found it.
// Usage: foreground_lock_timeout [<milliseconds>]
// With a value, sets it for the session (broadcast, and kept for later processes, as
// Display Settings would). Prints "timeout <milliseconds>" as it reads afterwards.
#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc > 2) return 2;
    if (argc == 2) {
        const auto value = static_cast<std::uintptr_t>(std::strtoul(argv[1], nullptr, 10));
        if (!SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(value),
                                   SPIF_SENDCHANGE | SPIF_UPDATEINIFILE)) {
            return 1;
        }
    }
    DWORD timeout = 0;
    if (!SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0)) return 1;
    std::printf("timeout %lu\n", static_cast<unsigned long>(timeout));
    return 0;
}
