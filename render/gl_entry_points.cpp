#include "render/gl_entry_points.h"

GlEntryPoints gl;

namespace {

enum class Need { Required, Optional };

template <typename Function>
void load(Function& slot, const char* name, GlLoadResult& result, Need need = Need::Required) {
    slot = reinterpret_cast<Function>(glfwGetProcAddress(name));
    if (slot != nullptr) return;
    ++result.missing;
    if (need == Need::Required && result.firstMissingRequired == nullptr) result.firstMissingRequired = name;
}

}  // namespace

GlLoadResult loadGlEntryPoints() {
    GlLoadResult result;
    load(gl.cullFace, "glCullFace", result);
    load(gl.frontFace, "glFrontFace", result);
    load(gl.disable, "glDisable", result);
    load(gl.enable, "glEnable", result);
    load(gl.createProgram, "glCreateProgram", result);
    load(gl.createShader, "glCreateShader", result);
    load(gl.shaderSource, "glShaderSource", result);
    load(gl.compileShader, "glCompileShader", result);
    load(gl.getShaderiv, "glGetShaderiv", result);
    load(gl.getShaderInfoLog, "glGetShaderInfoLog", result);
    load(gl.deleteShader, "glDeleteShader", result);
    load(gl.attachShader, "glAttachShader", result);
    load(gl.linkProgram, "glLinkProgram", result);
    load(gl.useProgram, "glUseProgram", result);
    load(gl.getUniformLocation, "glGetUniformLocation", result);
    load(gl.getAttribLocation, "glGetAttribLocation", result);
    load(gl.uniform1f, "glUniform1f", result);
    load(gl.uniformMatrix4fv, "glUniformMatrix4fv", result);
    load(gl.genTextures, "glGenTextures", result);
    load(gl.activeTexture, "glActiveTexture", result);
    load(gl.bindTexture, "glBindTexture", result);
    load(gl.texStorage2D, "glTexStorage2D", result, Need::Optional);
    load(gl.texImage2D, "glTexImage2D", result);
    load(gl.texSubImage2D, "glTexSubImage2D", result);
    load(gl.texParameteri, "glTexParameteri", result);
    load(gl.genBuffers, "glGenBuffers", result);
    load(gl.bindBuffer, "glBindBuffer", result);
    load(gl.bufferData, "glBufferData", result);
    load(gl.enableVertexAttribArray, "glEnableVertexAttribArray", result);
    load(gl.vertexAttribPointer, "glVertexAttribPointer", result);
    load(gl.clear, "glClear", result);
    load(gl.viewport, "glViewport", result);
    load(gl.drawElements, "glDrawElements", result);
    return result;
}
