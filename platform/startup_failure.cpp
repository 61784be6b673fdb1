#include "platform/startup_failure.h"

#include "platform/message_box.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

void failStartUp(const char* reason) {
    showMessageBox(reason, "Debug", MessageIcon::Information);
    glfwTerminate();  // does nothing when the library never started
    std::exit(0);
}
