/*
 * Reads a process's CPU time from the kernel's /proc/<pid>/stat text and converts its clock ticks
 * to seconds.
 */
#include "bench/process_cpu.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

double processCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 > text.size()) return 0;
    // Fields 14 and 15, counted after the command name, which is in parentheses and may
    // hold spaces.
    std::istringstream fields(text.substr(nameEnd + 2));
    std::string field;
    unsigned long long ticks = 0;
    // The stream starts at field 3, so i is each field's number; fields 14 and 15, user and system
    // time, are summed, and 250 ticks at 100 a second give 2.5 s.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stoull(field);
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
