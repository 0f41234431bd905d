// One named menu screen: a whole sub-tree of the interface, shown by activating its root.
#pragma once

#include <string>

#include "engine/Entity.h"
#include "engine/Ref.h"

namespace game {

struct UI_Screen {
    /// The screen's name, compared exactly.
    std::string UI_Name;
    /// The screen's root object.
    engine::Ref<engine::Entity> UI_Gameobject;
};

}  // namespace game
