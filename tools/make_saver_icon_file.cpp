// Writes the icon (resources/orlinde.ico): the monitor artwork at 32 x 32 and 16 x 16,
// each with 32-bit colour and alpha, 256 colours and 16 colours, for the file; and at
// 64 x 64 with 32-bit colour and alpha, for the saver's windows. The palettised
// images map every pixel to the nearest colour of a fixed palette and mark transparent
// pixels in the AND mask.
#include "tools/byte_writer.h"
#include "tools/icon_art.h"

#include <array>
#include <cstdint>
#include <iostream>
#include <limits>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

using Palette = std::vector<Rgb>;

// Sixteen colours with index 0 black. This is the whole palette for 4-bit images, and transparent
// pixels take index 0.
Palette vgaPalette() {
    return {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
            {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
}

// The 16 VGA colours, a 6 x 6 x 6 colour cube and a ramp of 24 greys.
Palette palette256() {
    // The entries total 16 + 216 + 24 = 256, so every index fits in one byte.
    Palette palette = vgaPalette();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                                   static_cast<std::uint8_t>(b * 51)});
    for (int k = 0; k < 24; ++k) {
        // The greys run 8, 18, ... 238 for k = 0..23.
        const auto grey = static_cast<std::uint8_t>(8 + 10 * k);
        palette.push_back({grey, grey, grey});
    }
    return palette;
}

// Finds the palette entry with the least squared RGB distance, ignoring alpha. On a tie the lower
// index wins, because only a strictly smaller distance replaces the best.
std::uint8_t nearest(const Palette& palette, const std::uint8_t* rgba) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int k = 0; k < static_cast<int>(palette.size()); ++k) {
        const int dr = palette[k].r - rgba[0], dg = palette[k].g - rgba[1], db = palette[k].b - rgba[2];
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Gives the row length in bytes, rounded up to a multiple of four: side 16 at 4 bits gives
// (64+31)/32*4 = 8, and the 16-pixel 1-bit mask gives (16+31)/32*4 = 4.
int strideBytes(int side, int bits) { return (side * bits + 31) / 32 * 4; }

// One icon image: info header (height doubled for the AND mask), palette, colour rows and
// mask rows, both bottom-up.
std::vector<std::uint8_t> iconImage(int side, int bits) {
    const auto art = drawMonitorIcon(side);
    // 32-bit images get an empty palette, so no colour table is written for them.
    const Palette palette = bits == 4 ? vgaPalette() : bits == 8 ? palette256() : Palette{};
    const int colourStride = strideBytes(side, bits);
    const int maskStride = strideBytes(side, 1);

    ByteWriter out;
    out.u32(40);
    out.i32(side);
    out.i32(side * 2);
    out.u16(1);
    out.u16(static_cast<std::uint16_t>(bits));
    out.u32(0);
    // The image size field covers only the colour and mask rows, not the header or the palette.
    out.u32(static_cast<std::uint32_t>((colourStride + maskStride) * side));
    for (int k = 0; k < 4; ++k) out.u32(0);
    for (const Rgb& c : palette) {
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        out.u8(0);
    }
    for (int y = side - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(colourStride), 0);
        for (int x = 0; x < side; ++x) {
            // Art rows are top-down, so the bottom-up output reads the last art row first.
            const std::uint8_t* p = &art[(static_cast<std::size_t>(y) * side + x) * 4];
            if (bits == 32) {
                row[x * 4 + 0] = p[2];
                row[x * 4 + 1] = p[1];
                row[x * 4 + 2] = p[0];
                row[x * 4 + 3] = p[3];
                continue;
            }
            const std::uint8_t index = p[3] == 0 ? 0 : nearest(palette, p);
            if (bits == 8) {
                row[x] = index;
            } else {
                // Packs two pixels per byte, with even x in the high nibble. The row starts
                // zeroed, so the OR fills each nibble exactly once.
                row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
            }
        }
        out.append(row);
    }
    for (int y = side - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskStride), 0);
        for (int x = 0; x < side; ++x) {
            // A set mask bit marks a transparent pixel, with the leftmost pixel in the top bit: x
            // = 9 sets 0x40 in byte 1.
            if (art[(static_cast<std::size_t>(y) * side + x) * 4 + 3] == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.append(row);
    }
    return out.bytes();
}

struct ImageFormat {
    int side;
    int bits;
};

// This order fixes both the order of the directory entries and the order of the image data.
constexpr std::array<ImageFormat, 7> kImages{{{32, 4}, {16, 4}, {32, 8}, {16, 8}, {32, 32}, {16, 32}, {64, 32}}};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_saver_icon_file <output.ico>\n";
        return 2;
    }
    std::vector<std::vector<std::uint8_t>> images;
    for (const ImageFormat& format : kImages) images.push_back(iconImage(format.side, format.bits));

    ByteWriter out;
    out.u16(0);
    out.u16(1);  // icon
    out.u16(static_cast<std::uint16_t>(images.size()));
    // The first image starts after the 6-byte header and one 16-byte entry per image: 6 + 16*7 =
    // 118.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t k = 0; k < images.size(); ++k) {
        // Each side, at most 64, fits in one byte.
        out.u8(static_cast<std::uint8_t>(kImages[k].side));
        out.u8(static_cast<std::uint8_t>(kImages[k].side));
        // The colour count is 16 for 4-bit images and 0 for 8-bit and 32-bit ones.
        out.u8(kImages[k].bits == 4 ? 16 : 0);
        out.u8(0);
        out.u16(1);
        out.u16(static_cast<std::uint16_t>(kImages[k].bits));
        out.u32(static_cast<std::uint32_t>(images[k].size()));
        out.u32(offset);
        offset += static_cast<std::uint32_t>(images[k].size());
    }
    for (const auto& image : images) out.append(image);
    return writeFile(argv[1], out.bytes()) ? 0 : 1;
}
