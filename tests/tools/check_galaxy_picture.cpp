// check_galaxy_picture <picture.png> [levels]: whether a screenshot of the full-screen saver
// shows the galaxy, held against the CPU evaluation at the moment that fits it best. Prints
// the figures; exits 0 when nearly every pixel of the disc is within the levels (default 1,
// llvmpipe as it comes), 1 when not, 2 when the picture cannot be read.
#include "stage/png_file.h"
#include "tests/support/galaxy_fit.h"
#include "tests/support/galaxy_rings.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: check_galaxy_picture <picture.png> [levels]\n");
        return 2;
    }
    const int levels = argc == 3 ? std::atoi(argv[2]) : 1;
    try {
        const ScreenImage shot = readPng(argv[1]);
        const auto pixel = [&shot](int x, int y) {
            const Rgb p = shot.at(x, y);
            return PixelRgb{p.r, p.g, p.b};
        };
        if (const std::string look = galaxyProblem(shot.width, shot.height, pixel); !look.empty()) {
            std::printf("%s: not the galaxy: %s\n", argv[1], look.c_str());
            return 1;
        }
        const GalaxyFit fit = fitGalaxyPicture(shot.width, shot.height, pixel, committedNoise());
        const double share = fit.shareWithin(levels);
        std::printf("%s: %d x %d, the galaxy at %.5f s: %.3f %% of %ld disc pixels within %d level(s), worst %d\n",
                    argv[1], shot.width, shot.height, fit.time, 100.0 * share, fit.pixels(), levels, fit.worst());
        return share >= 0.999 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
