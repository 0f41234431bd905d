// Loading the renderer's OpenGL functions through SDL.
#include "Gl.h"

#include <SDL2/SDL_video.h>

namespace engine::gl {

#define KNOCKABOUT_GL_DEFINE(type, name) type name = nullptr;
KNOCKABOUT_GL_FUNCTIONS(KNOCKABOUT_GL_DEFINE)
#undef KNOCKABOUT_GL_DEFINE

int drawCalls = 0;

bool load(const char*& missing) {
    missing = nullptr;
// A failed lookup doesn't stop the loading: later pointers are still filled, and missing keeps the
// first absent name in list order, such as "glClear". The macro's two statements need a
// braces-level expansion.
#define KNOCKABOUT_GL_LOAD(type, name)                                \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name && !missing) missing = "gl" #name;
    KNOCKABOUT_GL_FUNCTIONS(KNOCKABOUT_GL_LOAD)
#undef KNOCKABOUT_GL_LOAD
    return missing == nullptr;
}

}  // namespace engine::gl
