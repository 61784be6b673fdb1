/*
 * Parses OBJ text line by line into meshes, and MTL text into materials, taking both texts from a
 * TextSource by resource id. Each face's corners go both to the mesh being built and to the whole
 * load's vertex list, each with its own indices. Group lines and usemtl lines close the mesh being
 * built, and after the last line the usemtl names are matched to the completed meshes in order.
 * Progress goes to standard output on one line that CR rewrites.
 */
#include "mesh/mesh_loader.h"

#include "mesh/objl_text.h"
#include "platform/standard_streams.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using objl::leadingWord;
using objl::restOfLine;
using objl::splitOn;

// An id that was never added gives the empty string.
std::string InMemoryTexts::text(ResourceId id) const {
    const auto found = texts_.find(id);
    return found == texts_.end() ? std::string() : found->second;
}

namespace {

constexpr unsigned kProgressPeriod = 1000;

// Calls f with each line of text: split at LF, the LF belonging to no line, and no empty
// line after a final LF.
template <typename F>
void forEachLine(const std::string& text, F&& f) {
    // The text a, LF, LF, b, LF gives the lines "a", "" and "b"; the empty text gives no line.
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        f(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

void writeOut(const std::string& text) { writeStandardOutput(text); }

// Each CR goes, and the character after it with it. Everything before a CR is already
// free of them, so one pass from the front does what erasing the first CR again and again
// would, without its cost on long lines.
void dropCarriageReturns(std::string& line) {
    // "ab", CR, "cd" becomes "abd"; a CR that ends the line simply goes.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\r') {
            ++i;
            continue;
        }
        line[kept++] = line[i];
    }
    line.resize(kept);
}

// The first `count` values of a "v", "vt" or "vn" line; further values are not read.
std::vector<float> readValues(const std::string& line, std::size_t count) {
    const std::vector<std::string> parts = splitOn(restOfLine(line), " ");
    // Fewer values than needed throw objl::ConversionError naming the line.
    if (parts.size() < count) {
        throw objl::ConversionError("\"" + line + "\" has " + std::to_string(parts.size()) + " values, needs " +
                                    std::to_string(count));
    }
    std::vector<float> values;
    for (std::size_t i = 0; i < count; ++i) values.push_back(objl::readFloat(parts[i]));
    return values;
}

objl::Vector3 readVector3(const std::string& line) {
    const std::vector<float> v = readValues(line, 3);
    return objl::Vector3(v[0], v[1], v[2]);
}

objl::Vector2 readVector2(const std::string& line) {
    const std::vector<float> v = readValues(line, 2);
    return objl::Vector2(v[0], v[1]);
}

// The names of the meshes completed so far, and for each name that meshes were split
// from, the number its next split name starts looking at. Names are only ever added, so
// a number found taken stays taken and no search has to start again from 2.
class MeshNames {
public:
    void add(const std::string& name) { taken_.insert(name); }

    // meshName_N for the smallest N from 2 that no mesh bears yet.
    std::string freshSplitName(const std::string& meshName) {
        // try_emplace starts a new name at 2, and n refers into the map, so the point where the
        // search stopped is kept. With "body_2" taken, "body" gets "body_3"; that name counts as
        // taken only once completeMesh adds it, so the next search starts at 3, finds it taken and
        // gives "body_4".
        unsigned long long& n = nextNumber_.try_emplace(meshName, 2).first->second;
        for (;; ++n) {
            std::string candidate = meshName + "_" + std::to_string(n);
            if (taken_.count(candidate) == 0) return candidate;
        }
    }

private:
    std::unordered_set<std::string> taken_;
    std::unordered_map<std::string, unsigned long long> nextNumber_;
};

// The working state of one OBJ read.
struct ObjReading {
    std::vector<objl::Vector3> positions;
    std::vector<objl::Vector2> texCoords;
    std::vector<objl::Vector3> normals;
    std::vector<objl::Vertex> meshVertices;
    std::vector<std::uint32_t> meshIndices;
    std::vector<std::string> materialNames;
    std::string meshName;
    MeshNames completedNames;
    bool groupOpen = false;
    // Starts at the period, so the first line counts as 1; no progress shows then, because no mesh
    // is named yet.
    unsigned lineCounter = kProgressPeriod;

    // A mesh is completed only when it has both vertices and indices.
    bool meshPending() const { return !meshIndices.empty() && !meshVertices.empty(); }

    void completeMesh(std::vector<objl::Mesh>& meshes, std::string name) {
        objl::Mesh mesh(std::move(meshVertices), std::move(meshIndices));
        completedNames.add(name);
        mesh.name = std::move(name);
        meshes.push_back(std::move(mesh));
        // Cleared after the move, because a moved-from vector is valid but not guaranteed to be
        // empty.
        meshVertices.clear();
        meshIndices.clear();
    }

    void writeProgress() const {
        // CR first, so each report overwrites the previous one on the same terminal line; the
        // triangle figure is the vertex count divided by 3.
        std::string text = "\r- " + meshName;
        text += "\t| vertices > " + std::to_string(positions.size());
        text += "\t| texcoords > " + std::to_string(texCoords.size());
        text += "\t| normals > " + std::to_string(normals.size());
        text += "\t| triangles > " + std::to_string(meshVertices.size() / 3);
        if (!materialNames.empty()) text += "\t| material: " + materialNames.back();
        writeOut(text);
    }
};

}  // namespace

bool MeshLoader::loadTexts(const std::string& objText, const std::string& mtlText) {
    // These ids are local to this call; InMemoryTexts serves only these two texts.
    constexpr ResourceId kObjId = 1;
    constexpr ResourceId kMtlId = 2;
    InMemoryTexts texts;
    texts.add(kObjId, objText);
    texts.add(kMtlId, mtlText);
    return load(kObjId, kMtlId, texts);
}

bool MeshLoader::load(ResourceId objId, ResourceId mtlId, const TextSource& texts) {
    std::string text;
    try {
        // Running out of memory while fetching the text counts as no mesh, and the outputs are
        // cleared only after the text is in hand.
        text = texts.text(objId);
    } catch (const std::bad_alloc&) {
        return false;
    }
    meshes.clear();
    vertices.clear();
    indices.clear();
    readObj(text, mtlId, texts);
    // True when anything came out of the text; errors thrown while converting values pass on to
    // the caller.
    return !(meshes.empty() && vertices.empty() && indices.empty());
}

bool MeshLoader::loadMaterials(ResourceId mtlId, const TextSource& texts) {
    std::string text;
    try {
        text = texts.text(mtlId);
    } catch (const std::bad_alloc&) {
        return false;
    }
    readMtl(text);
    // readMtl always appends its last material, so this is true whenever the text was fetched.
    return !materials.empty();
}

void MeshLoader::readObj(const std::string& text, ResourceId mtlId, const TextSource& texts) {
    ObjReading r;
    forEachLine(text, [&](std::string line) {
        dropCarriageReturns(line);

        // Counting modulo the period writes progress once every 1000 lines, on each line where the
        // count comes back to 1.
        r.lineCounter = (r.lineCounter + 1) % kProgressPeriod;
        if (r.lineCounter == 1 && !r.meshName.empty()) r.writeProgress();

        const std::string word = leadingWord(line);
        const bool namedGroup = word == "o" || word == "g";
        // Any line starting with g, not only the words o and g, starts a group. The first one
        // opens the group and names it ("unnamed" unless the word is o or g). A later one with a
        // mesh pending completes it under the current name and takes the rest of the line as the
        // next name; with nothing pending, it only renames.
        if (namedGroup || (!line.empty() && line[0] == 'g')) {
            if (!r.groupOpen) {
                r.groupOpen = true;
                r.meshName = namedGroup ? restOfLine(line) : "unnamed";
            } else if (r.meshPending()) {
                r.completeMesh(meshes, r.meshName);
                r.meshName = restOfLine(line);
            } else {
                r.meshName = namedGroup ? restOfLine(line) : "unnamed";
            }
            // Starts a fresh terminal line and resets the count for the new group's progress.
            writeOut("\n");
            r.lineCounter = 0;
        }
        if (word == "v") r.positions.push_back(readVector3(line));
        if (word == "vt") r.texCoords.push_back(readVector2(line));
        if (word == "vn") r.normals.push_back(readVector3(line));
        if (word == "f") {
            std::vector<objl::Vertex> face;
            verticesFromFace(face, r.positions, r.texCoords, r.normals, line);
            r.meshVertices.insert(r.meshVertices.end(), face.begin(), face.end());
            vertices.insert(vertices.end(), face.begin(), face.end());
            std::vector<std::uint32_t> local;
            triangulate(local, face);
            // The face's corners were just appended, so face-local index k maps to base + k in
            // each list: with 2 vertices in the mesh before a quad, it now holds 6 and meshBase is
            // 2, so k = 3 becomes 5.
            const std::size_t meshBase = r.meshVertices.size() - face.size();
            const std::size_t loadBase = vertices.size() - face.size();
            for (const std::uint32_t k : local) {
                r.meshIndices.push_back(static_cast<std::uint32_t>(meshBase + k));
                indices.push_back(static_cast<std::uint32_t>(loadBase + k));
            }
        }
        if (word == "usemtl") {
            r.materialNames.push_back(restOfLine(line));
            // Geometry before a usemtl becomes a mesh of its own under a fresh split name, while
            // meshName stays for the meshes that follow.
            if (r.meshPending()) r.completeMesh(meshes, r.completedNames.freshSplitName(r.meshName));
            r.lineCounter = 0;
        }
        // Each mtllib line reads the whole MTL resource again and appends its materials.
        if (word == "mtllib") loadMaterials(mtlId, texts);
    });

    writeOut("\n");
    // The mesh still open at the end keeps the group's current name.
    if (r.meshPending()) r.completeMesh(meshes, r.meshName);

    // The k-th "usemtl" name goes to the k-th completed mesh; a name without a mesh at its
    // position has nothing to go to. Of materials read more than once, the first wins.
    const std::size_t assignable = std::min(r.materialNames.size(), meshes.size());
    if (assignable == 0) return;
    // The keys view the names held inside materials, so materials must not change while the map is
    // in use.
    std::unordered_map<std::string_view, const objl::Material*> firstByName;
    for (const objl::Material& material : materials) firstByName.try_emplace(material.name, &material);
    for (std::size_t k = 0; k < assignable; ++k) {
        const auto found = firstByName.find(r.materialNames[k]);
        if (found != firstByName.end()) meshes[k].material = *found->second;
    }
}

void MeshLoader::verticesFromFace(std::vector<objl::Vertex>& out, const std::vector<objl::Vector3>& positions,
                                  const std::vector<objl::Vector2>& texCoords,
                                  const std::vector<objl::Vector3>& normals, const std::string& line) {
    std::vector<objl::Vertex> face;
    objl::Vertex vertex;
    bool missingNormal = false;
    for (const std::string& token : splitOn(restOfLine(line), " ")) {
        const std::vector<std::string> parts = splitOn(token, "/");
        // Tokens are p, p/t, p//n or p/t/n; a token with more than three parts adds no corner.
        if (parts.empty() || parts.size() > 3) continue;
        // One vertex is reused from corner to corner, so any field a token does not set keeps the
        // previous corner's value.
        vertex.position = objl::elementAt(positions, parts[0]);
        if (parts.size() == 3) {
            vertex.texCoord = parts[1].empty() ? objl::Vector2() : objl::elementAt(texCoords, parts[1]);
            vertex.normal = objl::elementAt(normals, parts[2]);
        } else {
            vertex.texCoord = parts.size() == 2 ? objl::elementAt(texCoords, parts[1]) : objl::Vector2();
            missingNormal = true;  // the normal stays as the previous corner left it
        }
        face.push_back(vertex);
    }
    // Three corners are needed to generate a normal; fewer keep the normals they have.
    if (missingNormal && face.size() >= 3) {
        // The normal of the first three corners, cross(p0 - p1, p2 - p1), goes unnormalised to
        // every corner; MeshArrays brings normals to unit length later.
        const objl::Vector3 normal = objl::cross(face[0].position - face[1].position, face[2].position - face[1].position);
        for (objl::Vertex& corner : face) corner.normal = normal;
    }
    out.insert(out.end(), face.begin(), face.end());
}

void MeshLoader::readMtl(const std::string& text) {
    objl::Material working;
    bool open = false;
    forEachLine(text, [&](const std::string& line) {
        const std::string word = leadingWord(line);
        if (word == "newmtl") {
            // A material is pushed when the next newmtl starts; the last one is pushed after the
            // loop, even when the text had no newmtl at all.
            if (open) {
                materials.push_back(working);
                working = objl::Material();
            } else {
                open = true;
            }
            // "newmtl" and a space make 7 characters, so a line with no name after them gets
            // "none".
            working.name = line.size() > 7 ? objl::trimLineBreaks(restOfLine(line)) : "none";
        } else if (word == "Ka" || word == "Kd" || word == "Ks") {
            const std::vector<std::string> parts = splitOn(restOfLine(line), " ");
            // A colour line with other than three values is skipped, and the colour stays as it
            // was.
            if (parts.size() != 3) return;
            const objl::Vector3 colour(objl::readFloat(parts[0]), objl::readFloat(parts[1]), objl::readFloat(parts[2]));
            (word == "Ka" ? working.Ka : word == "Kd" ? working.Kd : working.Ks) = colour;
        } else if (word == "Ns") {
            working.Ns = objl::readFloat(restOfLine(line));
        } else if (word == "Ni") {
            working.Ni = objl::readFloat(restOfLine(line));
        } else if (word == "d") {
            working.d = objl::readFloat(restOfLine(line));
        } else if (word == "illum") {
            working.illum = objl::readInt(restOfLine(line));
        } else if (word == "map_Ka") {
            working.map_Ka = restOfLine(line);
        } else if (word == "map_Kd") {
            working.map_Kd = restOfLine(line);
        } else if (word == "map_Ks") {
            working.map_Ks = restOfLine(line);
        } else if (word == "map_Ns") {
            working.map_Ns = restOfLine(line);
        } else if (word == "map_d") {
            working.map_d = restOfLine(line);
        } else if (word == "map_Bump" || word == "map_bump" || word == "bump") {
            working.map_bump = restOfLine(line);
        }
    });
    materials.push_back(working);
}
