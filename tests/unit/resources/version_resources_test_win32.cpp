// What Windows shows of the built .scr: its version properties and, in the screensaver
// list, string 1.
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The saver as this Wine names it (drive Z: is the Linux root): the build's, or the file
// ORLINDE_SAVER names (the signed one).
std::string saverPath() {
    // The environment variable, when set, replaces the built path. For example, "/out/a.scr"
    // becomes "Z:\out\a.scr".
    const char* other = std::getenv("ORLINDE_SAVER");
    std::string path = std::string("Z:") + (other ? other : ORLINDE_SAVER_PATH);
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

// SetUp reads the saver's whole version block before each test, and text() and the tests query
// that copy.
class VersionInfo : public testing::Test {
protected:
    void SetUp() override {
        const DWORD size = GetFileVersionInfoSizeA(saverPath().c_str(), nullptr);
        // A failed assertion in SetUp stops the test before it reads an empty block.
        ASSERT_GT(size, 0u) << "no version information in " << saverPath();
        block.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(saverPath().c_str(), 0, size, block.data()));
    }

    std::string text(const char* name) {
        void* value = nullptr;
        UINT length = 0;
        const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
        // "(missing)" cannot equal any expected value, so a missing string fails and the failure
        // message shows it.
        if (!VerQueryValueA(block.data(), path.c_str(), &value, &length) || length == 0) return "(missing)";
        return std::string(static_cast<const char*>(value), length - 1);  // length counts the NUL
    }

    std::vector<char> block;
};

TEST_F(VersionInfo, NamesTheProductAndItsMaker) {
    EXPECT_EQ(text("ProductName"), "Orlinde Screensaver");
    EXPECT_EQ(text("CompanyName"), "Orlinde");
    EXPECT_EQ(text("OriginalFilename"), "Orlinde.scr");
    EXPECT_EQ(text("LegalCopyright"), "Copyright (C) 2019-2026 Orlinde. All rights reserved.");
    EXPECT_NE(text("FileDescription").find("Orlinde Screensaver"), std::string::npos) << text("FileDescription");

    void* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &translation, &length));
    // Exactly one translation: two WORDs, four bytes.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<const WORD*>(translation)[0], 0x409);
    EXPECT_EQ(static_cast<const WORD*>(translation)[1], 1200);
}

TEST_F(VersionInfo, NumbersAndTextsCarryTheBuildsVersion) {
    EXPECT_EQ(text("FileVersion"), ORLINDE_VERSION);
    EXPECT_EQ(text("ProductVersion"), ORLINDE_VERSION);

    void* value = nullptr;
    UINT length = 0;
    // The root path gives the fixed-size block of numeric versions.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    unsigned major = 0, minor = 0, patch = 0;
    // Parts missing from the version text stay 0.
    std::sscanf(ORLINDE_VERSION, "%u.%u.%u", &major, &minor, &patch);
    // For "1.4.2", MS is 1 << 16 | 4 = 0x00010004 and LS is 2 << 16 = 0x00020000, so the fourth
    // number must be 0.
    EXPECT_EQ(fixed->dwFileVersionMS, major << 16 | minor);
    EXPECT_EQ(fixed->dwFileVersionLS, patch << 16);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileFlags, 0u);
}

TEST(SaverName, StringOneIsTheNameTheScreensaverListShows) {
    // Loading as a data file reads only the resources and runs none of the saver's code.
    HMODULE saver = LoadLibraryExA(saverPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(saver, nullptr) << saverPath();
    char name[128] = {};
    // LoadStringA returns the number of characters copied, or 0 when the string is missing.
    const int length = LoadStringA(saver, IDS_SAVER_NAME, name, sizeof name);
    FreeLibrary(saver);
    // A length of zero or below gives an empty name, which fails the comparison.
    EXPECT_EQ(std::string(name, length > 0 ? length : 0), "Orlinde Screensaver");
}

}  // namespace
