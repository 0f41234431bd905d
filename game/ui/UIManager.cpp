// Screens are shown and hidden by activating their root objects; showing one also fades the view in.
#include "game/ui/UIManager.h"

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"

namespace game {

// Switches named interface screens by activating and deactivating their root objects, looking
// names up in one list. All screens are hidden at creation, and showing one normally hides the
// rest first, restarts the animators under it and starts a fade-in. The object tree is kept across
// scene loads, so the list and the fader stay usable in the next scene.
KNOCKABOUT_RECORD(UI_Screen) {
    t.field("UI_Name", &UI_Screen::UI_Name);
    t.field("UI_Gameobject", &UI_Screen::UI_Gameobject);
}

KNOCKABOUT_REFLECT(UIManager, engine::Behaviour) {
    t.field("UI_fader", &UIManager::UI_fader);
    t.field("UIMenus", &UIManager::UIMenus);
    t.method("ShowMenu", static_cast<void (UIManager::*)(const std::string&)>(&UIManager::ShowMenu));
    t.method("CloseMenu", &UIManager::CloseMenu);
    t.method("DisableAllScreens", &UIManager::DisableAllScreens);
}

void UIManager::onCreate() {
    DisableAllScreens();
    // The topmost ancestor is kept, not just this object, so everything else under that root
    // survives too.
    engine::Entity& root = transform().root().entity();
    root.scene().keepAcrossScenes(root);
}

void UIManager::ShowMenu(const std::string& name, bool disableAllScreens) {
    if (disableAllScreens) DisableAllScreens();
    const UI_Screen* candidate = nullptr;
    // The loop runs on after a match, so a later entry with the same name replaces an earlier one.
    for (const UI_Screen& screen : UIMenus)
        if (screen.UI_Name == name) candidate = &screen;
    if (candidate && candidate->UI_Gameobject)
        showScreen(*candidate->UI_Gameobject);
    else
        engine::Log::info("no menu found with name: " + name);
    if (!UI_fader) return;
    // Reached even when no screen matched: the fade-in starts regardless, waiting 0.3 s and then
    // ramping for 1 s.
    UI_fader->entity().setActive(true);
    UI_fader->Fade(UIFader::FADE::FadeIn, 1.0f, 0.3f);
}

void UIManager::showScreen(engine::Entity& screen) {
    screen.setActive(true);
    // A screen shown again plays its animations from the start: the stage banner opens at every start.
    for (engine::Animator* animator : screen.findAllInChildren<engine::Animator>()) animator->restart();
}

void UIManager::ShowMenu(const std::string& name) {
    ShowMenu(name, true);
}

void UIManager::CloseMenu(const std::string& name) {
    for (const UI_Screen& screen : UIMenus)
        if (screen.UI_Name == name && screen.UI_Gameobject) screen.UI_Gameobject->setActive(false);
}

void UIManager::DisableAllScreens() {
    for (const UI_Screen& screen : UIMenus) {
        // An entry without an object is logged and skipped, so the remaining screens are still
        // hidden.
        if (screen.UI_Gameobject)
            screen.UI_Gameobject->setActive(false);
        else
            engine::Log::info("Null ref found in UI with name: " + screen.UI_Name);
    }
}

}  // namespace game
