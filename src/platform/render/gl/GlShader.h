#pragma once
// A linked GLSL program. Shader bodies are written once in the subset that GLSL 3.30 core and
// GLSL ES 3.00 share; the version line (and the ES precision lines) are prepended to suit the
// context, so the same sources run on the desktop and on a phone.
#include <string>

namespace platform {

class GlShader {
public:
    /// GLSL of `float FogFactor(float distance)` and its uniforms (uFogColor; uFog: mode 0 off,
    /// 1 linear, 2 exp, 3 exp², then start, end, density), for the shaders that fog.
    static const char* const FOG_GLSL;

    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    /// Compiles and links the two bodies; false with a logged error naming `name`.
    bool Load(const std::string& name, const char* vertexBody, const char* fragmentBody);
    /// Makes the program current.
    void Use() const;
    /// Location of uniform `uniform` (-1 when the program does not use it).
    int Uniform(const char* uniform) const;
    /// True once linked.
    bool Ok() const { return program_ != 0; }

private:
    unsigned program_ = 0;
};

}  // namespace platform
