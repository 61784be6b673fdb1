// The windowing library's start as the saver meets it, against GLFW 3.3.8's own: glfwInit
// alone (our patch sets joysticks up at the first joystick call, which the saver never
// makes) and glfwInit followed by that first call (the joystick set-up 3.3.8's glfwInit did
// itself). One start per process, ended without glfwTerminate as the saver ends; the bench
// runs it several times. Prints "figures <ms to start> <ms with the joystick set-up>".
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>

int main() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    if (glfwInit() == GLFW_FALSE) return 1;
    const auto started = Clock::now();
    glfwJoystickPresent(GLFW_JOYSTICK_1);
    const auto withJoysticks = Clock::now();
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("figures %.3f %.3f\n", ms(started - start), ms(withJoysticks - start));
    return 0;
}
