// The icon as the saver's windows take it, from the program's own resources (the .ico's
// directory on Linux, the resource compiler's group and images on Windows), and the icon
// directory's edge cases.
#include "resources/icon_directory.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<std::uint8_t, 4>;
constexpr int kSide = 64;

Rgba pixelAt(const std::vector<std::uint8_t>& rows, int row, int column) {
    const auto* p = &rows[static_cast<std::size_t>(row * kSide + column) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(IconPixels, WindowIconShowsTheMonitorUpright) {
    const std::vector<std::uint8_t> rows = readIconPixels(IDI_SAVER, kSide);
    ASSERT_EQ(rows.size(), std::size_t{kSide * kSide * 4});
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < kSide; ++column) {
            ASSERT_EQ(pixelAt(rows, row, column)[3], 0) << "row " << row << " column " << column;
        }
    }
    // Screen quadrants: red top left, green top right, blue bottom left, yellow bottom right.
    EXPECT_EQ(pixelAt(rows, 16, 16), (Rgba{255, 72, 72, 255}));
    EXPECT_EQ(pixelAt(rows, 16, 48), (Rgba{0, 217, 70, 255}));
    EXPECT_EQ(pixelAt(rows, 34, 16), (Rgba{72, 72, 255, 255}));
    EXPECT_EQ(pixelAt(rows, 34, 48), (Rgba{240, 240, 0, 255}));
    // The light-blue cabinet, and the stand below it in the middle.
    EXPECT_EQ(pixelAt(rows, 44, 5), (Rgba{72, 194, 255, 255}));
    EXPECT_EQ(pixelAt(rows, 50, 32)[3], 255);
    EXPECT_EQ(pixelAt(rows, 50, 5)[3], 0);
}

TEST(IconPixels, WhatTheIconLacksReadsAsEmpty) {
    EXPECT_TRUE(readIconPixels(IDI_SAVER, 48).empty()) << "a side it has no image of";
    EXPECT_TRUE(readIconPixels(IDI_SAVER, 0).empty()) << "no side";
    EXPECT_TRUE(readIconPixels(IDB_NOISE, kSide).empty()) << "a bitmap, not an icon";
}

struct Entry {
    int side;  // 256 is stored as 0
    int bits;
    std::uint32_t size;
    std::uint32_t place;
};

// A directory in either form: 6-byte header, then the entries.
std::string directory(IconDirectoryForm form, const std::vector<Entry>& entries) {
    std::string bytes{0, 0, 1, 0, static_cast<char>(entries.size()), 0};
    for (const Entry& e : entries) {
        const char side = static_cast<char>(e.side == 256 ? 0 : e.side);
        bytes += {side, side, 0, 0, 1, 0, static_cast<char>(e.bits), 0};
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>(e.size >> (8 * k));
        const int placeBytes = form == IconDirectoryForm::File ? 4 : 2;
        for (int k = 0; k < placeBytes; ++k) bytes += static_cast<char>(e.place >> (8 * k));
    }
    return bytes;
}

TEST(IconDirectory, FindsThe32BitImageOfASideInEitherForm) {
    const std::vector<Entry> entries{{64, 8, 10, 100}, {64, 32, 20, 200}, {256, 32, 30, 300}};
    for (const auto form : {IconDirectoryForm::File, IconDirectoryForm::Group}) {
        const std::string bytes = directory(form, entries);
        const auto sixtyFour = findIconImage(bytes, form, 64);
        ASSERT_TRUE(sixtyFour);
        EXPECT_EQ(sixtyFour->size, 20u);
        EXPECT_EQ(sixtyFour->place, 200u);
        const auto large = findIconImage(bytes, form, 256);
        ASSERT_TRUE(large);
        EXPECT_EQ(large->place, 300u);
        EXPECT_FALSE(findIconImage(bytes, form, 32));
    }
}

TEST(IconDirectory, ADirectoryCutShortFindsNothing) {
    const std::string bytes = directory(IconDirectoryForm::File, {{64, 32, 20, 200}});
    EXPECT_FALSE(findIconImage(bytes.substr(0, bytes.size() - 1), IconDirectoryForm::File, 64));
    EXPECT_FALSE(findIconImage(bytes.substr(0, 5), IconDirectoryForm::File, 64));
    // The same bytes read as a group have room for the entry.
    EXPECT_TRUE(findIconImage(bytes.substr(0, bytes.size() - 2), IconDirectoryForm::Group, 64));
}

}  // namespace
