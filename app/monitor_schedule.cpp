/*
 * Keeps a running cost and a skip count per window, and rotates which window comes first each
 * turn. A turn walks windowAt over the steps, asks due, reports drawn or skipped, then calls
 * nextTurn.
 */
#include "app/monitor_schedule.h"

void MonitorSchedule::reset(std::size_t windows) {
    entries_.assign(windows, Entry{});
    first_ = 0;
}

std::size_t MonitorSchedule::windowAt(std::size_t step) const { return (first_ + step) % entries_.size(); }

bool MonitorSchedule::due(std::size_t window, double timeLeft) const {
    const Entry& e = entries_[window];
    // After three skipped turns a window is drawn however little time is left.
    return e.skippedTurns >= kMostSkippedTurns || e.cost <= timeLeft;
}

void MonitorSchedule::drawn(std::size_t window, double seconds) {
    Entry& e = entries_[window];
    // A quarter of the newest: steady against one slow frame, quick to follow a change.
    e.cost = e.cost > 0.0 ? 0.75 * e.cost + 0.25 * seconds : seconds;
    e.skippedTurns = 0;
}

void MonitorSchedule::skipped(std::size_t window) { ++entries_[window].skippedTurns; }

void MonitorSchedule::nextTurn() {
    if (!entries_.empty()) first_ = (first_ + 1) % entries_.size();
}
