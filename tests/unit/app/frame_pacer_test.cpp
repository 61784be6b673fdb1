#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The saver's loop against a simulated display: each frame costs the same, the swap
// either waits for the next retrace (the swap interval honoured) or returns at once,
// and every wait the loop asks for wakes up a little late.
struct Display {
    int reportedRate;    // what the video mode says (0: not known)
    double actualRate;   // how often the retrace really comes
    bool swapWaits;
};

struct Loop {
    double frameCost = 0.003;
    double lateWakeUp = 0.0002;
    int hiccupFrame = -1;  // the process is held up this long after this frame's swap
    double hiccup = 0.0;
};

struct Outcome {
    int frames = 0;
    int waits = 0;
    int missedRetraces = 0;  // retraces that came and went with no new frame ready
    // Between frame starts, after the second frame: the first swap has nothing to be
    // paced against.
    double shortestGap = std::numeric_limits<double>::infinity();
};

Outcome simulate(const Display& display, const Loop& loop, double seconds) {
    FramePacer pacer(display.reportedRate);
    const double retrace = 1.0 / display.actualRate;
    Outcome out;
    double t = 0.0003;
    double previousStart = -1;
    double previousRetrace = 0;
    while (t < seconds) {
        if (out.frames >= 2) out.shortestGap = std::min(out.shortestGap, t - previousStart);
        previousStart = t;
        t += loop.frameCost;
        if (display.swapWaits) {
            const double next = std::ceil(t / retrace) * retrace;
            if (out.frames > 0) out.missedRetraces += static_cast<int>(std::lround((next - previousRetrace) / retrace)) - 1;
            previousRetrace = next;
            t = next;
        }
        if (out.frames == loop.hiccupFrame) t += loop.hiccup;
        ++out.frames;
        const double start = pacer.nextFrameAfterSwap(t);
        if (start > t) {
            ++out.waits;
            t = start + loop.lateWakeUp;
        }
    }
    return out;
}

// Windows reports 0 or 1 Hz ("hardware default") on some drivers: no display's rate.
TEST(FramePacer, RatesNoDisplayHasArePacedAtSixtyHertz) {
    for (const int odd : {-1, 0, 1, 23, 501, 100000}) EXPECT_DOUBLE_EQ(FramePacer(odd).period(), 1.0 / 60) << odd;
    for (const int real : {24, 30, 75, 144, 500}) EXPECT_DOUBLE_EQ(FramePacer(real).period(), 1.0 / real) << real;
}

TEST(FramePacer, FollowsANewRate) {
    FramePacer pacer(60);
    pacer.setRefreshRate(144);
    EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 144);
    pacer.setRefreshRate(1);
    EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 60);
}

TEST(FramePacer, FirstFrameStartsAtOnce) {
    FramePacer pacer(60);
    EXPECT_LE(pacer.nextFrameAfterSwap(5.0), 5.0);
}

struct UnpacedCase {
    int reportedRate;
    double frameCost;
    int fewestFrames;  // in 10 s
    int mostFrames;
};

class SwapReturnsAtOnce : public testing::TestWithParam<UnpacedCase> {};

// Late wake-ups do not add up: the rate is the display's, not a little below it. A frame
// that ends within a sixteenth of the period of its end is taken for one the swap paced.
TEST_P(SwapReturnsAtOnce, AtMostOneFramePerPeriod) {
    const UnpacedCase& c = GetParam();
    Loop loop;
    loop.frameCost = c.frameCost;
    const Outcome out = simulate({c.reportedRate, 60, false}, loop, 10.0);
    EXPECT_GE(out.frames, c.fewestFrames);
    EXPECT_LE(out.frames, c.mostFrames);
    EXPECT_GE(out.shortestGap, std::min(c.frameCost, FramePacer(c.reportedRate).period() * 15 / 16));
}

INSTANTIATE_TEST_SUITE_P(Rates, SwapReturnsAtOnce,
                         testing::Values(UnpacedCase{60, 0.003, 599, 601},     // a small preview
                                         UnpacedCase{0, 0.003, 599, 601},      // rate not known
                                         UnpacedCase{144, 0.003, 1439, 1441},
                                         UnpacedCase{60, 0.015, 599, 601},
                                         UnpacedCase{60, 0.0162, 599, 641},    // within the slack
                                         UnpacedCase{60, 0.025, 399, 401}));   // slower than the display

// Where the swap waits for the retrace, the pacer adds no wait: not for a swap that
// returns a little after the retrace, nor for a display a little faster or slower than
// its mode says.
TEST(FramePacer, SwapThatWaitsIsLeftToPaceTheLoop) {
    for (const double actual : {60.0, 59.94, 60.3}) {
        Loop loop;
        loop.frameCost = 0.012;
        const Outcome out = simulate({60, actual, true}, loop, 10.0);
        EXPECT_EQ(out.waits, 0) << actual;
        EXPECT_EQ(out.missedRetraces, 0) << actual;
        EXPECT_NEAR(out.frames, actual * 10, 1) << actual;
    }
}

// A process held up once must not leave the loop drawing out of step with the retrace:
// a pacer keeping to its own clock would from then on start every frame too late to
// make the next retrace, and halve the frame rate.
TEST(FramePacer, AfterAHoldUpTheLoopFollowsTheRetraceAgain) {
    Loop loop;
    loop.frameCost = 0.013;
    loop.hiccupFrame = 100;
    loop.hiccup = 0.005;
    const Outcome out = simulate({60, 60, true}, loop, 10.0);
    EXPECT_LE(out.missedRetraces, 1);
    EXPECT_GE(out.frames, 598);
}

}  // namespace
