// The resources only Windows reads: the file icon group and the manifest.
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <tuple>

namespace {

// Returns an empty string when the resource is missing or cannot be locked. A null module means
// the running executable.
std::string resourceBytes(WORD id, LPCSTR type) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
    if (!found) return {};
    const void* bytes = LockResource(LoadResource(nullptr, found));
    return bytes ? std::string(static_cast<const char*>(bytes), SizeofResource(nullptr, found)) : std::string();
}

TEST(ShellResources, IconGroupHoldsSevenImagesThatLoad) {
    // GRPICONDIR: 6-byte header, then 14-byte entries (width, height, ..., bit count at 6).
    const std::string group = resourceBytes(IDI_SAVER, MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    ASSERT_GE(group.size(), 6u);
    const auto* data = reinterpret_cast<const unsigned char*>(group.data());
    // The entry count is little-endian at bytes 4 and 5.
    const int count = data[4] | data[5] << 8;
    ASSERT_EQ(count, 7);
    // The size must be exactly the header plus the counted entries, with no trailing bytes.
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::set<std::tuple<int, int, int>> formats;
    for (int k = 0; k < count; ++k) {
        const unsigned char* entry = data + 6 + 14 * k;
        // Each entry is recorded as width, height and bit count. The set ignores order, and with
        // seven counted entries, equality with seven distinct formats also rules out duplicates.
        formats.insert({entry[0], entry[1], entry[6] | entry[7] << 8});
    }
    const std::set<std::tuple<int, int, int>> expected{{32, 32, 4}, {32, 32, 8}, {32, 32, 32}, {16, 16, 4},
                                                       {16, 16, 8}, {16, 16, 32}, {64, 64, 32}};
    EXPECT_EQ(formats, expected);

    for (const int side : {64, 32, 16}) {
        // Each side must load as an icon through the loader itself, not just be listed in the
        // group.
        HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_SAVER), IMAGE_ICON, side, side, 0);
        EXPECT_NE(icon, nullptr) << side;
        if (icon) DestroyIcon(static_cast<HICON>(icon));
    }
}

TEST(ShellResources, ManifestAsksForNoElevation) {
    const std::string manifest = resourceBytes(1, MAKEINTRESOURCEA(24));  // RT_MANIFEST
    // The manifest is searched as plain text, so any whitespace around these attributes is
    // accepted.
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("uiAccess=\"false\""), std::string::npos);
}

}  // namespace
