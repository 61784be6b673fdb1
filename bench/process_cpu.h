#pragma once

#include <sys/types.h>

// The CPU time a process has used so far, all its threads, user and system, in seconds,
// as the kernel counts it (in clock ticks); 0 once the process is gone.
double processCpuSeconds(pid_t pid);
