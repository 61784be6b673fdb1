/*
 * Checks that the mesh and material texts embedded as resources are the committed source files
 * byte for byte, that every line ends in CR LF, and that the trailing blanks and leading tabs the
 * loader relies on are still there. committedFile reads a file relative to sourceDir(), and
 * crlfLines splits a text into lines, adding a test failure at the first line without CR LF.
 */
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::string committedFile(const std::string& relative) {
    std::ifstream in(sourceDir() + "/" + relative, std::ios::binary);
    // If the file cannot be opened, the result is an empty string, so the comparison fails instead
    // of crashing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines split at CR LF; fails the test on a bare LF or a text without a final CR LF.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        // Ruling out lf == start means lf - 1 is never before start, so the CR check stays inside
        // the text. Trailing characters with no LF also fail. Splitting stops at the first fault.
        if (lf == std::string::npos || lf == start || text[lf - 1] != '\r') {
            ADD_FAILURE() << "line " << lines.size() + 1 << " does not end with CR LF";
            break;
        }
        // The CR LF pair is dropped: for "ab\r\n", start 0 and lf 3 give "ab".
        lines.push_back(text.substr(start, lf - 1 - start));
        start = lf + 1;
    }
    return lines;
}

struct MeshText {
    ResourceId id;
    const char* file;
    std::size_t size;
    const char* fourthLine;
};

// The expected byte counts let a failure show whether line endings or content changed.
constexpr MeshText kMeshTexts[] = {
    {IDR_RECTANGLE_OBJ, "resources/rectangle_object.obj", 551, "mtllib rectangle_object.mtl"},
    {IDR_RECTANGLE_MTL, "resources/rectangle_object.mtl", 242, "newmtl wire_198225087"},
};

TEST(ResourceTexts, MeshTextsAreTheCommittedFilesByteForByte) {
    for (const MeshText& mesh : kMeshTexts) {
        SCOPED_TRACE(mesh.file);
        const std::string text = readTextResource(mesh.id);
        EXPECT_EQ(text.size(), mesh.size);
        EXPECT_EQ(text, committedFile(mesh.file));
        const auto lines = crlfLines(text);
        // Both files start with two comment lines, a blank line, then their first directive.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0].substr(0, 2), "# ");
        EXPECT_EQ(lines[1].substr(0, 2), "# ");
        EXPECT_EQ(lines[2], "");
        EXPECT_EQ(lines[3], mesh.fourthLine);
    }
}

TEST(ResourceTexts, MeshKeepsTheBlanksTheLoaderSeesAndTheMaterialItsTabs) {
    // Editors like to strip these; the loader's face and vertex parsing depends on them.
    const auto obj = crlfLines(readTextResource(IDR_RECTANGLE_OBJ));
    // The double space after the first "v" and the trailing space on each face line must survive,
    // so whole lines are compared.
    ASSERT_EQ(obj.size(), 30u);
    EXPECT_EQ(obj[9], "v  -1.0000 1.0000 0.0000");
    EXPECT_EQ(obj[27], "f 1/1/1 2/2/1 3/3/1 ");
    EXPECT_EQ(obj[28], "f 4/4/1 3/3/1 2/2/1 ");
    EXPECT_EQ(obj[29], "# 2 faces");

    const auto mtl = crlfLines(readTextResource(IDR_RECTANGLE_MTL));
    ASSERT_EQ(mtl.size(), 12u);
    // Every material line from the fifth on starts with a tab.
    for (std::size_t k = 4; k < mtl.size(); ++k) EXPECT_EQ(mtl[k].substr(0, 1), "\t") << "line " << k + 1;
    EXPECT_EQ(mtl[11], "\tKs 0.3500 0.3500 0.3500");
}

}  // namespace
