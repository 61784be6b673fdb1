// The readers on resources the program never carries: texts without a marker or too long
// for the buffer, empty texts, missing ids, and pixel areas beyond the bitmap.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 2048 copies of 16 characters make 32768 bytes. The capacity cases therefore need a buffer of at
// least 32768 + 4 bytes.
const std::string kFull = [] {
    std::string text;
    for (int k = 0; k < 2048; ++k) text += "0123456789abcdef";
    return text;
}();

// No resource has this id, so each reader's empty or black result for it can be checked.
constexpr ResourceId kMissing = 999;

struct MarkedCase {
    ResourceId id;
    const char* what;
    std::string text;
};

// Each case expects the text, then exactly four zero bytes, then the untouched fill. The reader
// must write n + 4 bytes and nothing past them.
TEST(MarkedText, StopsAtTheMarkerTheResourceEndOrTheBufferEnd) {
    const MarkedCase cases[] = {
        {900, "marker inside", "void main() {}\r\n//"},
        {901, "no marker: the whole text", "a text that never ends with a marker\r\n"},
        {902, "too long: cut at the capacity", kFull},
        {903, "exactly the capacity", kFull},
        {904, "empty resource", ""},
        {905, "marker first", ""},
        {kMissing, "missing resource", ""},
    };
    for (const MarkedCase& c : cases) {
        SCOPED_TRACE(c.what);
        MarkedTextBuffer buffer;
        // The '#' fill sets the bytes the reader leaves alone apart from the zeros it writes.
        buffer.fill('#');
        readMarkedTextResource(c.id, buffer);
        const std::size_t n = c.text.size();
        EXPECT_EQ(std::string(buffer.data(), n), c.text);
        EXPECT_EQ(std::string(buffer.data() + n, 4), std::string(4, '\0'));
        EXPECT_EQ(std::string(buffer.begin() + static_cast<std::ptrdiff_t>(n) + 4, buffer.end()),
                  std::string(buffer.size() - n - 4, '#'));
    }
}

TEST(WholeText, IsExactlyTheStoredBytes) {
    // Unlike the marked read of 900, which stops before the '~', this read returns the marker and
    // everything after it.
    EXPECT_EQ(readTextResource(900), "void main() {}\r\n//~\r\nnot part of the text");
    // The marked read of 902 ends at the capacity, before it reaches this tail and marker.
    EXPECT_EQ(readTextResource(902), kFull + "tail~\r\n");
    EXPECT_EQ(readTextResource(904), "");
    EXPECT_EQ(readTextResource(kMissing), "");
}

// Bitmap 910 is 3 x 2: top row (1,2,3) (4,5,6) (7,8,9), bottom row (10,11,12) (13,14,15)
// (250,251,252). Pixels outside the picture read as opaque black.
using Rgb = std::vector<int>;
// Each name gives the row, then the column. The last pixel's values near 255 test the top of the
// range.
const Rgb k00{1, 2, 3}, k01{4, 5, 6}, k02{7, 8, 9}, k10{10, 11, 12}, k11{13, 14, 15}, k12{250, 251, 252};
const Rgb kBlack{0, 0, 0};

struct AreaCase {
    ResourceId id;
    int width;
    int height;
    bool flipRows;
    std::vector<Rgb> pixels;  // output order
};

// Areas wider or taller than the 3 x 2 picture get black pixels past its right and bottom edges.
// flipRows reverses the order of whole output rows, and zero or negative sizes write nothing.
TEST(BitmapPixels, ReadsTheTopLeftAreaAndBlackBeyondThePicture) {
    const AreaCase cases[] = {
        {910, 3, 2, false, {k00, k01, k02, k10, k11, k12}},
        {910, 3, 2, true, {k10, k11, k12, k00, k01, k02}},
        {910, 2, 1, false, {k00, k01}},
        {910, 2, 1, true, {k00, k01}},
        {910, 1, 2, true, {k10, k00}},
        {910, 4, 3, false, {k00, k01, k02, kBlack, k10, k11, k12, kBlack, kBlack, kBlack, kBlack, kBlack}},
        {910, 4, 3, true, {kBlack, kBlack, kBlack, kBlack, k10, k11, k12, kBlack, k00, k01, k02, kBlack}},
        {kMissing, 2, 1, true, {kBlack, kBlack}},
        {910, 0, 2, true, {}},
        {910, 2, -1, false, {}},
    };
    constexpr float kUntouched = -7.0f;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << ", " << c.width << " x " << c.height
                                        << ", flipRows " << c.flipRows);
        // The four extra floats past the expected pixels catch any write beyond the requested
        // area.
        std::vector<float> rgba(c.pixels.size() * 4 + 4, kUntouched);
        readBitmapPixels(c.id, c.width, c.height, c.flipRows, rgba.data());
        for (std::size_t p = 0; p < c.pixels.size(); ++p) {
            for (int k = 0; k < 3; ++k) {
                // Each channel is its level divided by 255. Alpha is 1 for every pixel, the black
                // ones outside the picture included.
                EXPECT_EQ(rgba[p * 4 + k], static_cast<float>(c.pixels[p][k]) / 255.0f) << "pixel " << p;
            }
            EXPECT_EQ(rgba[p * 4 + 3], 1.0f) << "pixel " << p;
        }
        // Everything past the expected pixels, the guard floats included, must keep its starting
        // value.
        for (std::size_t k = c.pixels.size() * 4; k < rgba.size(); ++k) EXPECT_EQ(rgba[k], kUntouched);
    }
}

}  // namespace
