// The X server's screen saver settings belong to the whole display. The library must leave
// them as the user set them: a saver that is killed, or ends without glfwTerminate, could
// not put them back.
#include <gtest/gtest.h>  // before Xlib, whose None macro it cannot take

#include "tests/support/gl_test_context.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

namespace {

struct ScreenSaverSettings {
    int timeout = 0, interval = 0, blanking = 0, exposures = 0;
    bool operator==(const ScreenSaverSettings& o) const {
        return timeout == o.timeout && interval == o.interval && blanking == o.blanking && exposures == o.exposures;
    }
};

ScreenSaverSettings screenSaverSettings(Display* display) {
    ScreenSaverSettings s;
    XGetScreenSaver(display, &s.timeout, &s.interval, &s.blanking, &s.exposures);
    return s;
}

TEST(ScreenSaverSettings, AreLeftAsSetWhileAFullScreenWindowIsOpen) {
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << glfwErrorDescription();
    Display* display = glfwGetX11Display();
    const ScreenSaverSettings previous = screenSaverSettings(display);
    const ScreenSaverSettings user{600, 30, PreferBlanking, AllowExposures};
    XSetScreenSaver(display, user.timeout, user.interval, user.blanking, user.exposures);

    GLFWwindow* window = openFullScreenWindow();
    ASSERT_NE(window, nullptr) << glfwErrorDescription();
    EXPECT_TRUE(screenSaverSettings(display) == user) << "changed for a full-screen window";

    XSetScreenSaver(display, previous.timeout, previous.interval, previous.blanking, previous.exposures);
    glfwTerminate();
}

}  // namespace
