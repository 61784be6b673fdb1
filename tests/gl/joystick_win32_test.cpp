// Windows side of the joystick tests. Under Wine, the first XInput call starts a worker
// thread that is still running when the library unloads XInput in glfwTerminate, and
// now and then that thread then crashes the process in unmapped code. These tests end
// the library right after joystick calls, so they hold a reference of their own to the
// XInput library, kept until the process ends.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

class HeldXInput : public testing::Environment {
public:
    void SetUp() override {
        // The names the library tries, in its order
        for (const wchar_t* name :
             {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll", L"xinput1_2.dll", L"xinput1_1.dll"}) {
            if (LoadLibraryW(name) != nullptr) return;
        }
    }
};

testing::Environment* const heldXInput = testing::AddGlobalTestEnvironment(new HeldXInput);

}  // namespace
