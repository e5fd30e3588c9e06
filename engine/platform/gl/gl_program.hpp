#pragma once
// The renderer's default shaders: textured quads in design points. In the tinted one the vertex
// colour multiplies the texel (tint and opacity, straight alpha); solid quads sample a white
// texture. The plain one shows the texel as it is, for quads whose colour is opaque white: the
// same pixels without the per-fragment colour (the fragment stage is what a software GPU spends
// its frame on). Both take their attributes at the same fixed locations. A program object
// belongs to the GL context current when it was built.
#include <GLES2/gl2.h>

#include <string>

namespace eng::gl {

struct QuadProgram {
    // Attribute locations, bound before linking.
    static constexpr GLuint aPos = 0, aUV = 1, aColor = 2;
    GLuint program = 0;
    GLint uProjection = -1, uTexture = -1;
};

// Compiles and links a default shader; false (with the driver's message) when it fails.
bool buildQuadProgram(QuadProgram& out, bool tinted, std::string& error);

}  // namespace eng::gl
