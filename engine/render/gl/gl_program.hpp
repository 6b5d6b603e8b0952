#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine::gl {

/// A linked shader program and the places of every uniform the built-in programs use (-1 where
/// a program has no such uniform, which GL ignores).
struct Program {
    GLuint id = 0;
    /// The view whose camera, fog and light values were last loaded into this program.
    unsigned viewSerial = 0;

    // View.
    GLint view = -1, projection = -1, cameraPosition = -1;
    GLint fogMode = -1, fogColor = -1, fogParams = -1;
    GLint ambientSky = -1, ambientEquator = -1, ambientGround = -1;
    GLint hasSun = -1, sunDirection = -1, sunColor = -1;
    GLint lightPosition = -1, lightDirection = -1, lightColor = -1, lightParams = -1;
    // Material.
    GLint color = -1, mainTex = -1, mainST = -1, hasTexture = -1;
    GLint colorscale = -1, grayscale = -1, glossiness = -1, emission = -1, fogScale = -1;
    GLint lightmapMode = -1, lightmap = -1, lightmapDir = -1;
    // Sky and post.
    GLint inverseViewProjection = -1, previousViewProjection = -1;
    GLint skyTint = -1, horizon = -1, ground = -1, exposure = -1, sunSize = -1, stars = -1;
    GLint colorTex = -1, depthTex = -1, amount = -1, samples = -1, sharpDepth = -1;
    // Overlay.
    GLint screenSize = -1, flipV = -1, clip = -1, softness = -1;

    /// Compiles and links; false with the compiler's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Release();
};

}  // namespace engine::gl
