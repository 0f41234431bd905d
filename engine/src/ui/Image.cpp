// Image registration.
#include "engine/ui/Image.h"

#include "engine/Reflection.h"

namespace engine {

// Registers the image's colour, sprites and pointer flag with reflection under the names given
// here.
KNOCKABOUT_REFLECT(Image, Behaviour) {
    t.field("color", &Image::color);
    t.field("sprite", &Image::sprite);
    t.field("overrideSprite", &Image::overrideSprite);
    t.field("pointerTarget", &Image::pointerTarget);
}

}  // namespace engine
