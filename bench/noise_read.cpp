// The noise texture's pixels read from the program's own resources, as the scene's set-up
// meets the read: after the windowing library's start and a window (on Windows the
// graphics interface is running by then). Both targets: natively, and under Wine for the
// Windows build. One read per process, as the saver makes one; the bench runs it several
// times. Prints "figures <ms>".
#include "resources/resource_ids.h"
#include "resources/resources.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <vector>

int main() {
    if (glfwInit() == GLFW_FALSE) return 1;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    if (glfwCreateWindow(64, 64, "noise read", nullptr, nullptr) == nullptr) return 1;

    using Clock = std::chrono::steady_clock;
    std::vector<float> rgba(256 * 256 * 4);
    const auto start = Clock::now();
    readBitmapPixels(IDB_NOISE, 256, 256, true, rgba.data());
    const auto end = Clock::now();
    std::printf("figures %.3f\n", std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
}
