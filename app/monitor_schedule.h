#pragma once

#include <cstddef>
#include <vector>

// Which of the windows on the other monitors to draw in a turn of the main loop. The
// primary monitor's window is drawn every turn, at the display's pace; the others are
// drawn in the time left before the next frame is due, and each at least every
// kMostSkippedTurns + 1 turns. Where drawing every monitor fits in a refresh period (a
// real GPU) all are drawn every turn; where it does not (software GL, large monitors)
// the primary keeps its pace and the others are drawn less often, never left standing.
class MonitorSchedule {
public:
    static constexpr int kMostSkippedTurns = 3;

    // For `windows` windows, none drawn yet. Not per frame: it allocates.
    void reset(std::size_t windows);

    // The window to consider at step `step` (0, 1, ...) of this turn: the first one
    // changes from turn to turn, so no window has the first claim on the spare time.
    std::size_t windowAt(std::size_t step) const;
    // Whether that window is drawn with `timeLeft` seconds until the next frame is due.
    bool due(std::size_t window, double timeLeft) const;
    // It was drawn, which took `seconds` (drawing and presenting).
    void drawn(std::size_t window, double seconds);
    // It waits for a later turn.
    void skipped(std::size_t window);
    // The turn is over.
    void nextTurn();

private:
    struct Entry {
        double cost = 0.0;  // seconds, a running average; 0 until measured
        int skippedTurns = 0;
    };
    std::vector<Entry> entries_;
    std::size_t first_ = 0;
};
