#pragma once
// The renderer's default shader: textured, vertex-coloured quads in design points. The vertex
// colour multiplies the texel (tint and opacity, straight alpha); solid quads sample a white
// texture. The program object belongs to the GL context current when it was built.
#include <GLES2/gl2.h>

#include <string>

namespace eng::gl {

struct QuadProgram {
    GLuint program = 0;
    GLint aPos = -1, aUV = -1, aColor = -1;
    GLint uProjection = -1, uTexture = -1;
};

// Compiles and links the default shader; false (with the driver's message) when it fails.
bool buildQuadProgram(QuadProgram& out, std::string& error);

}  // namespace eng::gl
