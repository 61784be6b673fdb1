#include "render/gl_entry_points.h"

#include <type_traits>

GlEntryPoints gl;

GlLoadResult loadGlEntryPoints() {
    GlLoadResult result;
    forEachEntryPoint(gl, [&result](auto& slot, const char* name, EntryPointNeed need) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(glfwGetProcAddress(name));
        if (slot != nullptr) return;
        ++result.missing;
        if (need == EntryPointNeed::Required && result.firstMissingRequired == nullptr) {
            result.firstMissingRequired = name;
        }
    });
    return result;
}
