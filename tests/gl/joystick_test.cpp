// Joysticks are set up by the first joystick call rather than by glfwInit; from there on
// the calls behave as before, also once the library has been started a second time.
#include "tests/support/gl_test_context.h"

#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

namespace {

void expectNoLibraryError() {
    const char* description = "";
    EXPECT_EQ(glfwGetError(&description), GLFW_NO_ERROR) << description;
}

class Joysticks : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(glfwInit(), GLFW_TRUE) << glfwErrorDescription();
        glfwGetError(nullptr);
    }
    void TearDown() override { glfwTerminate(); }

    // Every slot answers, and its answers agree: present slots have a name and axes,
    // empty ones neither (the test machines have no game controllers).
    static void expectEverySlotConsistent() {
        for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
            const bool present = glfwJoystickPresent(jid) == GLFW_TRUE;
            int axisCount = -1;
            const bool hasAxes = glfwGetJoystickAxes(jid, &axisCount) != nullptr;
            EXPECT_EQ(glfwGetJoystickName(jid) != nullptr, present) << "slot " << jid;
            EXPECT_EQ(hasAxes, present) << "slot " << jid;
            if (!present) {
                EXPECT_EQ(axisCount, 0) << "slot " << jid;
            }
        }
        expectNoLibraryError();
    }
};

TEST_F(Joysticks, AnswerAfterInitWithoutError) { expectEverySlotConsistent(); }

TEST_F(Joysticks, CallbackAndErrorsWorkAsBefore) {
    const GLFWjoystickfun callback = [](int, int) {};
    EXPECT_EQ(glfwSetJoystickCallback(callback), nullptr);
    EXPECT_EQ(glfwSetJoystickCallback(nullptr), callback);
    expectNoLibraryError();

    EXPECT_EQ(glfwJoystickPresent(GLFW_JOYSTICK_LAST + 1), GLFW_FALSE);
    EXPECT_EQ(glfwGetError(nullptr), GLFW_INVALID_ENUM);
}

TEST_F(Joysticks, AnswerAgainAfterARestart) {
    expectEverySlotConsistent();
    glfwTerminate();
    ASSERT_EQ(glfwInit(), GLFW_TRUE);
    expectEverySlotConsistent();
}

}  // namespace
