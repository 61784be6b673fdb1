/*
 * Reads the committed noise bitmap whole and checks its header fields at their little-endian
 * offsets. It then turns each 3-byte blue-green-red pixel, in file order, into red, green and blue
 * floats with alpha 1.
 */
#include "tests/support/committed_noise.h"

#include "tests/support/test_paths.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

std::vector<float> committedNoiseRgba() {
    constexpr int kSide = 256;
    std::ifstream in(sourceDir() + "/resources/noise.bmp", std::ios::binary);
    const std::string bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        // The value is little-endian: the byte at at + 3 goes in first and ends highest, so the
        // bytes 36 00 00 00 read as 54.
        for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bmp[at + k]);
        return value;
    };
    const auto u16 = [&](std::size_t at) { return u32(at) & 0xffffu; };
    // The file header, a 40-byte info header, then 24-bit rows (a multiple of 4 bytes at
    // this width), bottom row first, blue-green-red.
    const std::size_t pixels = bmp.size() >= 54 ? u32(10) : 0;
    if (bmp.size() < 54 || bmp.compare(0, 2, "BM") != 0 || u32(18) != kSide || u32(22) != kSide || u16(28) != 24 ||
        u32(30) != 0 || pixels > bmp.size() || bmp.size() - pixels < std::size_t{kSide} * kSide * 3) {
        throw std::runtime_error("resources/noise.bmp is not a 256 x 256 bitmap of 24 bits a pixel");
    }
    std::vector<float> rgba;
    rgba.reserve(std::size_t{kSide} * kSide * 4);
    for (std::size_t p = 0; p < std::size_t{kSide} * kSide; ++p) {
        const char* bgr = &bmp[pixels + p * 3];
        for (const int k : {2, 1, 0}) rgba.push_back(static_cast<float>(static_cast<unsigned char>(bgr[k])) / 255.0f);
        rgba.push_back(1.0f);
    }
    return rgba;
}
