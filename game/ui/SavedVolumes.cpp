// The volumes under the keys "music_volume" and "effects_volume".
#include "game/ui/SavedVolumes.h"

#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/UserSettings.h"
#include "engine/audio/Audio.h"
#include "game/core/GameNames.h"
#include "game/ui/PauseMenu.h"

namespace game::SavedVolumes {
namespace {
// Moves two volumes between the engine's user settings and the pause menu, whose values are the
// working copy both ways. Loading checks each stored number, then sends both menu values to the
// mixer groups, so the mixer is set even when nothing usable was stored. Saving writes the menu
// values out and leaves the mixer alone.
constexpr const char* kMusicKey = "music_volume";
constexpr const char* kEffectsKey = "effects_volume";

void read(const char* key, float& volume) {
    const std::optional<double> kept = engine::UserSettings::number(key);
    if (!kept) return;
    // Both ends are accepted; a stored 1.2 or a NaN fails the test, leaves the volume untouched
    // and is logged.
    if (*kept >= 0.0 && *kept <= 1.0) {
        volume = static_cast<float>(*kept);
        return;
    }
    std::ostringstream value;
    value << *kept;
    engine::Log::info("settings: " + engine::UserSettings::place() + ": \"" + key + "\" is " + value.str() +
                      ", outside 0 to 1; the default holds");
}
}  // namespace

void load() {
    read(kMusicKey, PauseMenu::musicVolume);
    read(kEffectsKey, PauseMenu::effectsVolume);
    engine::Audio::setGroupVolume(MixerGroups::Music, PauseMenu::musicVolume);
    engine::Audio::setGroupVolume(MixerGroups::Effects, PauseMenu::effectsVolume);
}

void save() {
    engine::UserSettings::setNumber(kMusicKey, PauseMenu::musicVolume);
    engine::UserSettings::setNumber(kEffectsKey, PauseMenu::effectsVolume);
}

}  // namespace game::SavedVolumes
