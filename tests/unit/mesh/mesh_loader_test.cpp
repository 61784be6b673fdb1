/*
 * Tests MeshLoader's reading of OBJ and MTL texts given in memory, through loadTexts,
 * loadMaterials and the static verticesFromFace. loadCaptured wraps each load: it captures
 * standard output for the progress lines and catches any exception, so a test can check both what
 * was printed and what the loader stored before a fault. Parameterised suites cover the forms of
 * face corners, how group, object and material lines split meshes, how MTL names and fields are
 * read, and inputs that must raise IndexError or ConversionError. Single tests cover CR handling,
 * progress output, reloading into one loader and the numbering of split meshes.
 */
#include "mesh/mesh_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <regex>
#include <string>
#include <vector>

namespace {

using objl::Vector3;

// One load with standard output captured and any exception kept.
struct LoadRun {
    // Stays false when the load throws, so result alone never shows a thrown load as a success.
    bool result = false;
    std::string out;
    std::exception_ptr error;
};

// GetCapturedStdout runs after the try block whether or not the load threw, so the capture is
// always ended before the next test captures again.
LoadRun loadCaptured(MeshLoader& loader, const std::string& obj, const std::string& mtl = "") {
    LoadRun run;
    testing::internal::CaptureStdout();
    try {
        run.result = loader.loadTexts(obj, mtl);
    } catch (...) {
        run.error = std::current_exception();
    }
    run.out = testing::internal::GetCapturedStdout();
    return run;
}

// For tests that look only at the result or the output, a fresh loader is made and dropped.
LoadRun loadCaptured(const std::string& obj, const std::string& mtl = "") {
    MeshLoader loader;
    return loadCaptured(loader, obj, mtl);
}

// Turns every LF into CR LF; it is applied only to texts written with plain LF, since an existing
// CR LF would become CR CR LF.
std::string crlf(const std::string& text) { return std::regex_replace(text, std::regex("\n"), "\r\n"); }

// Compares component by component with exact float equality, where 0 and -0 count as equal.
void expectVector3(const Vector3& actual, const Vector3& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// The shape of the program's own sky rectangle: one material, two triangles.
const std::string kPlaneObj =
    "# rectangle\n"
    "mtllib sky.mtl\n"
    "v -1 1 0\n"
    "v -1 -1 -0\n"
    "v 1 1 0\n"
    "v 1 -1 -0\n"
    "vn 0 -0 1\n"
    "vt 0 1 0\n"
    "vt 0 0 0\n"
    "vt 1 1 0\n"
    "vt 1 0 0\n"
    "o Plane001\n"
    "g Plane001\n"
    "usemtl wire_198225087\n"
    "f 1/1/1 2/2/1 3/3/1\n"
    "f 4/4/1 3/3/1 2/2/1\n";

// Tr and Tf are present as in the real file; no field is checked for them, and "d 1" is what sets
// the dissolve to 1.
const std::string kPlaneMtl =
    "newmtl wire_198225087\n"
    "\tNs 32\n"
    "\tNi 0\n"
    "\td 1\n"
    "\tTr 0\n"
    "\tTf 1 1 1\n"
    "\tillum 2\n"
    "\tKa 0.7765 0.8824 0.3412\n"
    "\tKd 0.7765 0.8824 0.3412\n"
    "\tKs 0.35 0.35 0.35\n";

// The parameter picks LF or CR LF line ends; the expectations are identical for both, so no CR may
// leak into a name or a number.
class PlaneLoad : public testing::TestWithParam<bool> {};

TEST_P(PlaneLoad, OneMeshWithItsMaterialAndProgress) {
    const bool windowsLineEnds = GetParam();
    MeshLoader loader;
    const LoadRun run = loadCaptured(loader, windowsLineEnds ? crlf(kPlaneObj) : kPlaneObj,
                                 windowsLineEnds ? crlf(kPlaneMtl) : kPlaneMtl);
    ASSERT_FALSE(run.error);
    EXPECT_TRUE(run.result);
    ASSERT_EQ(loader.meshes.size(), 1u);
    const objl::Mesh& mesh = loader.meshes[0];
    EXPECT_EQ(mesh.name, "Plane001");
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // Vertices follow face corners in order: 1, 2, 3 from the first face, then 4, 3, 2 from the
    // second.
    const Vector3 positions[] = {Vector3(-1, 1, 0), Vector3(-1, -1, 0), Vector3(1, 1, 0),
                                 Vector3(1, -1, 0), Vector3(1, 1, 0),   Vector3(-1, -1, 0)};
    const float texCoords[][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {1, 1}, {0, 0}};
    for (std::size_t i = 0; i < 6; ++i) {
        expectVector3(mesh.vertices[i].position, positions[i]);
        expectVector3(mesh.vertices[i].normal, Vector3(0, 0, 1));
        EXPECT_EQ(mesh.vertices[i].texCoord.x, texCoords[i][0]);
        EXPECT_EQ(mesh.vertices[i].texCoord.y, texCoords[i][1]);
    }
    // The comparisons above cannot see the sign, so signbit checks that "-0" in the text yields a
    // negative zero.
    EXPECT_TRUE(std::signbit(mesh.vertices[1].position.z));  // "-0" is kept
    EXPECT_EQ(loader.vertices.size(), 6u);
    EXPECT_EQ(loader.indices, mesh.indices);

    ASSERT_EQ(loader.materials.size(), 1u);
    const objl::Material& m = mesh.material;
    EXPECT_EQ(m.name, "wire_198225087");
    expectVector3(m.Ka, Vector3(0.7765f, 0.8824f, 0.3412f));
    expectVector3(m.Kd, Vector3(0.7765f, 0.8824f, 0.3412f));
    expectVector3(m.Ks, Vector3(0.35f, 0.35f, 0.35f));
    EXPECT_EQ(m.Ns, 32.0f);
    EXPECT_EQ(m.Ni, 0.0f);
    EXPECT_EQ(m.d, 1.0f);
    EXPECT_EQ(m.illum, 2);
    EXPECT_TRUE(m.map_Kd.empty());

    const std::string progress =
        "\r- Plane001\t| vertices > 4\t| texcoords > 4\t| normals > 1\t| triangles > 0";
    // Triangles stay at 0 in every progress line here, while the vertex, texcoord and normal
    // counts reflect the 4, 4 and 1 lines read.
    EXPECT_EQ(run.out, "\n" + progress + "\n" + progress + progress + "\t| material: wire_198225087" + "\n");
}

INSTANTIATE_TEST_SUITE_P(LineEnds, PlaneLoad, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "CRLF" : "LF"; });

// normals and texCoords give one entry per expected vertex, checked against the loader-wide vertex
// list across all meshes; indices are the loader-wide index list.
struct FaceCase {
    std::string name;
    std::string obj;
    std::vector<Vector3> normals;
    std::vector<std::pair<float, float>> texCoords;
    std::vector<std::uint32_t> indices;
};

class FaceForms : public testing::TestWithParam<FaceCase> {};

TEST_P(FaceForms, VerticesNormalsAndIndices) {
    const FaceCase& c = GetParam();
    MeshLoader loader;
    const LoadRun run = loadCaptured(loader, c.obj);
    ASSERT_FALSE(run.error);
    EXPECT_TRUE(run.result);
    ASSERT_EQ(loader.vertices.size(), c.normals.size());
    for (std::size_t i = 0; i < c.normals.size(); ++i) {
        expectVector3(loader.vertices[i].normal, c.normals[i]);
        EXPECT_EQ(loader.vertices[i].texCoord.x, c.texCoords[i].first) << i;
        EXPECT_EQ(loader.vertices[i].texCoord.y, c.texCoords[i].second) << i;
    }
    EXPECT_EQ(loader.indices, c.indices);
}

// Four positions, two texcoords and two normals of lengths 2 and 3; given normals are kept as
// written, not scaled to length one.
const std::string kCorners = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nvt 0.5 0.25\nvt 0.75 1\nvn 0 0 2\nvn 0 3 0\n";

// Generated normals match the cross product of (c−a) and (b−a) over the first three corners: for
// positions 1, 2, 3 that is (0,1,0)×(1,0,0) = (0,0,−1). The quadrilateral 1 2 4 3 gets
// (0,0,1)×(1,0,0) = (0,1,0) and vertices 3 to 6, split into corners (3,4,6) and (4,5,6) after the
// three vertices already there.
INSTANTIATE_TEST_SUITE_P(
    Faces, FaceForms,
    testing::Values(
        FaceCase{"PositionsOnly", kCorners + "f 1 2 3\n", {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {{0, 0}, {0, 0}, {0, 0}}, {0, 1, 2}},
        FaceCase{"BackwardIndices", kCorners + "f -4 -3 -2\n", {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {{0, 0}, {0, 0}, {0, 0}}, {0, 1, 2}},
        FaceCase{"WithNormals", kCorners + "f 1//1 2//2 3//1\n", {{0, 0, 2}, {0, 3, 0}, {0, 0, 2}}, {{0, 0}, {0, 0}, {0, 0}}, {0, 1, 2}},
        FaceCase{"WithTexCoords", kCorners + "f 1/1 2/2 3/1\n", {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}},
                 {{0.5f, 0.25f}, {0.75f, 1}, {0.5f, 0.25f}}, {0, 1, 2}},
        FaceCase{"Full", kCorners + "f 1/2/2 2/1/1 3/2/2\n", {{0, 3, 0}, {0, 0, 2}, {0, 3, 0}},
                 {{0.75f, 1}, {0.5f, 0.25f}, {0.75f, 1}}, {0, 1, 2}},
        // A corner without a normal makes the face generate one, for every corner.
        FaceCase{"MixedGetsTheFaceNormal", kCorners + "f 1//2 2 3//2\n", {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}},
                 {{0, 0}, {0, 0}, {0, 0}}, {0, 1, 2}},
        FaceCase{"QuadrilateralRebased", kCorners + "f 1 2 3\nf 1 2 4 3\n",
                 {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
                 {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {0, 1, 2, 3, 4, 6, 4, 5, 6}},
        // Two spaces in a row and a four-part token are corners of no known form: skipped.
        FaceCase{"UnknownTokensAddNoVertex", kCorners + "f 1  2 1/1/1/1 3\n", {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}},
                 {{0, 0}, {0, 0}, {0, 0}}, {0, 1, 2}},
        // Too few corners for a normal or a triangle: the vertices stay, zero normals.
        FaceCase{"TwoCornersWithoutNormals", kCorners + "f 1 2\n", {{0, 0, 0}, {0, 0, 0}}, {{0, 0}, {0, 0}}, {}},
        FaceCase{"OneCornerWithNormal", kCorners + "f 3//2\n", {{0, 3, 0}}, {{0, 0}}, {}}),
    [](const testing::TestParamInfo<FaceCase>& info) { return info.param.name; });

// materialNames lists the material name of each mesh in mesh order, the empty string where none
// was set.
struct MeshesCase {
    std::string name;
    std::string obj;
    std::string mtl;
    std::vector<std::string> meshNames;
    std::vector<std::string> materialNames;  // of each mesh, in order
};

class MeshSplitting : public testing::TestWithParam<MeshesCase> {};

TEST_P(MeshSplitting, NamesAndMaterials) {
    const MeshesCase& c = GetParam();
    MeshLoader loader;
    const LoadRun run = loadCaptured(loader, c.obj, c.mtl);
    ASSERT_FALSE(run.error);
    std::vector<std::string> names, materials;
    for (const objl::Mesh& mesh : loader.meshes) {
        names.push_back(mesh.name);
        materials.push_back(mesh.material.name);
    }
    EXPECT_EQ(names, c.meshNames);
    EXPECT_EQ(materials, c.materialNames);
}

// Three positions for one triangle; m1 has dissolve 0.5, which lets a test tell which m1 was
// chosen, and m2 keeps every default.
const std::string kTri = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
const std::string kTwoMaterials = "newmtl m1\nd 0.5\nnewmtl m2\n";

// A mesh appears only once it has faces, under the name last set by a g or o line; a material
// change after faces closes the part as A_2, A_3 and so on, while the final part keeps the plain
// name. "usemtl" names go to meshes by position, an unknown one leaves the default, and "A\rB" is
// named A because the CR takes B with it.
INSTANTIATE_TEST_SUITE_P(
    Groups, MeshSplitting,
    testing::Values(
        MeshesCase{"NoGroupLine", kTri + "f 1 2 3\n", "", {""}, {""}},
        MeshesCase{"GearCountsAsUnnamedGroup", kTri + "gear\nf 1 2 3\n", "", {"unnamed"}, {""}},
        MeshesCase{"BareG", kTri + "g\nf 1 2 3\n", "", {""}, {""}},
        MeshesCase{"IndentedWordOnly", kTri + "  gear\n  o A\nf 1 2 3\n", "", {"A"}, {""}},
        MeshesCase{"ObjectThenGroup", kTri + "o A\ng B\nf 1 2 3\n", "", {"B"}, {""}},
        MeshesCase{"TwoGroups", kTri + "g A\nf 1 2 3\ng B\nf 3 2 1\n", "", {"A", "B"}, {"", ""}},
        MeshesCase{"FacesBeforeTheFirstGroupJoinIt", kTri + "f 1 2 3\ng A\nf 1 2 3\n", "", {"A"}, {""}},
        MeshesCase{"CarriageReturnTakesTheNextCharacter", kTri + "o A\rB\nf 1 2 3\n", "", {"A"}, {""}},
        MeshesCase{"MaterialChangeSplitsTheGroup",
                   "mtllib x\n" + kTri + "g A\nusemtl m1\nf 1 2 3\nusemtl m2\nf 1 2 3\n", kTwoMaterials,
                   {"A_2", "A"}, {"m1", "m2"}},
        MeshesCase{"ThirdMaterialChange",
                   "mtllib x\n" + kTri + "g A\nusemtl m1\nf 1 2 3\nusemtl m2\nf 1 2 3\nusemtl m1\nf 1 2 3\n",
                   kTwoMaterials, {"A_2", "A_3", "A"}, {"m1", "m2", "m1"}},
        MeshesCase{"UnknownMaterialKeepsTheDefault", "mtllib x\n" + kTri + "usemtl nope\nf 1 2 3\n", kTwoMaterials,
                   {""}, {""}},
        // Names at positions with no mesh are ignored.
        MeshesCase{"MoreMaterialNamesThanMeshes",
                   "mtllib x\n" + kTri + "usemtl m1\nusemtl m2\nusemtl m1\nf 1 2 3\n", kTwoMaterials, {""}, {"m1"}},
        MeshesCase{"MaterialNameWithoutAnyMesh", "mtllib x\nusemtl m1\n" + kTri, kTwoMaterials, {}, {}}),
    [](const testing::TestParamInfo<MeshesCase>& info) { return info.param.name; });

// Many splits under names that groups take too, and a return to a name split before: the
// number of each split name is the smallest free one, and the k-th "usemtl" name still
// goes to the k-th mesh, the first material of a name winning.
TEST(MeshLoader, ManySplitsTakeTheSmallestFreeNumber) {
    // Traced: A_3 is closed by "g A"; the first split makes A_2 and, with A_3 taken, the rest make
    // A_4 up to A_1002; later splits take A_1003, then B_2, and, after a group claims A_1004, the
    // next A split takes A_1005.
    constexpr int kSplits = 1000;
    std::string obj = "mtllib x\n" + kTri + "g A_3\nf 1 2 3\ng A\nf 1 2 3\n";
    std::vector<std::string> names{"A_3"}, used;
    for (int i = 0; i < kSplits; ++i) {
        used.push_back(i % 2 == 0 ? "m1" : "m2");
        obj += "usemtl " + used.back() + "\nf 1 2 3\n";
        // i = 0 gives A_2; from then on i + 3 because A_3 already belongs to a group, so i = 1
        // gives A_4.
        names.push_back("A_" + std::to_string(i == 0 ? 2 : i + 3));
    }
    // Named A_1004, this group takes the number that would otherwise come next, so the later split
    // of A must skip to A_1005.
    const std::string late = "A_" + std::to_string(kSplits + 4);
    obj += "g B\nf 1 2 3\nusemtl m2\nf 1 2 3\ng A\nf 1 2 3\nusemtl m1\nf 1 2 3\n"
           "g " + late + "\nf 1 2 3\ng A\nf 1 2 3\nusemtl m2\nf 1 2 3\n";
    used.insert(used.end(), {"m2", "m1", "m2"});
    // Meshes are stored as they close: the A part ended by "g B", then B's split and B itself,
    // A_1003 and the A closed by the late group, the late group, A_1005 and the final A.
    names.insert(names.end(), {"A", "B_2", "B", "A_" + std::to_string(kSplits + 3), "A", late,
                               "A_" + std::to_string(kSplits + 5), "A"});

    MeshLoader loader;
    // The extra m1 with dissolve 0.25 comes after the first, so reading 0.5 below shows the first
    // material of a name is the one used.
    const LoadRun run = loadCaptured(loader, obj, kTwoMaterials + "newmtl m1\nd 0.25\n");
    ASSERT_FALSE(run.error);
    ASSERT_EQ(loader.meshes.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        const objl::Mesh& mesh = loader.meshes[k];
        EXPECT_EQ(mesh.name, names[k]) << k;
        // There are 1003 "usemtl" lines for 1009 meshes, so the last six meshes keep the empty
        // default name.
        EXPECT_EQ(mesh.material.name, k < used.size() ? used[k] : "") << k;
        if (mesh.material.name == "m1") {
            EXPECT_EQ(mesh.material.d, 0.5f) << k;
        }
    }
    // Each mesh holds one face of three corners, and nothing is shared between meshes.
    EXPECT_EQ(loader.vertices.size(), 3 * names.size());
}

// Each CR takes the character after it, also when that is a CR; a CR at the end goes alone.
TEST(MeshLoader, LongLineFullOfCarriageReturns) {
    constexpr int kUnits = 10000;
    std::string obj = "o ", name;
    // One unit "x\r\ry\rz" reads as "xy": the first CR swallows the second CR, y stays, and the
    // last CR swallows z.
    for (int i = 0; i < kUnits; ++i) {
        obj += "x\r\ry\rz";
        name += "xy";
    }
    // Here the CR removes itself and the first 3, leaving "f 1 2 3".
    obj += "\r\n" + kTri + "f 1 2 \r33\n";  // left alone, "\r33" would select no position
    MeshLoader loader;
    const LoadRun run = loadCaptured(loader, obj);
    ASSERT_FALSE(run.error);
    ASSERT_EQ(loader.meshes.size(), 1u);
    EXPECT_EQ(loader.meshes[0].name, name);
    EXPECT_EQ(loader.meshes[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
    expectVector3(loader.vertices[1].position, Vector3(1, 0, 0));
}

// No mesh means a false result, without an exception; the output is then a single newline, and
// vertices alone do not make a mesh either.
TEST(MeshLoader, EmptyTextLoadsNothing) {
    MeshLoader loader;
    const LoadRun run = loadCaptured(loader, "");
    EXPECT_FALSE(run.result);
    EXPECT_FALSE(run.error);
    EXPECT_EQ(run.out, "\n");
    EXPECT_FALSE(loadCaptured("# only a comment\nv 1 2 3\n").result);
}

// The second load clears meshes, vertices and indices, but its material m3 is added to m1 and m2,
// giving three.
TEST(MeshLoader, EachLoadReplacesTheMeshesButKeepsTheMaterials) {
    MeshLoader loader;
    ASSERT_TRUE(loadCaptured(loader, "mtllib a\n" + kTri + "g A\nf 1 2 3\n", kTwoMaterials).result);
    ASSERT_TRUE(loadCaptured(loader, "mtllib a\n" + kTri + "g B\nf 1 2 3\n", "newmtl m3\n").result);
    ASSERT_EQ(loader.meshes.size(), 1u);
    EXPECT_EQ(loader.meshes[0].name, "B");
    EXPECT_EQ(loader.vertices.size(), 3u);
    EXPECT_EQ(loader.indices.size(), 3u);
    EXPECT_EQ(loader.materials.size(), 3u);
}

// Both mtllib lines read the same material text, so four materials are stored; changing the second
// m1 after the load does not alter the mesh's dissolve of 0.5, so the mesh does not hold the
// second m1.
TEST(MeshLoader, EveryMtllibLineReadsTheMaterialsAgainAndTheFirstWins) {
    MeshLoader loader;
    const LoadRun run = loadCaptured(loader, "mtllib a\nmtllib b\n" + kTri + "usemtl m1\nf 1 2 3\n", kTwoMaterials);
    ASSERT_FALSE(run.error);
    ASSERT_EQ(loader.materials.size(), 4u);
    loader.materials[2].d = 0.25f;  // the second copy of m1
    ASSERT_EQ(loader.meshes.size(), 1u);
    EXPECT_EQ(loader.meshes[0].material.d, 0.5f);
}

// The group line is followed by 1000 comment lines, which is enough to reach the line count that
// prints progress once more before "usemtl".
TEST(MeshLoader, ProgressEveryThousandLinesAndAfterGroupAndMaterialLines) {
    std::string obj = "g A\n";
    for (int i = 0; i < 1000; ++i) obj += "# filler\n";
    obj += "usemtl m\n# one\n";
    const LoadRun run = loadCaptured(obj);
    const std::string progress = "\r- A\t| vertices > 0\t| texcoords > 0\t| normals > 0\t| triangles > 0";
    // After the group line, 1000 lines later, before "usemtl", and after it with the material.
    EXPECT_EQ(run.out, "\n" + progress + progress + progress + "\t| material: m" + "\n");
}

struct MaterialCase {
    std::string name;
    std::string mtl;
    std::vector<std::string> names;
};

class MaterialReading : public testing::TestWithParam<MaterialCase> {};

TEST_P(MaterialReading, Names) {
    MeshLoader loader;
    // InMemoryTexts hands loadMaterials the text stored under an integer id.
    InMemoryTexts texts;
    texts.add(7, GetParam().mtl);
    EXPECT_TRUE(loader.loadMaterials(7, texts));
    std::vector<std::string> names;
    for (const objl::Material& m : loader.materials) names.push_back(m.name);
    EXPECT_EQ(names, GetParam().names);
}

// Even an empty text or one without "newmtl" yields one material with an empty name, and the load
// reports true; "newmtl" with nothing or one space after it names the material "none", while two
// spaces give an empty name.
INSTANTIATE_TEST_SUITE_P(
    Mtl, MaterialReading,
    testing::Values(MaterialCase{"Empty", "", {""}}, MaterialCase{"NoNewmtl", "Kd 1 1 1\n", {""}},
                    MaterialCase{"BareNewmtl", "newmtl\n", {"none"}},
                    MaterialCase{"NewmtlAndSpaceIsSevenCharacters", "newmtl \n", {"none"}},
                    MaterialCase{"NewmtlAndTwoSpacesIsEight", "newmtl  \n", {""}},
                    // The CR belongs to the leading word, so this is no "newmtl" line at all.
                    MaterialCase{"NewmtlCarriageReturn", "newmtl\r\n", {""}},
                    MaterialCase{"NameLosesItsLineBreak", "newmtl red\r\nnewmtl blue\r\n", {"red", "blue"}},
                    MaterialCase{"IndentedNewmtl", "  newmtl a\n", {"a"}}),
    [](const testing::TestParamInfo<MaterialCase>& info) { return info.param.name; });

// Both "bump" and "map_Bump" set map_bump, the later line winning; "Tr 0.5" does not change the
// dissolve, which stays at its default of 0 for material b.
TEST(MaterialReading, FieldsMapsAndDroppedLines) {
    MeshLoader loader;
    InMemoryTexts texts;
    texts.add(1, "Ns 5\nnewmtl a\nKa 1 2\nKd 0.1 0.2 0.3\nKs 1 2 3 4\nNi 1.5\nd 0.75\nillum 3\n"
                 "map_Ka ka.png\nmap_Kd kd.png\r\nmap_Ks ks.png\nmap_Ns ns.png\nmap_d d.png\nbump b1.png\n"
                 "map_Bump b2.png\nnewmtl b\nmap_bump b3.png\nTr 0.5\n");
    ASSERT_TRUE(loader.loadMaterials(1, texts));
    ASSERT_EQ(loader.materials.size(), 2u);
    const objl::Material& a = loader.materials[0];
    EXPECT_EQ(a.Ns, 5.0f);                      // lines before the first "newmtl" count
    expectVector3(a.Ka, Vector3(0, 0, 0));      // two values: dropped
    expectVector3(a.Kd, Vector3(0.1f, 0.2f, 0.3f));
    expectVector3(a.Ks, Vector3(0, 0, 0));      // four values: dropped
    EXPECT_EQ(a.Ni, 1.5f);
    EXPECT_EQ(a.d, 0.75f);
    EXPECT_EQ(a.illum, 3);
    EXPECT_EQ(a.map_Ka, "ka.png");
    EXPECT_EQ(a.map_Kd, "kd.png\r");            // map paths keep a trailing CR
    EXPECT_EQ(a.map_Ks, "ks.png");
    EXPECT_EQ(a.map_Ns, "ns.png");
    EXPECT_EQ(a.map_d, "d.png");
    EXPECT_EQ(a.map_bump, "b2.png");            // the last of the bump spellings
    EXPECT_EQ(loader.materials[1].map_bump, "b3.png");
    EXPECT_EQ(loader.materials[1].d, 0.0f);
}

// Unsound input: the load stops with the documented error, keeps what it stored before
// the line at fault, and touches nothing outside its lists.
struct BadCase {
    std::string name;
    std::string obj;
    std::string mtl;
    bool indexError;  // else a ConversionError
    std::size_t meshesKept;
};

class UnsoundInput : public testing::TestWithParam<BadCase> {};

TEST_P(UnsoundInput, StopsWithTheDocumentedError) {
    const BadCase& c = GetParam();
    MeshLoader loader;
    const LoadRun run = loadCaptured(loader, c.obj, c.mtl);
    ASSERT_TRUE(run.error) << "no error";
    try {
        // Rethrown so the catch clauses can tell the two documented types apart from any other.
        std::rethrow_exception(run.error);
    } catch (const objl::IndexError&) {
        EXPECT_TRUE(c.indexError) << "IndexError";
    } catch (const objl::ConversionError&) {
        EXPECT_FALSE(c.indexError) << "ConversionError";
    } catch (...) {
        ADD_FAILURE() << "an exception of another type";
    }
    EXPECT_EQ(loader.meshes.size(), c.meshesKept);
    EXPECT_EQ(loader.vertices.size(), 3 * c.meshesKept);
}

// "g B" closes mesh A, so exactly one mesh is stored before the line under test.
const std::string kDone = kTri + "g A\nf 1 2 3\ng B\n";  // one mesh completed before the fault

// ConversionError covers text that is not a number or has the wrong count of values, including an
// overflowing 1e999, an index beyond 32 bits, an empty position part and a bare "d"; IndexError
// covers index 0, one past the last position, a backward index before the first, and texcoord or
// normal references when none were read.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsoundInput,
    testing::Values(BadCase{"TwoSpacesInV", "v 1  2 3\n", "", false, 0},
                    BadCase{"WordInV", "v 1 x 3\n", "", false, 0},
                    BadCase{"ShortV", kDone + "v 1 2\n", "", false, 1},
                    BadCase{"EmptyV", "v\n", "", false, 0},
                    BadCase{"ShortVt", "vt 1\n", "", false, 0},
                    BadCase{"ShortVn", "vn 0 1\n", "", false, 0},
                    BadCase{"HugeV", "v 1e999 0 0\n", "", false, 0},
                    BadCase{"IndexZero", kDone + "f 0 1 2\n", "", true, 1},
                    BadCase{"IndexPastTheEnd", kDone + "f 1 2 4\n", "", true, 1},
                    BadCase{"BackwardPastTheStart", kDone + "f 1 2 -4\n", "", true, 1},
                    BadCase{"TexCoordMissing", kDone + "f 1/1 2/1 3/1\n", "", true, 1},
                    BadCase{"NormalMissing", kDone + "f 1//1 2//1 3//1\n", "", true, 1},
                    BadCase{"IndexNotANumber", kDone + "f 1 2 x\n", "", false, 1},
                    BadCase{"EmptyPositionPart", kDone + "f /1 2 3\n", "", false, 1},
                    BadCase{"IndexBeyond32Bits", kDone + "f 1 2 99999999999\n", "", false, 1},
                    BadCase{"IllumNotANumber", "mtllib m\n", "illum high\n", false, 0},
                    BadCase{"DissolveMissing", "mtllib m\n", "d\n", false, 0}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// The fourth corner is out of range, and out still has its one entry, so no vertex is appended
// until every corner checks out; the valid face then appends three.
TEST(UnsoundInput, AFailedFaceWritesNoVertex) {
    std::vector<objl::Vertex> out(1);
    const std::vector<Vector3> positions{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)};
    EXPECT_THROW(MeshLoader::verticesFromFace(out, positions, {}, {}, "f 1 2 3 4"), objl::IndexError);
    EXPECT_EQ(out.size(), 1u);
    MeshLoader::verticesFromFace(out, positions, {}, {}, "f 1 2 3");
    EXPECT_EQ(out.size(), 4u);
}

// Material a is kept, while b, whose "Ns x" line fails, is not stored.
TEST(UnsoundInput, MaterialsReadBeforeAFaultStay) {
    MeshLoader loader;
    const LoadRun run = loadCaptured(loader, "mtllib m\n", "newmtl a\nnewmtl b\nNs x\n");
    EXPECT_TRUE(run.error);
    ASSERT_EQ(loader.materials.size(), 1u);
    EXPECT_EQ(loader.materials[0].name, "a");
}

// An id that was never added gives an empty text, not an error.
TEST(TextSource, UnknownIdReadsAsEmpty) {
    InMemoryTexts texts;
    texts.add(3, "x");
    EXPECT_EQ(texts.text(3), "x");
    EXPECT_EQ(texts.text(4), "");
}

}  // namespace
