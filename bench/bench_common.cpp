/*
 * Helpers shared by both bench subjects: a process CPU clock and a window opener.
 */
#include "bench/bench_common.h"

#include "render/context_hints.h"

#include <cstdlib>
#include <ctime>

double processCpuMicroseconds() {
    timespec now{};
    // Seconds and nanoseconds combine into microseconds: 2 s and 500000 ns give 2000500.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

GLFWwindow* openBenchWindow(const BenchSize& size) {
    setSaverContextHints();
    GLFWwindow* window = glfwCreateWindow(size.width, size.height, "Orlinde bench", nullptr, nullptr);
    // A bench without a window cannot measure, so it ends with status 1.
    if (window == nullptr) std::exit(1);
    glfwMakeContextCurrent(window);
    return window;
}
