// Help panel: an eased slide of its anchored position, then removal.
#include "game/ui/UIHelpText.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/UIRect.h"
#include "game/core/MathUtilities.h"
#include "game/input/InputManager.h"

namespace game {

KNOCKABOUT_REFLECT(UIHelpText, engine::Behaviour) {
    t.field("MenuDisplayTime", &UIHelpText::MenuDisplayTime);
    t.field("LerpTime", &UIHelpText::LerpTime);
    t.field("inputmanager", &UIHelpText::inputmanager);
    t.field("DestroyOnFinish", &UIHelpText::DestroyOnFinish);
}

void UIHelpText::onStart() {
    inputmanager = entity().scene().find<InputManager>();
    startRoutine(HideMenu(MenuDisplayTime));
}

void UIHelpText::onUpdate() {
    if (inputmanager && inputmanager->UseTouchScreenInput && !entity().markedForDestroy())
        entity().scene().destroy(entity());
}

engine::Routine UIHelpText::HideMenu(float delay) {
    co_await engine::seconds(delay);
    const engine::Ref<engine::UIRect> rect = entity().get<engine::UIRect>();
    const engine::Vec2 start = rect ? rect->anchoredPosition : engine::Vec2(0.0f);
    // Up by the panel's own height.
    const engine::Vec2 end = start + engine::Vec2(0.0f, rect ? rect->sizeDelta.y : 0.0f);
    float p = 0.0f;
    while (true) {
        if (rect) {
            const float k = MathUtilities::CoSinLerp(0.0f, 1.0f, p);
            rect->anchoredPosition = start + (end - start) * k;
        }
        // A zero slide time ends after one frame instead of dividing by zero.
        p = LerpTime > 0.0f ? p + engine::Time::delta() / LerpTime : 1.0f;
        co_await engine::nextFrame();
        if (p >= 1.0f) break;
    }
    if (DestroyOnFinish) entity().scene().destroy(entity());
}

}  // namespace game
