/*
 * Runs the saver entry with a lookup that swaps a fake graphics reset-status query in for the real
 * one, so tests can cause context resets through a file. Every other name goes to
 * glfwGetProcAddress.
 */
#include "tests/variants/resetting_driver.h"

#include "app/saver_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

GLenum APIENTRY resetStatus() {
    const char* path = std::getenv("ORLINDE_TEST_RESET_FILE");
    std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) return GL_NO_ERROR;
    char content[8] = {};
    const std::size_t read = std::fread(content, 1, sizeof content - 1, file);
    std::fclose(file);
    // Only a file of exactly the four bytes "once" is deleted, so the next query finds no file and
    // reports GL_NO_ERROR. "once\n" reads as 5 bytes and is kept, giving repeated resets.
    if (read == 4 && std::strncmp(content, "once", 4) == 0) std::remove(path);
    return GL_UNKNOWN_CONTEXT_RESET_ARB;
}

GLFWglproc resettingLookup(const char* name) {
    if (std::strcmp(name, "glGetGraphicsResetStatusARB") == 0 || std::strcmp(name, "glGetGraphicsResetStatus") == 0) {
        return reinterpret_cast<GLFWglproc>(&resetStatus);
    }
    return glfwGetProcAddress(name);
}

}  // namespace

int runSaverOnResettingDriver(const char* commandLine, void* instance, int showCommand) {
    return runSaverEntry(commandLine, instance, showCommand, resettingLookup);
}
