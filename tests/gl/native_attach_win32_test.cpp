// Wrapping a native window of our own process with a library window: the flags read
// from its styles, the routing of its messages, the hand-back, the failures, and a real
// context drawing into it.
#include "render/gl_entry_points.h"
#include "tests/support/galaxy_fit.h"
#include "tests/support/gl_test_context.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Counts the messages that reach the host's own procedure; the routing test zeroes it, expects it
// to stay zero while the library owns the window, and expects it to rise again once the window is
// handed back.
int hostMessages = 0;
// The last code passed to the error callback; the fixture clears it after glfwInit, so failures
// during initialisation do not leak into a test's checks.
int lastError = GLFW_NO_ERROR;

// The procedure every host window starts with; its address is what expectHandedBack compares the
// window's current procedure against.
LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ++hostMessages;
    return DefWindowProcW(window, message, wParam, lParam);
}

// Keeps only the latest code; the description is dropped, as the tests compare codes alone.
void recordError(int code, const char*) { lastError = code; }

// Registers the class on the first call only, through the static's one-time initialisation; every
// later call returns the same name, and all windows in this file use it.
const wchar_t* hostClass() {
    static const wchar_t* name = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = hostProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrlindeAttachTestHost";
        RegisterClassExW(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

// The attach call takes the native handle as an integer, so each HWND is passed through this cast.
std::uintptr_t handleOf(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// Reads the window's current procedure; while the library has the window, this differs from
// hostProc.
WNDPROC procOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)); }

// A native window as a host would make it; destroyed with the fixture.
class NativeAttach : public testing::Test {
protected:
    // The error callback is set before glfwInit so that init errors are recorded too; parent_ is
    // the 320 x 240 top-level window that child() windows go into.
    void SetUp() override {
        glfwSetErrorCallback(recordError);
        ASSERT_EQ(glfwInit(), GLFW_TRUE) << glfwErrorDescription();
        lastError = GLFW_NO_ERROR;
        parent_ = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, nullptr, 320, 240);
    }
    // Terminating first lets the library hand attached windows back before the native windows are
    // destroyed; made_ holds every window makeWindow created.
    void TearDown() override {
        glfwTerminate();
        for (HWND window : made_) DestroyWindow(window);
    }

    // The default 200 x 150 size is the framebuffer size the drawing test asserts.
    HWND makeWindow(DWORD style, DWORD exStyle, HWND parent, int width = 200, int height = 150) {
        HWND window = CreateWindowExW(exStyle, hostClass(), L"host", style, 0, 0, width, height, parent, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        made_.push_back(window);
        return window;
    }
    HWND child() { return makeWindow(WS_CHILD | WS_VISIBLE, 0, parent_); }

    // Without a client API the window gets no context, so the flag, routing and refusal cases do
    // not depend on the GL driver.
    static void noContext() { glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API); }

    // The native window is alive and as it was before it was wrapped.
    static void expectHandedBack(HWND window) {
        EXPECT_TRUE(IsWindow(window));
        EXPECT_EQ(procOf(window), hostProc);
        EXPECT_EQ(GetPropW(window, L"GLFW"), nullptr);
    }

    HWND parent_ = nullptr;

private:
    std::vector<HWND> made_;
};

// One native style and the window attributes expected from it.
struct StyleCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    bool resizable, decorated, floating;
};

class AttachFlags : public NativeAttach, public testing::WithParamInterface<StyleCase> {};

// Every hint is set to true, so a false attribute can only come from the native style: ThickFrame,
// for example, reads as resizable and decorated but not floating.
TEST_P(AttachFlags, ComeFromTheNativeStyles) {
    const StyleCase& c = GetParam();
    const bool isChild = (c.style & WS_CHILD) != 0;
    // A child style needs a parent; popup styles get none.
    HWND native = makeWindow(c.style, c.exStyle, isChild ? parent_ : nullptr);
    noContext();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);  // hints play no part
    glfwWindowHint(GLFW_DECORATED, GLFW_TRUE);
    glfwWindowHint(GLFW_FLOATING, GLFW_TRUE);
    GLFWwindow* window = glfwAttachNativeWindow(handleOf(native), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_RESIZABLE), c.resizable);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_DECORATED), c.decorated);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_FLOATING), c.floating);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, AttachFlags,
    testing::Values(StyleCase{"PlainChild", WS_CHILD | WS_VISIBLE, 0, false, false, false},
                    StyleCase{"BorderOnly", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, false, true, false},
                    StyleCase{"ThickFrame", WS_POPUP | WS_THICKFRAME | WS_VISIBLE, 0, true, true, false},
                    StyleCase{"Topmost", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Both windows are shown minimised or maximised before the attach, so the flags must be read from
// the window's state when it is wrapped.
TEST_F(NativeAttach, MinimisedAndMaximisedWindowsSetTheirFlags) {
    HWND minimised = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, nullptr);
    HWND maximised = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, nullptr);
    ShowWindow(minimised, SW_MINIMIZE);
    ShowWindow(maximised, SW_MAXIMIZE);
    noContext();
    GLFWwindow* iconified = glfwAttachNativeWindow(handleOf(minimised), nullptr);
    GLFWwindow* zoomed = glfwAttachNativeWindow(handleOf(maximised), nullptr);
    ASSERT_NE(iconified, nullptr);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EQ(glfwGetWindowAttrib(iconified, GLFW_ICONIFIED), GLFW_TRUE);
    EXPECT_EQ(glfwGetWindowAttrib(iconified, GLFW_MAXIMIZED), GLFW_FALSE);
    EXPECT_EQ(glfwGetWindowAttrib(zoomed, GLFW_MAXIMIZED), GLFW_TRUE);
    EXPECT_EQ(glfwGetWindowAttrib(zoomed, GLFW_ICONIFIED), GLFW_FALSE);
}

// While attached, the window's "GLFW" property holds the library window and its procedure is no
// longer hostProc.
TEST_F(NativeAttach, RoutesMessagesThroughTheLibraryUntilDestroyed) {
    HWND native = child();
    noContext();
    GLFWwindow* window = glfwAttachNativeWindow(handleOf(native), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(glfwGetWin32Window(window), native);
    EXPECT_EQ(GetPropW(native, L"GLFW"), static_cast<void*>(window));
    EXPECT_NE(procOf(native), hostProc);

    hostMessages = 0;
    // A close request only sets the should-close flag: the native window stays alive, and the host
    // procedure sees none of it.
    SendMessageW(native, WM_CLOSE, 0, 0);
    EXPECT_EQ(glfwWindowShouldClose(window), GLFW_TRUE) << "the close message did not reach the library";
    EXPECT_TRUE(IsWindow(native)) << "a close request destroyed the native window";
    EXPECT_EQ(hostMessages, 0) << "the host's own procedure still gets messages";

    glfwDestroyWindow(window);
    expectHandedBack(native);
    // After the hand-back, even a WM_NULL reaches the host procedure again.
    SendMessageW(native, WM_NULL, 0, 0);
    EXPECT_GT(hostMessages, 0);
}

// At termination, the created window is destroyed but the attached one is only handed back.
TEST_F(NativeAttach, TerminateHandsAttachedWindowsBackAndDestroysCreatedOnes) {
    HWND native = child();
    noContext();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* created = glfwCreateWindow(64, 64, "created", nullptr, nullptr);
    ASSERT_NE(created, nullptr);
    HWND createdNative = glfwGetWin32Window(created);
    ASSERT_NE(glfwAttachNativeWindow(handleOf(native), nullptr), nullptr);

    glfwTerminate();
    expectHandedBack(native);
    EXPECT_FALSE(IsWindow(createdNative)) << "a window the library made outlived it";
}

// The context's device context is the window's, taken from the system's cache: it goes
// back with the window (a second release finds nothing to release).
TEST_F(NativeAttach, ReleasesTheDeviceContextWithTheWindow) {
    // This window keeps the default hints, so it gets a GL context and a device context.
    HWND native = child();
    GLFWwindow* window = glfwAttachNativeWindow(handleOf(native), nullptr);
    ASSERT_NE(window, nullptr) << "error " << lastError;
    glfwMakeContextCurrent(window);
    HDC taken = wglGetCurrentDC();
    glfwMakeContextCurrent(nullptr);
    ASSERT_NE(taken, nullptr);
    glfwDestroyWindow(window);
    // ReleaseDC returns 0 when there is nothing left to release, so 0 means the library already
    // gave the device context back.
    EXPECT_EQ(ReleaseDC(native, taken), 0) << "the library kept the window's device context";
}

TEST_F(NativeAttach, ContextFailureHandsTheWindowBack) {
    HWND native = child();
    // No driver offers a 99.x context, so context creation fails after the window has been
    // subclassed, which tests the hand-back on that path.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 99);
    EXPECT_EQ(glfwAttachNativeWindow(handleOf(native), nullptr), nullptr);
    EXPECT_NE(lastError, GLFW_NO_ERROR);
    expectHandedBack(native);
}

// The name selects the setup branch in ReportsAndReturnsNull; error is the code expected from it.
struct BadAttach {
    const char* name;
    int error;
};

class AttachRefused : public NativeAttach, public testing::WithParamInterface<BadAttach> {};

TEST_P(AttachRefused, ReportsAndReturnsNull) {
    const std::string name = GetParam().name;
    // In the "Null" case the handle stays 0.
    std::uintptr_t handle = 0;
    GLFWwindow* share = nullptr;
    if (name == "Destroyed") {
        HWND gone = CreateWindowExW(0, hostClass(), L"gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        DestroyWindow(gone);
        handle = handleOf(gone);
    } else if (name == "ShareWithoutContext") {
        noContext();
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        // A window made with no context, offered as the share for the attachment.
        share = glfwCreateWindow(16, 16, "no context", nullptr, nullptr);
        ASSERT_NE(share, nullptr);
        // Restores the default hints, so the attached window asks for a context and the refusal
        // comes from the share alone.
        glfwDefaultWindowHints();
        handle = handleOf(child());
    }
    EXPECT_EQ(glfwAttachNativeWindow(handle, share), nullptr);
    EXPECT_EQ(lastError, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Inputs, AttachRefused,
                         testing::Values(BadAttach{"Null", GLFW_INVALID_VALUE},
                                         BadAttach{"Destroyed", GLFW_INVALID_VALUE},
                                         BadAttach{"ShareWithoutContext", GLFW_NO_WINDOW_CONTEXT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NativeAttachUninitialised, ReportsNotInitialized) {
    glfwSetErrorCallback(recordError);
    lastError = GLFW_NO_ERROR;
    // Only the error callback is set, with no glfwInit, so the call has to fail before it looks at
    // handle 1.
    EXPECT_EQ(glfwAttachNativeWindow(1, nullptr), nullptr);
    EXPECT_EQ(lastError, GLFW_NOT_INITIALIZED);
}

// The picture, in-process: the saver's context hints, its scene, two frames read back.
TEST_F(NativeAttach, DrawsTheGalaxyIntoTheWrappedWindow) {
    HWND native = child();
    // The saver's own context hints, 2.0.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    GLFWwindow* window = glfwAttachNativeWindow(handleOf(native), nullptr);
    ASSERT_NE(window, nullptr) << "error " << lastError;
    glfwMakeContextCurrent(window);
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    ASSERT_EQ(width, 200);
    ASSERT_EQ(height, 150);

    // A red clear read back at the centre, (100, 75), shows that the context draws into the
    // wrapped window.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char cleared[4] = {};
    glReadPixels(100, 75, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, cleared);
    EXPECT_EQ(cleared[0], 255) << "the context does not draw into the wrapped window";
    EXPECT_EQ(cleared[1], 0);

    // Two frames against the CPU evaluation of their moments at the window's size: the
    // galaxy, and moving.
    static const NoiseTexture noise = programNoise();
    const float times[2] = {10.0f, 12.5f};
    std::vector<unsigned char> rgb[2];
    for (int frame = 0; frame < 2; ++frame) rgb[frame] = drawSceneFrame(window, width, height, times[frame]);
    const auto picture = [&](int frame) {
        return [&rgb, frame, width, height](int x, int y) {
            // GL returns rows bottom first: with a height of 150, picture row y = 0 is buffer row
            // 149, at byte (149 * 200 + x) * 3.
            const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;  // GL rows go up
            return PixelRgb{rgb[frame][at], rgb[frame][at + 1], rgb[frame][at + 2]};
        };
    };
    EXPECT_EQ(galaxyFrameProblem(width, height, times[0], picture(0), noise), "");
    EXPECT_EQ(galaxyFrameProblem(width, height, times[1], picture(1), noise), "");
    // More than a tenth of the pixels must differ: 200 * 150 / 10 = 3000.
    EXPECT_GT(changedPixels(width, height, picture(0), picture(1)), width * height / 10) << "the later frame hardly differs";
    glfwDestroyWindow(window);
    expectHandedBack(native);
}

}  // namespace
