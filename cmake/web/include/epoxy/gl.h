// The browser build's stand-in for the desktop's GL loader: WebGL 2 is OpenGL ES 3.0, whose
// functions emscripten links directly.
#pragma once

#include <GLES3/gl3.h>

/// The GL version the desktop renderer checks for (it needs 3.3); WebGL 2 gives everything of it
/// the renderer uses.
inline int epoxy_gl_version() {
    return 33;
}
