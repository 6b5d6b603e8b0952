/*
 * Turns pairs of GLSL sources into linked GL programs and records where their uniforms live.
 * Program::Build compiles both stages through Compile, links them, looks up the uniforms by name
 * and fixes the sampler units; a failure at any step puts the GL log in the caller's error string
 * and returns false. Every call needs a current GL context. The sources carry no version line of
 * their own, because Compile puts the platform's one in front.
 */
#include "engine/render/gl/gl_program.hpp"

#include <vector>

namespace engine::gl {
namespace {

// Desktop GL 3.3 core; the browser's WebGL 2 is OpenGL ES 3.0, whose shaders also name their
// default precision.
#ifdef __EMSCRIPTEN__
constexpr const char* kVersionLine =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
// GLSL requires the version directive to come before any other code, so it is passed as the first
// of the two source parts.
constexpr const char* kVersionLine = "#version 330 core\n";
#endif

// Returns the compiled shader, which the caller must delete, or 0 with the log in `error`. The two
// strings are joined by GL, so line numbers in the log also count the version line.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {kVersionLine, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL reports a length of 0 when there is no log. One zeroed byte then still gives a
    // terminated, empty string to append.
    std::vector<char> log(static_cast<std::size_t>(std::max(1, length)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error =
        std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

bool Program::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex)
        return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        // The vertex stage already compiled, so it has to be freed here before giving up.
        glDeleteShader(vertex);
        return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // An attached shader is only marked for deletion and goes away with the program, so these
    // calls leave a single object, `id`, to release.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(1, length)));
        glGetProgramInfoLog(id, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        // Sets `id` back to 0, so a failed link does not leave a program name behind.
        Release();
        return false;
    }
    const auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
    view = at("u_view");
    projection = at("u_projection");
    cameraPosition = at("u_cameraPosition");
    fogMode = at("u_fogMode");
    fogColor = at("u_fogColor");
    fogParams = at("u_fogParams");
    fogScale = at("u_fogScale");
    ambientSky = at("u_ambientSky");
    ambientEquator = at("u_ambientEquator");
    ambientGround = at("u_ambientGround");
    hasSun = at("u_hasSun");
    sunDirection = at("u_sunDirection");
    sunColor = at("u_sunColor");
    // For a uniform array this is the place of its first element, from which a single glUniform
    // call with a count can fill several.
    lightPosition = at("u_lightPosition[0]");
    lightDirection = at("u_lightDirection[0]");
    lightColor = at("u_lightColor[0]");
    lightParams = at("u_lightParams[0]");
    color = at("u_color");
    mainTex = at("u_mainTex");
    mainST = at("u_mainST");
    hasTexture = at("u_hasTexture");
    colorscale = at("u_colorscale");
    grayscale = at("u_grayscale");
    glossiness = at("u_glossiness");
    emission = at("u_emission");
    lightmapMode = at("u_lightmapMode");
    lightmap = at("u_lightmap");
    lightmapDir = at("u_lightmapDir");
    inverseViewProjection = at("u_inverseViewProjection");
    previousViewProjection = at("u_previousViewProjection");
    skyTint = at("u_skyTint");
    horizon = at("u_horizon");
    ground = at("u_ground");
    exposure = at("u_exposure");
    sunSize = at("u_sunSize");
    stars = at("u_stars");
    colorTex = at("u_colorTex");
    depthTex = at("u_depthTex");
    amount = at("u_amount");
    samples = at("u_samples");
    sharpDepth = at("u_sharpDepth");
    screenSize = at("u_screenSize");
    flipV = at("u_flipV");
    clip = at("u_clip");
    softness = at("u_softness");
    // Fixed texture units: 0 main, 1 lightmap, 2 lightmap direction, 3 depth.
    glUseProgram(id);
    // Sampler units are stored in the program and glUniform writes to the one in use, so setting
    // them once here is enough. A program without one of these samplers has -1 there, which GL
    // skips.
    glUniform1i(mainTex, 0);
    glUniform1i(colorTex, 0);
    glUniform1i(lightmap, 1);
    glUniform1i(lightmapDir, 2);
    glUniform1i(depthTex, 3);
    glUseProgram(0);
    return true;
}

void Program::Release() {
    if (id)
        glDeleteProgram(id);
    id = 0;
}

}  // namespace engine::gl
