/*
 * Builds a program in two stages: each body is compiled behind a header picked for the live
 * context, then the pair is linked. A program already held is replaced only once the new one has
 * linked, so a failed load leaves it usable, and the driver's message goes to the log.
 */
#include "platform/render/gl/GlShader.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/diagnostics/Log.h"

namespace platform {

// Returns 1 for no fog and 0 for full fog. In linear mode with start 10 and end 30, a distance of
// 15 gives (30 - 15) / 20 = 0.75. An end at or before the start would divide by zero or run
// backwards, so it becomes a hard step at the start.
const char* const GlShader::FOG_GLSL = R"(
uniform vec3 uFogColor;
uniform vec4 uFog;
float FogFactor(float d) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) {
        float span = uFog.z - uFog.y;
        if (span <= 0.0) return d < uFog.y ? 1.0 : 0.0;
        return clamp((uFog.z - d) / span, 0.0, 1.0);
    }
    float x = uFog.w * max(d, 0.0);
    return uFog.x < 2.5 ? exp(-x) : exp(-x * x);
}
)";

namespace {

const char* Header() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\nprecision highp float;\n"
                                   "precision mediump sampler2D;\n";
}

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // One zeroed byte at the least, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* body) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {Header(), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    Log::Error("shader {} ({}): {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
               InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Load(const std::string& name, const char* vertexBody, const char* fragmentBody) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The program keeps its attached shaders alive; deleting them here only flags them, and GL
    // frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("shader {}: link failed: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

void GlShader::Use() const {
    glUseProgram(program_);
}

int GlShader::Uniform(const char* uniform) const {
    return glGetUniformLocation(program_, uniform);
}

}  // namespace platform
