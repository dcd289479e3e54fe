#include "platform/GlShaders.h"

#include "platform/Gl.h"
#include "platform/ShaderSource.h"

namespace platform {

// The instance matrix takes attribute slots 2..5, the vertex colour slot 6 (white for meshes
// without colours: a part baked into a merged mesh keeps its colour there, one per triangle).
// Normals use the cofactor matrix, the inverse transpose up to a factor, so non-uniform scales
// light correctly and cheaply. Meshes carry no texture coordinates: a texture is laid flat over the
// local x-z square [-0.5, 0.5]^2, the top of the picture toward +z, which is how discs and quads
// are built. The mesh shaders are built with and without TEXTURED, so that untextured meshes
// pay nothing for textures (on a software renderer even an unused lookup costs). Builds with
// NEAR_CUT serve see-through draws only: their discard would cost the opaque world its early
// depth test. FLAT_LIT serves meshes whose triangles each have one normal: a facet's light is the
// same at every pixel of it, so it is worked out once per corner, not once per pixel (on a
// software renderer the pixels are most of a frame's work).
const char* const kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
#ifdef FLAT_LIT
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
flat out vec4 vLit;
flat out vec3 vLitBack;  // the back of a two-sided sheet
#else
out vec3 vNormal;
flat out vec4 vColor;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
#ifdef TEXTURED
    vUv = vec2(aPos.x + 0.5, 0.5 - aPos.z);
#endif
    mat3 m = mat3(aModel);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float s = dot(m[0], cof[0]) < 0.0 ? -1.0 : 1.0;
#ifdef FLAT_LIT
    vec3 n = normalize(s * (cof * aNormal));
    vec4 base = uColor * aColor;
    float d = dot(n, -uLightDir);  // and -d on the back, exactly
    vLit = vec4(base.rgb * (uAmbient + uLightColor * max(d, 0.0)), base.a);
    vLitBack = base.rgb * (uAmbient + uLightColor * max(-d, 0.0));
#else
    vNormal = s * (cof * aNormal);
    vColor = aColor;
#endif
    gl_Position = uViewProj * (aModel * vec4(aPos, 1.0));
}
)";

const char* const kMeshFs = R"(
#ifdef FLAT_LIT
flat in vec4 vLit;
flat in vec3 vLitBack;
#else
in vec3 vNormal;
flat in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#ifdef NEAR_CUT
uniform float uNearCut;  // depth along the view; w is that depth
#endif
out vec4 fragColor;
void main() {
#ifdef NEAR_CUT
    if (1.0 / gl_FragCoord.w < uNearCut) discard;
#endif
#ifdef FLAT_LIT
    vec4 lit = gl_FrontFacing ? vLit : vec4(vLitBack, vLit.a);
#ifdef TEXTURED
    lit *= texture(uTex, vUv);
#endif
    fragColor = lit;
#else
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;  // the back of a two-sided sheet
    float d = max(dot(n, -uLightDir), 0.0);
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * d), base.a);
#endif
}
)";

// The 2D layer: corners already in clip space (UiBatch), each with its place in the texture and
// its quad's colour, flat so that a colour reaches every pixel exactly as it was given.
const char* const kUiVs = R"(#version 330 core
layout(location = 0) in vec4 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = aPos;
}
)";

const char* const kUiFs = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

namespace {

unsigned compile(GLenum type, const std::string& written, std::string& error) {
    const std::string src = shaderFor(kTargetShaderLanguage, written);
    const GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned linkProgram(const std::string& vs, const std::string& fs, std::string& error) {
    const GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    const GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader does not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace platform
