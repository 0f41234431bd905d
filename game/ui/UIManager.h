// The interface root's screen switcher: knows every menu screen by name, shows and hides them, and fades
// the view in whenever a screen is shown. The interface root it sits on survives scene loads.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/ui/UIFader.h"
#include "game/ui/UI_Screen.h"

namespace game {

class UIManager : public engine::Behaviour {
public:
    /// The fader used when a screen is shown.
    engine::Ref<UIFader> UI_fader;
    /// Every screen; with duplicate names the last one is shown.
    std::vector<UI_Screen> UIMenus;

    /// Hides every screen and keeps the interface root across scene loads.
    void onCreate() override;

    /// Shows the screen named `name` (hiding all others first when asked) and fades the view in.
    void ShowMenu(const std::string& name, bool disableAllScreens);
    /// Shows the screen named `name` alone.
    void ShowMenu(const std::string& name);
    /// Hides every screen named `name`.
    void CloseMenu(const std::string& name);
    /// Hides every screen, in list order.
    void DisableAllScreens();

private:
    static void showScreen(engine::Entity& screen);
};

}  // namespace game
