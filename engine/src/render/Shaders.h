// Shader text shared by the renderer's drawers.
#pragma once

namespace engine::render::shaders {

/// Fragment body of every drawer: the interpolated colour, times the bound texture when TEXTURED is
/// defined (the untextured variant saves the software renderer a sample per pixel).
extern const char* const kColorFragment;

}  // namespace engine::render::shaders
