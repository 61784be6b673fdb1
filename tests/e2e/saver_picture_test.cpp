// The galaxy as the full-screen saver shows it, and what the run writes to stdout.
#include "tests/support/galaxy_fit.h"
#include "tests/support/galaxy_rings.h"
#include "tests/support/saver_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// 2.5 times as wide as high: the corners lie 1.35 heights from the centre, beyond the
// disc, where only the sky colour is left.
constexpr int kWidth = 2000;
constexpr int kHeight = 800;

int channelDistance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::string withoutCarriageReturnLineFeeds(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

PixelRgb pixelOf(const ScreenImage& shot, int x, int y) {
    const Rgb p = shot.at(x, y);
    return PixelRgb{p.r, p.g, p.b};
}

bool showsTheGalaxy(const ScreenImage& shot) {
    return galaxyProblem(shot.width, shot.height, [&shot](int x, int y) { return pixelOf(shot, x, y); }).empty();
}

// Screenshots until one is `done`, or the deadline: a loaded machine may take seconds to
// the first frame, and until then the window is black.
ScreenImage captureUntil(SaverStage& stage, const std::function<bool(const ScreenImage&)>& done,
                         std::chrono::seconds timeout = 30s) {
    ScreenImage shot = stage.screen().capture();
    for (const auto deadline = std::chrono::steady_clock::now() + timeout;
         !done(shot) && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(250ms);
        shot = stage.screen().capture();
    }
    return shot;
}

// The annulus 0.3 heights out, where the gas has structure.
std::vector<Rgb> annulus(const ScreenImage& shot) {
    constexpr int kSamples = 720;
    std::vector<Rgb> ring;
    for (int i = 0; i < kSamples; ++i) {
        const double angle = 2 * M_PI * i / kSamples;
        ring.push_back(shot.at(kWidth / 2 + static_cast<int>(0.3 * kHeight * std::cos(angle)),
                               kHeight / 2 + static_cast<int>(0.3 * kHeight * std::sin(angle))));
    }
    return ring;
}

// The mean change of the annulus between two shots, in levels.
double annulusChange(const ScreenImage& first, const ScreenImage& second) {
    const std::vector<Rgb> a = annulus(first), b = annulus(second);
    double change = 0;
    for (std::size_t i = 0; i < a.size(); ++i) change += channelDistance(a[i], b[i]);
    return change / a.size();
}

class SaverPicture : public testing::TestWithParam<SaverBuild> {};

TEST_P(SaverPicture, ShowsSkyBulgeAndMovingGas) {
    SaverStage stage(GetParam(), kWidth, kHeight);
    auto saver = stage.startSaver({"/s"});
    ASSERT_TRUE(stage.screen().waitForWindow("Orlinde Screensaver", 30s)) << saver->standardError();
    const ScreenImage first = captureUntil(stage, showsTheGalaxy);

    const Rgb sky{13, 38, 64};  // (0.05, 0.15, 0.25)
    for (const auto& [x, y] : {std::pair{2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}}) {
        EXPECT_LE(channelDistance(first.at(x, y), sky), 2) << "corner " << x << ", " << y;
    }
    const Rgb bulge{255, 245, 245};  // 1.2 x (1, 0.8, 0.8), clamped
    EXPECT_LE(channelDistance(first.at(kWidth / 2, kHeight / 2), bulge), 3);

    // Around the centre: gas with structure, drifting from frame to frame.
    double brightness = 0, brightnessSquares = 0;
    const std::vector<Rgb> ring = annulus(first);
    for (const Rgb& p : ring) {
        const double level = (p.r + p.g + p.b) / 3.0;
        brightness += level;
        brightnessSquares += level * level;
    }
    const double mean = brightness / ring.size();
    const double spread = std::sqrt(brightnessSquares / ring.size() - mean * mean);
    EXPECT_GT(spread, 8.0) << "the annulus is flat";
    const ScreenImage later = captureUntil(stage, [&](const ScreenImage& shot) { return annulusChange(first, shot) > 4.0; });
    EXPECT_GT(annulusChange(first, later), 4.0) << "the annulus did not change";

    stage.screen().pressAndReleaseKey("space");
    const auto status = saver->waitFor(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    // The only output: the loader's progress lines for the rectangle.
    const std::string progress = "\r- Plane001\t| vertices > 4\t| texcoords > 4\t| normals > 1\t| triangles > 0";
    EXPECT_EQ(withoutCarriageReturnLineFeeds(saver->standardOutput()),
              "\n" + progress + "\n" + progress + progress + "\t| material: wire_198225087\n");
}

// The levels nearly every pixel keeps to: one on llvmpipe as it comes, more where the
// test's environment says the implementation is less exact (ORLINDE_PICTURE_LEVELS).
int pictureLevels() {
    const char* levels = std::getenv("ORLINDE_PICTURE_LEVELS");
    return levels != nullptr ? std::atoi(levels) : 1;
}

// A screenshot of the full-screen saver held against the CPU evaluation at the moment that
// fits it best; nearly every pixel of the disc within the implementation's levels.
void expectTheGalaxyOfSomeMoment(const ScreenImage& shot) {
    const int levels = pictureLevels();
    const GalaxyFit fit =
        fitGalaxyPicture(shot.width, shot.height, [&shot](int x, int y) { return pixelOf(shot, x, y); }, committedNoise());
    std::printf("figures at %.5f s: %.3f %% of %ld disc pixels within 4 levels, worst %d\n", fit.time,
                100.0 * fit.shareWithin(4), fit.pixels(), fit.worst());
    EXPECT_GE(fit.shareWithin(levels), 0.999) << "within " << levels << " levels at " << fit.time << " s, the best fit";
}

// Runs the saver full screen with `environment` for `drawing`, takes a screenshot once it
// shows the galaxy, hands the running saver to `whileRunning` and ends it.
ScreenImage fullScreenShot(SaverBuild build, std::chrono::seconds drawing, const std::vector<std::string>& environment = {},
                           const std::function<void(SaverStage&, ChildProcess&)>& whileRunning = {}) {
    SaverStage stage(build, kWidth, kHeight);
    auto saver = stage.startSaver({"/s"}, environment);
    EXPECT_TRUE(stage.screen().waitForWindow("Orlinde Screensaver", 30s)) << saver->standardError();
    std::this_thread::sleep_for(drawing);
    const ScreenImage shot = captureUntil(stage, showsTheGalaxy);
    if (whileRunning) whileRunning(stage, *saver);
    stage.screen().pressAndReleaseKey("space");
    const auto status = saver->waitFor(20s);
    EXPECT_TRUE(status && *status == 0) << saver->standardError();
    return shot;
}

// The entries of a process's environment, "NAME=value".
std::set<std::string> environmentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    std::set<std::string> entries;
    for (std::string entry; std::getline(in, entry, '\0');) entries.insert(entry);
    return entries;
}

// The OpenGL implementation the saver ran on is the one the cell names (cmake/testing.cmake):
// the cell's variables reached the saver, and on this stage they give a program what
// the cell names (tests/gl/gl_cell_probe, started as the saver is).
void expectTheCellsImplementation(SaverStage& stage, ChildProcess& saver) {
    const std::set<std::string> saversEnvironment = environmentOf(saver.pid());
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        for (const char* prefix : {"MESA_", "GALLIUM_", "LIBGL_"}) {
            if (variable.rfind(prefix, 0) == 0) {
                EXPECT_EQ(saversEnvironment.count(variable), 1u) << variable << " did not reach the saver";
            }
        }
    }
    auto probe = stage.startTreeProgram("tests/gl/gl_cell_probe", {});
    const auto status = probe->waitFor(60s);
    EXPECT_EQ(status, std::optional<int>(0)) << probe->standardOutput() << probe->standardError();
    std::printf("probe: %s", probe->standardOutput().c_str());
}

// Also run on each OpenGL implementation of the matrix (tests/e2e/CMakeLists.txt).
TEST_P(SaverPicture, MatchesTheCpuEvaluation) {
    expectTheGalaxyOfSomeMoment(fullScreenShot(GetParam(), 2s, {}, expectTheCellsImplementation));
}

// Nine days of clock in eight seconds: libfaketime speeds up every clock the program
// reads, the monotonic one the windowing library's timer uses included. A float of the
// raw clock there would leave a third of the disc off by more than four levels.
class SaverPictureAfterDays : public testing::TestWithParam<SaverBuild> {};

TEST_P(SaverPictureAfterDays, MatchesTheCpuEvaluation) {
    ASSERT_TRUE(std::ifstream(ORLINDE_LIBFAKETIME).good()) << ORLINDE_LIBFAKETIME << " is missing";
    expectTheGalaxyOfSomeMoment(fullScreenShot(GetParam(), 8s,
                                               {"LD_PRELOAD=" ORLINDE_LIBFAKETIME, "FAKETIME=+0 x100000",
                                                "FAKETIME_DONT_FAKE_MONOTONIC=0"}));
}

INSTANTIATE_TEST_SUITE_P(Builds, SaverPictureAfterDays, testing::ValuesIn(buildsUnderTest({SaverBuild::Linux})),
                         [](const auto& info) { return std::string(buildName(info.param)); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SaverPictureAfterDays);

INSTANTIATE_TEST_SUITE_P(Builds, SaverPicture, testing::ValuesIn(buildsUnderTest()),
                         [](const auto& info) { return std::string(buildName(info.param)); });

}  // namespace
