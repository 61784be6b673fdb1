#include "platform/startup_failure.h"

#include "platform/message_box.h"

#include <GLFW/glfw3.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

void failStartUp(const char* reason) {
    showMessageBox(reason, "Debug", MessageIcon::Information);
    glfwTerminate();  // does nothing when the library never started
    std::exit(0);
}

void failStartUp(const char* reason, const char* cause) {
    if (cause == nullptr) failStartUp(reason);
    std::string_view said(cause);
    // Win32's texts of system errors end in a space or a line break.
    while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back())) != 0) said.remove_suffix(1);
    failStartUp(std::string(reason).append(" (").append(said).append(")").c_str());
}
