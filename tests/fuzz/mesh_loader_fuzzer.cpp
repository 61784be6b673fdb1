// Feeds arbitrary OBJ and MTL texts through the loader, the same way it reads resources:
// the input up to its first NUL byte is the OBJ text, the rest the MTL text that every
// "mtllib" line reads. The loader may refuse the text with a LoadError; anything else
// (a crash, a sanitizer report, another exception, a broken result) is a finding.
#include "mesh/mesh_loader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// Every index within the vertices of its mesh, and the meshes within the loader's vertices.
void requireIndicesInBounds(const MeshLoader& loader) {
    std::size_t meshVertices = 0;
    for (const objl::Mesh& mesh : loader.meshes) {
        for (const std::uint32_t index : mesh.indices) require(index < mesh.vertices.size());
        meshVertices += mesh.vertices.size();
    }
    for (const std::uint32_t index : loader.indices) require(index < loader.vertices.size());
    require(meshVertices <= loader.vertices.size());
}

// Two costs of the loader grow faster than its input by design: ear clipping is cubic in a
// face's corners, and every "mtllib" line reads the whole material text again and keeps
// its materials. At the lengths the fuzzer builds, inputs that only measure those would
// end as timeouts or out-of-memory reports; they are passed over, while long lines of
// every other kind and many mesh splits stay in reach. Both bounds hold for any line the
// loader may see, since dropping carriage returns never adds a space or a line.
constexpr std::size_t kMostSpacesOnALine = 512;            // so a face has at most 513 corners
constexpr std::size_t kMostMaterialTextReread = 1u << 20;  // OBJ lines times MTL bytes

bool withinDesignedCosts(const std::string& obj, const std::string& mtl) {
    std::size_t lines = 1, spaces = 0;
    for (const char c : obj) {
        if (c == '\n') {
            ++lines;
            spaces = 0;
        } else if (c == ' ' && ++spaces > kMostSpacesOnALine) {
            return false;
        }
    }
    return lines <= kMostMaterialTextReread / std::max<std::size_t>(mtl.size(), 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string obj = input.substr(0, split);
    const std::string mtl = split == std::string::npos ? std::string() : input.substr(split + 1);
    if (!withinDesignedCosts(obj, mtl)) return -1;  // not kept in the corpus either

    MeshLoader loader;
    try {
        const bool loaded = loader.loadTexts(obj, mtl);
        requireIndicesInBounds(loader);
        // It says it loaded exactly when it stored something.
        require(loaded == !(loader.meshes.empty() && loader.vertices.empty() && loader.indices.empty()));
    } catch (const objl::LoadError&) {
        // Refused: whatever was stored before the fault must still be sound.
        requireIndicesInBounds(loader);
    }
    return 0;
}
