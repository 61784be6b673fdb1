/*
 * Reads 24-bit uncompressed bitmaps and 32-bit icon images straight from resource bytes. parse
 * checks the header and that the announced rows fit, and the resulting DibView keeps a pointer
 * into those bytes, so they must outlive it; pixel() maps top-left coordinates onto the stored row
 * order. iconImageRgba copies an icon's colour rows into a new top-down RGBA buffer.
 */
#include "resources/dib.h"

#include "resources/little_endian.h"

#include <cstddef>

namespace {

// Rows of 3-byte pixels are padded to a multiple of 4 bytes: width 5 gives 15 bytes, (15 + 3) / 4
// * 4 = 16.
std::size_t rowStride(int width) { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
// Refusing larger sides keeps the height within int for the cast below and row sizes far from
// overflow.
constexpr std::int32_t kLargestSide = 1 << 16;

}  // namespace

std::optional<DibView> DibView::parse(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < kInfoHeaderSize) return std::nullopt;
    const std::uint32_t headerSize = readU32(data);
    const std::int32_t width = readI32(data + 4);
    const std::int32_t signedHeight = readI32(data + 8);
    const std::uint16_t planes = readU16(data + 12);
    const std::uint16_t bitCount = readU16(data + 14);
    const std::uint32_t compression = readU32(data + 16);
    const std::uint32_t coloursUsed = readU32(data + 32);
    if (headerSize < kInfoHeaderSize || planes != 1 || bitCount != 24 || compression != kUncompressed) {
        return std::nullopt;
    }
    // A negative height marks a top-down picture.
    const bool bottomUp = signedHeight > 0;
    // Negated in 64 bits, since negating the smallest int32 would overflow.
    const std::int64_t height = bottomUp ? signedHeight : -std::int64_t{signedHeight};
    if (width <= 0 || width > kLargestSide || height <= 0 || height > kLargestSide) return std::nullopt;

    // The rows start after the header and 4 bytes per colour-table entry.
    const std::uint64_t rowsOffset = std::uint64_t{headerSize} + std::uint64_t{coloursUsed} * 4;
    const std::uint64_t rowsSize = std::uint64_t{rowStride(width)} * static_cast<std::uint64_t>(height);
    // Written as a subtraction so no sum can overflow; the first test keeps that subtraction from
    // wrapping.
    if (rowsOffset > bytes.size() || rowsSize > bytes.size() - rowsOffset) return std::nullopt;
    return DibView(data + rowsOffset, width, static_cast<int>(height), bottomUp);
}

DibView::DibView(const unsigned char* rows, int width, int height, bool bottomUp)
    : rows_(rows), width_(width), height_(height), bottomUp_(bottomUp) {}

PixelColour DibView::pixel(int x, int y) const {
    // Bottom-up storage puts picture row 0 last: with height 10, y 0 reads stored row 9.
    const int storedRow = bottomUp_ ? height_ - 1 - y : y;
    const unsigned char* p = rows_ + static_cast<std::size_t>(storedRow) * rowStride(width_) + static_cast<std::size_t>(x) * 3;
    // Stored bytes are blue, green, red.
    return {p[2], p[1], p[0]};
}

std::vector<std::uint8_t> iconImageRgba(std::string_view bytes, int side) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (side <= 0 || side > kLargestSide || bytes.size() < kInfoHeaderSize) return {};
    const std::uint32_t headerSize = readU32(data);
    // The stored height must be exactly twice the side, counting the mask rows.
    if (headerSize < kInfoHeaderSize || readI32(data + 4) != side || readI32(data + 8) != 2 * side ||
        readU16(data + 12) != 1 || readU16(data + 14) != 32 || readU32(data + 16) != kUncompressed) {
        return {};
    }
    const std::size_t stride = static_cast<std::size_t>(side) * 4;
    // Only the colour rows must fit; the mask after them is never read.
    if (headerSize > bytes.size() || stride * static_cast<std::size_t>(side) > bytes.size() - headerSize) return {};
    std::vector<std::uint8_t> rgba(stride * static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
        // Source rows are bottom-up, so output row y comes from stored row side - 1 - y.
        const unsigned char* from = data + headerSize + static_cast<std::size_t>(side - 1 - y) * stride;
        std::uint8_t* to = rgba.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < side; ++x, from += 4, to += 4) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    }
    return rgba;
}
