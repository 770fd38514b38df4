// The OpenGL headers as the platform layer uses them: the compatibility profile's fixed-function
// calls (matrices, client-side vertex arrays) plus the enumerants of the later versions.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
