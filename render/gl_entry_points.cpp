#include "render/gl_entry_points.h"

#include <cstdio>
#include <type_traits>

GlEntryPoints gl;

namespace {

// The version string begins "<major>.<minor>"; a context without the language gives none.
bool hasShadingLanguage110() {
    const auto* text = gl.getString != nullptr ? reinterpret_cast<const char*>(gl.getString(GL_SHADING_LANGUAGE_VERSION)) : nullptr;
    int major = 0, minor = 0;
    return text != nullptr && std::sscanf(text, "%d.%d", &major, &minor) == 2 && major * 100 + minor >= 110;
}

}  // namespace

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
    if (result.firstMissingRequired == nullptr && !hasShadingLanguage110()) {
        result.missingCapability = "OpenGL Shading Language 1.10";
    }
    // Asked only of a current context: without one the library reports an error.
    if (GLFWwindow* context = glfwGetCurrentContext()) {
        gl.floatTextures = glfwGetWindowAttrib(context, GLFW_CONTEXT_VERSION_MAJOR) >= 3 ||
                           glfwExtensionSupported("GL_ARB_texture_float") == GLFW_TRUE;
    }
    return result;
}
