// Text registration and its alignment names.
#include "engine/ui/Text.h"

#include "engine/Reflection.h"

namespace engine {
namespace {
// Registers the alignment names during static initialisation, then the component's fields through
// the reflection block. The constant is there to make the registerEnum call run, and its value is
// not read here. Each string is spelled like its enumerator.
[[maybe_unused]] const bool g_alignment =
    registerEnum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                  {"UpperCenter", TextAlignment::UpperCenter},
                                                  {"UpperRight", TextAlignment::UpperRight},
                                                  {"MiddleLeft", TextAlignment::MiddleLeft},
                                                  {"MiddleCenter", TextAlignment::MiddleCenter},
                                                  {"MiddleRight", TextAlignment::MiddleRight},
                                                  {"LowerLeft", TextAlignment::LowerLeft},
                                                  {"LowerCenter", TextAlignment::LowerCenter},
                                                  {"LowerRight", TextAlignment::LowerRight}});
}  // namespace

// The strings are the reflected names, separate from the members: renaming a member leaves its key
// alone, while changing a string breaks lookups by the old name.
KNOCKABOUT_REFLECT(Text, Behaviour) {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("color", &Text::color);
    t.field("alignment", &Text::alignment);
    t.field("pointerTarget", &Text::pointerTarget);
}

}  // namespace engine
