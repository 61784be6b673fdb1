/*
 * Checks chooseDrawingSize, which picks the drawing size from the launch mode, the OS version
 * number, the host's size and the monitor's mode. It also checks WindowSize, which keeps an aspect
 * ratio through every write, and onWindowSize, which writes the process-wide windowSize.
 */
#include "app/drawing_size.h"
#include "app/saver_callbacks.h"
#include "scene/window_size.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr PixelSize kMonitor{1920, 1080};
constexpr PixelSize kHost{200, 150};

struct SizeCase {
    LaunchMode mode;
    int osVersion;
    PixelSize expected;
};

class DrawingSize : public testing::TestWithParam<SizeCase> {};

TEST_P(DrawingSize, FollowsModeAndVersion) {
    const SizeCase& c = GetParam();
    const PixelSize size = chooseDrawingSize(c.mode, c.osVersion, kHost, kMonitor);
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
}

// Preview always takes the host's size whatever the version; otherwise version 60 or above takes
// the monitor's mode and anything below gets 800 by 600.
INSTANTIATE_TEST_SUITE_P(
    Modes, DrawingSize,
    testing::Values(SizeCase{LaunchMode::Preview, 61, kHost},  // the host's client area
                    SizeCase{LaunchMode::Preview, 51, kHost},
                    SizeCase{LaunchMode::Saver, 60, kMonitor},  // 6.0 and later: the monitor's mode
                    SizeCase{LaunchMode::None, 100, kMonitor},
                    SizeCase{LaunchMode::Saver, 59, {800, 600}},  // before 6.0: fixed
                    SizeCase{LaunchMode::None, 51, {800, 600}}));

// A missing monitor mode forces 800 by 600 even where version 61 would take the monitor.
TEST(DrawingSize, WithoutMonitorModeFallsBackToFixedSize) {
    const PixelSize size = chooseDrawingSize(LaunchMode::Saver, 61, kHost, std::nullopt);
    EXPECT_EQ(size.width, 800);
    EXPECT_EQ(size.height, 600);
}

TEST(WindowSizeState, AspectFollowsEveryWrite) {
    WindowSize size;
    size.set(800, 600);
    EXPECT_FLOAT_EQ(size.aspect(), 1.3333334f);
    EXPECT_EQ(size.aspect(), 800.0f / 600.0f);
    size.set(1920, 1080);
    EXPECT_EQ(size.aspect(), 1920.0f / 1080.0f);
}

// Setting a zero height keeps the 640/480 ratio rather than dividing by zero, so callers never get
// an infinite or NaN aspect.
TEST(WindowSizeState, ZeroHeightKeepsTheLastFiniteAspect) {
    WindowSize size;
    size.set(640, 480);
    size.set(0, 0);  // a minimised window
    EXPECT_EQ(size.width(), 0);
    EXPECT_EQ(size.height(), 0);
    EXPECT_TRUE(std::isfinite(size.aspect()));
    EXPECT_EQ(size.aspect(), 640.0f / 480.0f);
}

// The null window handle is accepted here; 1280/1024 is exactly 1.25 in float, so an exact compare
// holds. The process-wide size is left at these values afterwards.
TEST(WindowSizeHandler, NotificationUpdatesTheProcessSize) {
    onWindowSize(nullptr, 1280, 1024);
    EXPECT_EQ(windowSize.width(), 1280);
    EXPECT_EQ(windowSize.height(), 1024);
    EXPECT_EQ(windowSize.aspect(), 1.25f);
}

}  // namespace
