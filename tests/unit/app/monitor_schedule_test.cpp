// Which of the other monitors' windows a turn of the loop draws.
#include "app/monitor_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs `turns` turns in which drawing window i takes costs[i] seconds and the primary's
// frame leaves `spare` seconds before the next one is due; returns, per turn, which
// windows were drawn ("01" = both of two).
std::vector<std::string> simulate(const std::vector<double>& costs, double spare, int turns) {
    MonitorSchedule schedule;
    schedule.reset(costs.size());
    std::vector<std::string> drawn;
    for (int turn = 0; turn < turns; ++turn) {
        double left = spare;
        std::string these(costs.size(), '.');
        for (std::size_t step = 0; step < costs.size(); ++step) {
            const std::size_t i = schedule.windowAt(step);
            if (schedule.due(i, left)) {
                schedule.drawn(i, costs[i]);
                left -= costs[i];
                these[i] = '#';
            } else {
                schedule.skipped(i);
            }
        }
        schedule.nextTurn();
        drawn.push_back(these);
    }
    return drawn;
}

TEST(MonitorSchedule, DrawsEveryWindowEveryTurnWhenTheyFit) {
    for (const auto& turn : simulate({0.002, 0.003}, 0.010, 6)) EXPECT_EQ(turn, "##");
}

TEST(MonitorSchedule, DrawsTheOthersLessOftenWhenTheyDoNotFitButNeverLeavesOneStanding) {
    // Each takes longer than the spare time (a window not yet measured is tried once there
    // is any): each then waits the most turns it may and is drawn regardless.
    const auto turns = simulate({0.020, 0.030}, 0.005, 16);
    const std::vector<std::string> expected = {"#.", ".#", "..", "..", "#.", ".#", "..", "..",
                                               "#.", ".#", "..", "..", "#.", ".#", "..", ".."};
    EXPECT_EQ(turns, expected);
}

TEST(MonitorSchedule, SpareTimeGoesToADifferentWindowFirstEachTurn) {
    // Room for one of three equal windows per turn: once measured, they take turns.
    const auto turns = simulate({0.004, 0.004, 0.004}, 0.005, 8);
    const std::vector<std::string> expected = {"##.", ".##", "..#", "#..", ".#.", "..#", "#..", ".#."};
    EXPECT_EQ(turns, expected);
}

}  // namespace
