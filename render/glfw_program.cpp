#include "render/glfw_program.h"

#include "platform/message_box.h"
#include "platform/startup_failure.h"

#include <vector>

namespace {

// The driver's log of a shader or a program, in a box of its own. The two pairs of
// queries have the same types.
void showInfoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<GLchar> log(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    GLsizei written = 0;
    getLog(object, length, &written, log.data());
    showMessageBox(log.data(), "Debug", MessageIcon::Information);
}

GLuint compileStage(GLenum stage, const MarkedTextBuffer& source, const char* failureMessage) {
    const GLuint shader = gl.createShader(stage);
    // A context that claims GL 2.0 but lacks the stage makes no shader: say so, rather than
    // show an empty log.
    if (shader == 0) {
        failStartUp(stage == GL_VERTEX_SHADER ? "OpenGL vertex shaders are missing" : "OpenGL fragment shaders are missing");
    }
    const GLchar* text = source.data();
    gl.shaderSource(shader, 1, &text, nullptr);
    gl.compileShader(shader);
    GLint status = 0;
    gl.getShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == 0) {
        showInfoLog(shader, gl.getShaderiv, gl.getShaderInfoLog);
        gl.deleteShader(shader);
        failStartUp(failureMessage);
    }
    return shader;
}

}  // namespace

GLFWProgram::GLFWProgram(ResourceId vertexId, ResourceId fragmentId) {
    readMarkedTextResource(vertexId, vertexSource_);
    readMarkedTextResource(fragmentId, fragmentSource_);
    programId_ = gl.createProgram();
    vertexShader_ = compileStage(GL_VERTEX_SHADER, vertexSource_, "Vertex shader compilation error");
    fragmentShader_ = compileStage(GL_FRAGMENT_SHADER, fragmentSource_, "Fragment shader compilation error");
    gl.attachShader(programId_, vertexShader_);
    gl.attachShader(programId_, fragmentShader_);
    gl.linkProgram(programId_);
    // Stages that compile may still not fit together (a varying the vertex stage never
    // writes): a program that did not link draws nothing, so it is no program at all.
    GLint linked = 0;
    gl.getProgramiv(programId_, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        showInfoLog(programId_, gl.getProgramiv, gl.getProgramInfoLog);
        failStartUp("Shader program link error");
    }
}

void GLFWProgram::use() const { gl.useProgram(programId_); }

GLint GLFWProgram::uniformLocation(std::string_view name) { return cachedLocation(name, gl.getUniformLocation); }

GLint GLFWProgram::attributeLocation(std::string_view name) { return cachedLocation(name, gl.getAttribLocation); }

GLint GLFWProgram::cachedLocation(std::string_view name, LocationQuery query) {
    const auto hit = locationCache_.find(name);
    if (hit != locationCache_.end()) return hit->second;
    std::string key(name);  // only on a miss: OpenGL wants a terminated name
    const GLint location = query(programId_, key.c_str());
    locationCache_.emplace(std::move(key), location);
    return location;
}
