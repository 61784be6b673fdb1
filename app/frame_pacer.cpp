#include "app/frame_pacer.h"

#include <limits>

namespace {

constexpr int kAssumedRefreshRate = 60;
constexpr int kSlowestRate = 24;
constexpr int kFastestRate = 500;

}  // namespace

FramePacer::FramePacer(int refreshRate) : frameStart_(-std::numeric_limits<double>::infinity()) {
    setRefreshRate(refreshRate);
}

int FramePacer::pacedRate(int refreshRate) {
    return refreshRate >= kSlowestRate && refreshRate <= kFastestRate ? refreshRate : kAssumedRefreshRate;
}

void FramePacer::setRefreshRate(int refreshRate) {
    period_ = 1.0 / pacedRate(refreshRate);
    slack_ = period_ / 16;
}

double FramePacer::nextFrameAfterSwap(double now) {
    const double due = frameStart_ + period_;
    // The next frame is due a whole period after this one was, not after the wait ends:
    // a wait that overshoots does not slow the rate down.
    frameStart_ = due - now > slack_ ? due : now;
    return frameStart_;
}
