// The foreground lock timeout and the mouse trails are settings of the whole session. The
// library must leave them as the user set them: a saver that is killed, or ends without
// glfwTerminate, could not put them back.
#include "tests/support/gl_test_context.h"

#include <GLFW/glfw3.h>
#include <windows.h>

#include <gtest/gtest.h>

namespace {

DWORD foregroundLockTimeout() {
    DWORD milliseconds = 0;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &milliseconds, 0);
    return milliseconds;
}

// Written to the user profile, as a user's own choice would be.
bool setForegroundLockTimeout(DWORD milliseconds) {
    return SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                                 reinterpret_cast<PVOID>(static_cast<ULONG_PTR>(milliseconds)),
                                 SPIF_SENDCHANGE | SPIF_UPDATEINIFILE) != FALSE;
}

// A value of the test's own while it runs; the previous one afterwards.
class ForegroundLockTimeout : public testing::Test {
protected:
    static constexpr DWORD kUserValue = 200000;

    void SetUp() override {
        previous_ = foregroundLockTimeout();
        ASSERT_TRUE(setForegroundLockTimeout(kUserValue));
        ASSERT_EQ(foregroundLockTimeout(), kUserValue);
    }
    void TearDown() override {
        glfwTerminate();
        setForegroundLockTimeout(previous_);
    }

private:
    DWORD previous_ = 0;
};

TEST_F(ForegroundLockTimeout, IsLeftAsSetByInitAShownWindowAndTerminate) {
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << glfwErrorDescription();
    EXPECT_EQ(foregroundLockTimeout(), kUserValue) << "changed by glfwInit";

    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    GLFWwindow* window = glfwCreateWindow(64, 64, "foreground", nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_FOCUSED), GLFW_TRUE) << "a new window no longer takes the focus";
    EXPECT_EQ(foregroundLockTimeout(), kUserValue) << "changed by showing and focusing a window";

    glfwTerminate();
    EXPECT_EQ(foregroundLockTimeout(), kUserValue) << "changed by glfwTerminate";
}

UINT mouseTrails() {
    UINT length = 0;
    SystemParametersInfoW(SPI_GETMOUSETRAILS, 0, &length, 0);
    return length;
}

bool setMouseTrails(UINT length) {
    return SystemParametersInfoW(SPI_SETMOUSETRAILS, length, nullptr, SPIF_SENDCHANGE | SPIF_UPDATEINIFILE) != FALSE;
}

TEST(MouseTrails, AreLeftAsSetWhileAFullScreenWindowIsOpen) {
    const UINT previous = mouseTrails();
    ASSERT_TRUE(setMouseTrails(5));
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << glfwErrorDescription();
    GLFWwindow* window = openFullScreenWindow();
    ASSERT_NE(window, nullptr) << glfwErrorDescription();
    EXPECT_EQ(mouseTrails(), 5u) << "turned off for a full-screen window";
    glfwTerminate();
    setMouseTrails(previous);
}

}  // namespace
