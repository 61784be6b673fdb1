/*
 * Judges a screensaver's coverage of each monitor from root-window screenshots, and drives the
 * display through xrandr, the saver's start and end, and a window manager. monitorProblem checks
 * one monitor's part of a capture: no desktop colour showing, a galaxy look, and ring brightness
 * matching the CPU evaluation for that monitor's size. waitUntilCovered captures repeatedly and
 * keeps an earlier shot that is old enough for ringChange to tell a live galaxy from a frozen one.
 * startCovered sets the desktop colour before it starts the saver, because uncovered pixels are
 * found by that colour.
 */
#include "tests/e2e/monitor_coverage.h"

#include "tests/support/galaxy_rings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <utility>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Ring radii as fractions of the monitor's height from its centre, compared one by one in
// monitorProblem.
const std::vector<double> kRadii = {0.15, 0.3, 0.45};

// How much of a monitor's galaxy changed between two screenshots, in mean 8-bit levels
// on the ring 0.3 heights out (the gas drifts by more than 4 levels a second).
double ringChange(const ScreenImage& first, const ScreenImage& second, const ScreenMonitor& m) {
    double change = 0;
    constexpr int kSamples = 360;
    for (int i = 0; i < kSamples; ++i) {
        const double angle = 2 * M_PI * i / kSamples;
        // Both offsets scale by height, so the ring is a circle in pixels on a non-square monitor:
        // on 1920x1080 at angle 0, x is the centre plus 324.
        const int x = m.x + m.width / 2 + static_cast<int>(0.3 * m.height * std::cos(angle));
        const int y = m.y + m.height / 2 + static_cast<int>(0.3 * m.height * std::sin(angle));
        const Rgb a = first.at(x, y), b = second.at(x, y);
        // Each sample counts its largest channel difference, so a change in one channel alone
        // still counts in full.
        change += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    return change / kSamples;
}

}  // namespace

std::string monitorProblem(const ScreenImage& screen, const ScreenMonitor& m) {
    const auto pixel = [&](int x, int y) {
        const Rgb c = screen.at(m.x + x, m.y + y);
        return PixelRgb{c.r, c.g, c.b};
    };
    std::ostringstream problem;
    // A 7-pixel grid over the monitor; the first desktop-coloured pixel is reported relative to
    // the monitor's corner.
    for (int y = 0; y < m.height; y += 7) {
        for (int x = 0; x < m.width; x += 7) {
            if (screen.at(m.x + x, m.y + y) == kDesktop) {
                problem << "the desktop shows at " << x << ", " << y;
                return problem.str();
            }
        }
    }
    if (const std::string look = galaxyProblem(m.width, m.height, pixel); !look.empty()) return look;
    // Judged against the CPU evaluation for this monitor's size: a picture of another
    // size, stretched, cut or off centre, has other rings.
    static const NoiseTexture noise = committedNoise();
    // The reference is evaluated at time 0. The first radius where either direction is off by more
    // than 16 levels is the one reported.
    const auto seen = ringBrightness(m.width, m.height, kRadii, pixel);
    const auto expected = referenceRingBrightness(m.width, m.height, kRadii, 0.0f, noise);
    for (std::size_t i = 0; i < kRadii.size(); ++i) {
        if (std::fabs(seen[i].horizontal - expected[i].horizontal) > 16 ||
            std::fabs(seen[i].vertical - expected[i].vertical) > 16) {
            problem << kRadii[i] << " heights out the galaxy is " << seen[i].horizontal << " / " << seen[i].vertical
                    << " bright (across / up and down), not about " << expected[i].horizontal << " / "
                    << expected[i].vertical;
            return problem.str();
        }
    }
    return {};
}

std::string waitUntilCovered(SaverStage& stage, std::chrono::seconds timeout) {
    // Live: changed since a screenshot at least this old (a monitor besides the lead one
    // may be drawn only every few turns on a slow machine).
    constexpr auto kLiveSpan = 2s;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    // Timestamped captures. After trimming, the front is the newest shot at least kLiveSpan old,
    // or the oldest kept while none is that old yet.
    std::deque<std::pair<Clock::time_point, ScreenImage>> shots;
    std::string problems;
    // The body runs at least once, even if the timeout has already passed. The result is the last
    // look's problems, each written as "name: problem; ".
    do {
        std::this_thread::sleep_for(500ms);
        const auto now = Clock::now();
        shots.emplace_back(now, stage.screen().capture());
        while (shots.size() > 2 && shots[1].first <= now - kLiveSpan) shots.pop_front();
        const ScreenImage& screen = shots.back().second;
        const ScreenImage& before = shots.front().second;
        // On the first look the front and back are the same fresh shot, so every monitor reports a
        // problem, and success comes at about 2.5 s at the earliest. A size change from xrandr
        // also rules out the old shot.
        const bool comparable = shots.front().first <= now - kLiveSpan && before.width == screen.width &&
                                before.height == screen.height;
        problems.clear();
        for (const ScreenMonitor& m : stage.screen().monitors()) {
            std::string p = monitorProblem(screen, m);
            if (p.empty() && !comparable) p = "not yet seen for long enough to tell whether it is live";
            // A mean change below 2 levels on the 0.3 ring counts as frozen. It is checked only
            // once the picture has passed and the shots are comparable.
            if (p.empty() && ringChange(before, screen, m) < 2.0) p = "the galaxy stands still";
            if (!p.empty()) problems += m.name + ": " + p + "; ";
        }
    } while (!problems.empty() && Clock::now() < deadline);
    return problems;
}

void xrandr(SaverStage& stage, const std::vector<std::string>& arguments) {
    // EXPECT_EQ only records a failure, so the test goes on after a failed or slow xrandr.
    std::vector<std::string> argv = {"/usr/bin/xrandr"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto run = stage.stage().start(argv);
    EXPECT_EQ(run->waitFor(30s), 0) << "xrandr " << testing::PrintToString(arguments) << ": " << run->standardError();
}

std::unique_ptr<ChildProcess> startCovered(SaverStage& stage, const std::vector<std::string>& environment) {
    // Any pixel the saver leaves uncovered then shows kDesktop to monitorProblem.
    stage.screen().setDesktopColour(kDesktop);
    auto saver = stage.startSaver({"/s"}, environment);
    EXPECT_TRUE(stage.screen().waitForWindow("Orlinde Screensaver", 60s)) << saver->standardError();
    EXPECT_EQ(waitUntilCovered(stage, 90s), "") << saver->standardError();
    return saver;
}

void endWithAKey(SaverStage& stage, ChildProcess& saver) {
    // The first monitor reported is taken as the primary.
    const ScreenMonitor primary = stage.screen().monitors().front();
    stage.screen().moveMouse(primary.x + primary.width / 2, primary.y + primary.height / 2);
    stage.screen().pressAndReleaseKey("space");
    const auto status = saver.waitFor(30s);
    ASSERT_TRUE(status) << "a key did not end the run";
    EXPECT_EQ(*status, 0);
}

std::unique_ptr<ChildProcess> startWindowManager(SaverStage& stage) {
    // Polled every 100 ms for up to 30 s. The process is returned even on failure, so the caller
    // can still end it.
    auto manager = stage.stage().start({"/usr/bin/marco", "--no-composite"});
    for (const auto deadline = std::chrono::steady_clock::now() + 30s;
         !stage.screen().windowManagerRuns() && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(stage.screen().windowManagerRuns()) << manager->standardError();
    return manager;
}
