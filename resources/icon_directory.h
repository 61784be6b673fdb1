#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The directory at the head of an icon: one entry for each of its images. A .ico file's
// entries (16 bytes) end in the image's offset in the file; the RT_GROUP_ICON resource
// the resource compiler makes of the file has 14-byte entries that end in the id of the
// image's own RT_ICON resource instead.
enum class IconDirectoryForm { File, Group };

struct IconImageEntry {
    std::uint32_t size;   // the image's bytes
    std::uint32_t place;  // its offset in the file, or its RT_ICON id
};

// The entry of the side x side image at 32 bits a pixel; nothing when the directory has
// none or is cut short.
std::optional<IconImageEntry> findIconImage(std::string_view directory, IconDirectoryForm form, int side);
