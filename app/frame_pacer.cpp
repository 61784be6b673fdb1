#include "app/frame_pacer.h"

#include <limits>

namespace {

constexpr int kAssumedRefreshRate = 60;

}  // namespace

FramePacer::FramePacer(int refreshRate)
    : period_(1.0 / (refreshRate > 0 ? refreshRate : kAssumedRefreshRate)),
      slack_(period_ / 16),
      frameStart_(-std::numeric_limits<double>::infinity()) {}

double FramePacer::nextFrameAfterSwap(double now) {
    const double due = frameStart_ + period_;
    // The next frame is due a whole period after this one was, not after the wait ends:
    // a wait that overshoots does not slow the rate down.
    frameStart_ = due - now > slack_ ? due : now;
    return frameStart_;
}
