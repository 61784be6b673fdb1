#include "resources/resource_data.h"

#include "resources/icon_directory.h"

#include <windows.h>

namespace {

std::optional<std::string_view> resourceBytes(ResourceId id, LPCSTR type) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return std::nullopt;
    return std::string_view(static_cast<const char*>(bytes), SizeofResource(nullptr, found));
}

}  // namespace

std::optional<std::string_view> textResourceBytes(ResourceId id) { return resourceBytes(id, "TEXTFILE"); }

// The resource compiler keeps an icon's directory as its RT_GROUP_ICON resource and each
// image as an RT_ICON resource of its own.
std::optional<std::string_view> iconImageBytes(ResourceId id, int side) {
    const auto group = resourceBytes(id, MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    if (!group) return std::nullopt;
    const auto image = findIconImage(*group, IconDirectoryForm::Group, side);
    if (!image) return std::nullopt;
    return resourceBytes(static_cast<ResourceId>(image->place), MAKEINTRESOURCEA(3));  // RT_ICON
}

// The resource's own bits, not a bitmap object of the display's format: on a 16-bit
// desktop that would quantise the picture.
std::optional<std::string_view> bitmapResourceBytes(ResourceId id) {
    return resourceBytes(id, MAKEINTRESOURCEA(2));  // RT_BITMAP
}
