/*
 * Builds the program for drawing quads from one of two shader pairs, tinted or plain.
 * buildQuadProgram compiles both stages, fixes the attribute locations, links, and only then fills
 * in the caller's QuadProgram. Every step needs a current GL context, and each failure deletes
 * what was made so far and leaves a message in `error`.
 */
#include "engine/platform/gl/gl_program.hpp"

#include <vector>

namespace eng::gl {
namespace {

// uProjection: xy scale and zw offset from design points to clip space.
constexpr const char* kTintedVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
uniform vec4 uProjection;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPos * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// The position formula matches the tinted shader's, so a quad covers the same pixels with either
// program. aColor is absent, and buildQuadProgram does not bind it here.
constexpr const char* kPlainVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUV;
uniform vec4 uProjection;
varying vec2 vUV;
void main() {
    gl_Position = vec4(aPos * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vUV = aUV;
}
)";

// High precision where the GPU has it: mediump coordinates smear pictures wider than 1024 px.
constexpr const char* kTintedFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUV) * vColor;
}
)";

constexpr const char* kPlainFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUV;
void main() {
    gl_FragColor = texture2D(uTexture, vUV);
}
)";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing zero in the length. When there is no log, one zero byte is still
    // allocated, so the result is an empty string.
    std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, with the shader object already deleted, so the caller has only its earlier
// objects to clean up.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    if (!shader) {
        error = "glCreateShader failed";
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool buildQuadProgram(QuadProgram& out, bool tinted, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, tinted ? kTintedVertexShader : kPlainVertexShader, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, tinted ? kTintedFragmentShader : kPlainFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at link time, so these calls must come before glLinkProgram. Fixed
    // locations let one set of vertex pointers serve both programs.
    glBindAttribLocation(program, QuadProgram::aPos, "aPos");
    glBindAttribLocation(program, QuadProgram::aUV, "aUV");
    if (tinted) glBindAttribLocation(program, QuadProgram::aColor, "aColor");
    glLinkProgram(program);
    glDeleteShader(vs);  // flagged; freed with the program
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + infoLog(program, true);
        // This also frees the two shaders, which were only waiting for the program to let go of
        // them.
        glDeleteProgram(program);
        return false;
    }
    // `out` is written only after a successful link; on failure it keeps what it held.
    out.program = program;
    out.uProjection = glGetUniformLocation(program, "uProjection");
    out.uTexture = glGetUniformLocation(program, "uTexture");
    return true;
}

}  // namespace eng::gl
