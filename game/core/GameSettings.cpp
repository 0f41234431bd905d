// GameSettings registration as a settings asset. Each value is checked as it is read; the front door reads
// the asset at start-up, so a broken one is told before the first scene, whole, whether or not a level
// reads it later.
#include "game/core/GameSettings.h"

#include "engine/Reflection.h"
#include "game/core/ValueChecks.h"

namespace game {
namespace {
// A standstill, or a game run thousands of times too fast, is a mistake in the data.
constexpr double kMinTimeScale = 0.01;
constexpr double kMaxTimeScale = 100.0;
// Frame rates data may ask for (0: as fast as the display allows).
constexpr double kMaxFramerate = 1000.0;

// A checked float or int field of the settings, by member.
template <class V>
auto checked(const char* name, V GameSettings::*member, double lo, double hi) {
    return [=](GameSettings& s, V v) { setChecked("GameSettings", name, s.*member, v, lo, hi); };
}
template <class V>
auto getter(V GameSettings::*member) {
    return [=](const GameSettings& s) { return s.*member; };
}
}  // namespace

KNOCKABOUT_REFLECT(GameSettings, engine::Asset) {
    t.property("timeScale", getter(&GameSettings::timeScale),
               checked("timeScale", &GameSettings::timeScale, kMinTimeScale, kMaxTimeScale));
    t.property("framerate", getter(&GameSettings::framerate),
               checked("framerate", &GameSettings::framerate, 0.0, kMaxFramerate));
    t.field("showFPSCounter", &GameSettings::showFPSCounter);
    t.property("MusicVolume", getter(&GameSettings::MusicVolume),
               checked("MusicVolume", &GameSettings::MusicVolume, 0.0, 1.0));
    t.property("SFXVolume", getter(&GameSettings::SFXVolume),
               checked("SFXVolume", &GameSettings::SFXVolume, 0.0, 1.0));
}

}  // namespace game
