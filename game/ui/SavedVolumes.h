// The pause menu's music and effects volumes, kept for the player's next run in the engine's user
// settings: read when the game starts, written on every change. While the app has opened no place for
// the settings (tests, headless runs) nothing is read or kept.
#pragma once

namespace game::SavedVolumes {

/// Reads the kept volumes into the pause menu's and puts them on the mixer groups; a value outside 0–1 is
/// reported and the default kept.
void load();
/// Keeps the pause menu's volumes.
void save();

}  // namespace game::SavedVolumes
