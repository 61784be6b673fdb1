#pragma once

// When the next frame may start: at most one frame per refresh of the display. Where the
// driver honours the swap interval, the buffer swap already waits for the display and
// the pacer adds nothing; where the swap returns at once (virtual machines, remote
// sessions, software GL) the loop waits out the rest of the period itself.
class FramePacer {
public:
    // `refreshRate` in Hz, as the system reports it; see pacedRate.
    explicit FramePacer(int refreshRate);

    // The rate the pacer keeps for a reported one: a rate below 24 Hz or above 500 Hz
    // is no display's (Windows reports 0 or 1 Hz, "hardware default", on some drivers)
    // and counts as unknown, which is paced at 60 Hz.
    static int pacedRate(int refreshRate);

    // Another rate from the next frame on (the monitor that paces changed).
    void setRefreshRate(int refreshRate);

    // `now` is when the swap returned, in seconds. Returns when the next frame may start;
    // a time not after `now` means at once. The first swap has nothing to be paced
    // against: the second frame follows it at once.
    double nextFrameAfterSwap(double now);

    double period() const { return period_; }

private:
    double period_ = 0.0;
    // A swap that returns this close to the end of the period waited for the display (or
    // the frame took that long): the loop follows it rather than its own clock, so it
    // keeps in step with the display.
    double slack_ = 0.0;
    double frameStart_;
};
