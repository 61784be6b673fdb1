/*
 * Scans an icon directory for the first 32-bit image of the wanted square side and returns that
 * entry's size and place fields.
 */
#include "resources/icon_directory.h"

#include "resources/little_endian.h"

#include <cstddef>

std::optional<IconImageEntry> findIconImage(std::string_view directory, IconDirectoryForm form, int side) {
    constexpr std::size_t kHeaderSize = 6;
    // File entries end in a 4-byte field and the other form's in a 2-byte one, hence 16 or 14
    // bytes per entry and the two reads of the place.
    const std::size_t entrySize = form == IconDirectoryForm::File ? 16 : 14;
    const auto* data = reinterpret_cast<const unsigned char*>(directory.data());
    if (directory.size() < kHeaderSize) return std::nullopt;
    const std::size_t count = readU16(data + 4);
    // Every entry the count announces must fit before any is read.
    if (directory.size() < kHeaderSize + count * entrySize) return std::nullopt;
    for (std::size_t k = 0; k < count; ++k) {
        const unsigned char* entry = data + kHeaderSize + k * entrySize;
        // A side of 256 is stored as 0.
        const int width = entry[0] == 0 ? 256 : entry[0];
        const int height = entry[1] == 0 ? 256 : entry[1];
        // Offset 6 holds the bit count.
        if (width != side || height != side || readU16(entry + 6) != 32) continue;
        const std::uint32_t place = form == IconDirectoryForm::File ? readU32(entry + 12) : readU16(entry + 12);
        return IconImageEntry{readU32(entry + 8), place};
    }
    return std::nullopt;
}
