// Linux side of the joystick tests. The joystick code watches /dev/input with inotify
// once it is set up: the descriptor shows whether glfwInit or the first joystick call did.
#include "tests/support/gl_test_context.h"

#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace {

int openInotifyDescriptors() {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) == "anon_inode:inotify") ++count;
    }
    return count;
}

TEST(JoysticksOnLinux, AreSetUpByTheFirstJoystickCallAndEndedByTerminate) {
    const int before = openInotifyDescriptors();
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << glfwErrorDescription();
    EXPECT_EQ(openInotifyDescriptors(), before) << "glfwInit set up the joysticks";

    glfwJoystickPresent(GLFW_JOYSTICK_1);
    EXPECT_EQ(openInotifyDescriptors(), before + 1) << "the first joystick call did not set them up";
    glfwJoystickPresent(GLFW_JOYSTICK_2);
    EXPECT_EQ(openInotifyDescriptors(), before + 1) << "a later call set them up again";

    glfwTerminate();
    EXPECT_EQ(openInotifyDescriptors(), before) << "glfwTerminate left the watch open";
}

}  // namespace
