#include "scene/galaxy_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPeriod = 20.0 * 3.14159265358979323846;

TEST(GalaxyClock, WrapsAnyClockIntoOnePeriod) {
    const struct {
        double clock;
        double expected;
    } table[] = {
        {0.0, 0.0},
        {7.25, 7.25},
        {kPeriod - 0.5, kPeriod - 0.5},
        {kPeriod, 0.0},
        {kPeriod + 1.5, 1.5},
        {3.0 * kPeriod, 0.0},
        {60.0, 60.0},
        {86400.0, 86400.0 - 1375 * kPeriod},      // a day
        {1e6, 31.058362368851178},                  // 15915 periods and a half
        {30.0 * 86400.0 + 0.25, std::fmod(30.0 * 86400.0 + 0.25, kPeriod)},  // a month
        {1e15, std::fmod(1e15, kPeriod)},
        {-1.5, kPeriod - 1.5},                      // a clock set back
        {-kPeriod, 0.0},
        {-1e-300, 0.0},                             // rounds to a whole period
        {std::nextafter(kPeriod, 0.0), 0.0},        // so does the float just below one
    };
    for (const auto& c : table) {
        const float time = galaxyTime(c.clock);
        EXPECT_GE(time, 0.0f) << c.clock;
        EXPECT_LT(time, static_cast<float>(kPeriod)) << c.clock;
        EXPECT_NEAR(time, c.expected, 4e-6) << c.clock;
    }
}

// After any uptime a frame's step (1/60 s) still moves the shader's time by a frame's step:
// a float of the raw clock would have lost it after about a week.
TEST(GalaxyClock, FramesStayApartAfterLongUptimes) {
    for (const double uptime : {60.0, 7 * 86400.0, 30 * 86400.0, 3650 * 86400.0}) {
        int stepsKept = 0;
        for (int frame = 0; frame < 60; ++frame) {
            const double now = uptime + frame / 60.0;
            const double step = galaxyTime(now + 1 / 60.0) - galaxyTime(now);
            stepsKept += std::abs(step - 1 / 60.0) < 1e-4 || std::abs(step - (1 / 60.0 - kPeriod)) < 1e-4;
        }
        EXPECT_EQ(stepsKept, 60) << uptime;
    }
}

}  // namespace
