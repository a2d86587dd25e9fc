#pragma once
// The web build's stand-in for libepoxy: WebGL2 is GL ES 3.0, whose entry
// points emscripten links directly, so there is nothing to load.
#include <GLES3/gl3.h>

// Desktop GL calls the renderer makes only on a desktop context; declared
// so the shared source compiles, mapped to their GL ES forms.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<float>(depth)); }
