/*
 * Fills the global table by looking up each listed entry point, counting misses and remembering
 * the first required one, then reads float-texture support and the reset query from the current
 * context. Both capabilities are cleared first, so a context without them never keeps an earlier
 * context's values.
 */
#include "render/gl_entry_points.h"

#include <type_traits>

GlEntryPoints gl;

GlLoadResult loadGlEntryPoints(const GlProcLookup& lookup) {
    GlLoadResult result;
    forEachEntryPoint(gl, [&result, &lookup](auto& slot, const char* name, EntryPointNeed need) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(lookup(name));
        if (slot != nullptr) return;
        // Every miss counts, the optional glTexStorage2D included.
        ++result.missing;
        if (need == EntryPointNeed::Required && result.firstMissingRequired == nullptr) {
            result.firstMissingRequired = name;
        }
    });
    gl.floatTextures = false;
    gl.getGraphicsResetStatus = nullptr;
    // Asked only of a current context: without one the library reports an error.
    if (GLFWwindow* context = glfwGetCurrentContext()) {
        gl.floatTextures = glfwGetWindowAttrib(context, GLFW_CONTEXT_VERSION_MAJOR) >= 3 ||
                           glfwExtensionSupported("GL_ARB_texture_float") == GLFW_TRUE;
        // Some libraries hand out a function for any name, so the extension decides.
        if (glfwExtensionSupported("GL_ARB_robustness") == GLFW_TRUE ||
            glfwExtensionSupported("GL_KHR_robustness") == GLFW_TRUE) {
            // The ARB name is tried first; the loop stops at the first name that resolves.
            for (const char* name : {"glGetGraphicsResetStatusARB", "glGetGraphicsResetStatus"}) {
                if (gl.getGraphicsResetStatus != nullptr) break;
                gl.getGraphicsResetStatus = reinterpret_cast<PFNGLGETGRAPHICSRESETSTATUSARBPROC>(lookup(name));
            }
        }
    }
    return result;
}
