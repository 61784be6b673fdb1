#pragma once

// GLFW brings in the platform's GL/gl.h with the calling convention set up right.
#include <GLFW/glfw3.h>
#include <GL/glext.h>

#include <functional>

// Every OpenGL entry point the program calls, asked of the context once it is current.
// Core 1.1 functions take their type from gl.h, later ones from glext.h.
struct GlEntryPoints {
    // fixed state
    decltype(&::glCullFace) cullFace = nullptr;
    decltype(&::glFrontFace) frontFace = nullptr;
    decltype(&::glDisable) disable = nullptr;
    decltype(&::glEnable) enable = nullptr;
    // programs
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    PFNGLGETATTRIBLOCATIONPROC getAttribLocation = nullptr;
    PFNGLUNIFORM1FPROC uniform1f = nullptr;
    PFNGLUNIFORMMATRIX4FVPROC uniformMatrix4fv = nullptr;
    // textures
    decltype(&::glGenTextures) genTextures = nullptr;
    PFNGLACTIVETEXTUREPROC activeTexture = nullptr;
    decltype(&::glBindTexture) bindTexture = nullptr;
    PFNGLTEXSTORAGE2DPROC texStorage2D = nullptr;  // may be missing: see GLFWTexture
    decltype(&::glTexImage2D) texImage2D = nullptr;
    decltype(&::glTexSubImage2D) texSubImage2D = nullptr;
    decltype(&::glTexParameteri) texParameteri = nullptr;
    // buffers and drawing
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
    decltype(&::glClear) clear = nullptr;
    decltype(&::glViewport) viewport = nullptr;
    decltype(&::glDrawElements) drawElements = nullptr;

    // What the context offers beyond GL 2.0 that the program adapts to, read with the
    // entry points: GL 3.0 or GL_ARB_texture_float (float texture formats).
    bool floatTextures = false;
    // Whether the context was reset (a driver update, a GPU that hung), where it can say:
    // set only where it offers GL_ARB_robustness or GL_KHR_robustness, so not one of the
    // entry points the loader counts.
    PFNGLGETGRAPHICSRESETSTATUSARBPROC getGraphicsResetStatus = nullptr;
};

// The process's entry points; filled by loadGlEntryPoints.
extern GlEntryPoints gl;

struct GlLoadResult {
    int missing = 0;  // entry points not found, the optional one included
    // The first one not found that the program cannot do without; null when all are there.
    const char* firstMissingRequired = nullptr;
};

// Where an entry point is asked for by name; null when the driver does not have it.
using GlProcLookup = std::function<GLFWglproc(const char* name)>;

// Fills gl from the current context (by default glfwGetProcAddress: the context first, then
// the system's GL library), and its capabilities. Only glTexStorage2D is optional (drivers
// before GL 4.2 may lack it). Every context gets a table of its own: the saver makes a
// new one after a reset.
GlLoadResult loadGlEntryPoints(const GlProcLookup& lookup = glfwGetProcAddress);

enum class EntryPointNeed { Required, Optional };

// The one list of the table's entry points: visit(slot, GL name, need) for each, in order.
template <typename Visit>
void forEachEntryPoint(GlEntryPoints& table, Visit&& visit) {
    visit(table.cullFace, "glCullFace", EntryPointNeed::Required);
    visit(table.frontFace, "glFrontFace", EntryPointNeed::Required);
    visit(table.disable, "glDisable", EntryPointNeed::Required);
    visit(table.enable, "glEnable", EntryPointNeed::Required);
    visit(table.createProgram, "glCreateProgram", EntryPointNeed::Required);
    visit(table.createShader, "glCreateShader", EntryPointNeed::Required);
    visit(table.shaderSource, "glShaderSource", EntryPointNeed::Required);
    visit(table.compileShader, "glCompileShader", EntryPointNeed::Required);
    visit(table.getShaderiv, "glGetShaderiv", EntryPointNeed::Required);
    visit(table.getShaderInfoLog, "glGetShaderInfoLog", EntryPointNeed::Required);
    visit(table.deleteShader, "glDeleteShader", EntryPointNeed::Required);
    visit(table.attachShader, "glAttachShader", EntryPointNeed::Required);
    visit(table.linkProgram, "glLinkProgram", EntryPointNeed::Required);
    visit(table.getProgramiv, "glGetProgramiv", EntryPointNeed::Required);
    visit(table.getProgramInfoLog, "glGetProgramInfoLog", EntryPointNeed::Required);
    visit(table.useProgram, "glUseProgram", EntryPointNeed::Required);
    visit(table.getUniformLocation, "glGetUniformLocation", EntryPointNeed::Required);
    visit(table.getAttribLocation, "glGetAttribLocation", EntryPointNeed::Required);
    visit(table.uniform1f, "glUniform1f", EntryPointNeed::Required);
    visit(table.uniformMatrix4fv, "glUniformMatrix4fv", EntryPointNeed::Required);
    visit(table.genTextures, "glGenTextures", EntryPointNeed::Required);
    visit(table.activeTexture, "glActiveTexture", EntryPointNeed::Required);
    visit(table.bindTexture, "glBindTexture", EntryPointNeed::Required);
    visit(table.texStorage2D, "glTexStorage2D", EntryPointNeed::Optional);
    visit(table.texImage2D, "glTexImage2D", EntryPointNeed::Required);
    visit(table.texSubImage2D, "glTexSubImage2D", EntryPointNeed::Required);
    visit(table.texParameteri, "glTexParameteri", EntryPointNeed::Required);
    visit(table.genBuffers, "glGenBuffers", EntryPointNeed::Required);
    visit(table.bindBuffer, "glBindBuffer", EntryPointNeed::Required);
    visit(table.bufferData, "glBufferData", EntryPointNeed::Required);
    visit(table.enableVertexAttribArray, "glEnableVertexAttribArray", EntryPointNeed::Required);
    visit(table.vertexAttribPointer, "glVertexAttribPointer", EntryPointNeed::Required);
    visit(table.clear, "glClear", EntryPointNeed::Required);
    visit(table.viewport, "glViewport", EntryPointNeed::Required);
    visit(table.drawElements, "glDrawElements", EntryPointNeed::Required);
}
