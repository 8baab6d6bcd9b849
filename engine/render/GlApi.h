// The GL entry points: libepoxy on the desktop, the browser's WebGL 2 (GL ES 3.0) on the web.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
