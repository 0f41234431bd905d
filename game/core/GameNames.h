// GameNames: the names shared between code, scenes, templates and animation controllers. They are
// compared exactly, so every component addresses them through these constants.
#pragma once

namespace game {

/// Tags set on scene objects.
namespace Tags {
/// The player character's root object.
inline constexpr const char* Player = "Player";
/// An enemy's root object.
inline constexpr const char* Enemy = "Enemy";
}  // namespace Tags

/// Layer names of the project settings.
namespace LayerNames {
inline constexpr const char* Player = "Player";
inline constexpr const char* Enemy = "Enemy";
/// Breakable scenery.
inline constexpr const char* DestroyableObject = "DestroyableObject";
/// Ground and walls.
inline constexpr const char* Environment = "Environment";
/// A dying enemy moves here so hit checks no longer find it.
inline constexpr const char* Default = "Default";
}  // namespace LayerNames

/// Animation parameters; each controller declares those its code sets.
namespace AnimParams {
inline constexpr const char* MovementSpeed = "MovementSpeed";
inline constexpr const char* isGrounded = "isGrounded";
inline constexpr const char* Falling = "Falling";
inline constexpr const char* JumpInProgress = "JumpInProgress";
inline constexpr const char* JumpUp = "JumpUp";
inline constexpr const char* JumpKickActive = "JumpKickActive";
/// A bool on the player's controller, a trigger on the enemies'.
inline constexpr const char* Defend = "Defend";
inline constexpr const char* Pickup = "Pickup";
/// Hit reactions are "Hit1" and "Hit2", picked with equal chance.
inline constexpr const char* HitPrefix = "Hit";
inline constexpr const char* Hit1 = "Hit1";
inline constexpr const char* Hit2 = "Hit2";
inline constexpr const char* KnockDown_Up = "KnockDown_Up";
inline constexpr const char* KnockDown_Down = "KnockDown_Down";
inline constexpr const char* KnockDown_End = "KnockDown_End";
inline constexpr const char* StandUp = "StandUp";
inline constexpr const char* GroundHit = "GroundHit";
inline constexpr const char* Idle = "Idle";
/// A bool on the player's controller, a trigger on the enemies'.
inline constexpr const char* Death = "Death";
inline constexpr const char* isDead = "isDead";
}  // namespace AnimParams

/// Messages sent by method name to every component of one object.
namespace Messages {
inline constexpr const char* Death = "Death";
inline constexpr const char* Ready = "Ready";
inline constexpr const char* ItemInRange = "ItemInRange";
inline constexpr const char* ItemOutOfRange = "ItemOutOfRange";
inline constexpr const char* OnPickup = "OnPickup";
/// To a fighter: hear this player's input (0 player one, 1 player two).
inline constexpr const char* setPlayerIndex = "setPlayerIndex";
/// To a fighter coming back into the fight.
inline constexpr const char* Revive = "Revive";
/// To both sides of a blow: freeze for the seconds given.
inline constexpr const char* HitStop = "HitStop";
}  // namespace Messages

/// Methods called after a delay on the caller's own component, and named routines.
namespace DelayedCalls {
inline constexpr const char* Ready = "Ready";
inline constexpr const char* pickupItem = "pickupItem";
inline constexpr const char* PlayMusic = "PlayMusic";
inline constexpr const char* SetEnemyTactics = "SetEnemyTactics";
inline constexpr const char* SetZSpread = "SetZSpread";
inline constexpr const char* HideOnDestroy = "HideOnDestroy";
inline constexpr const char* loadLevel = "loadLevel";
inline constexpr const char* RestartScene = "RestartScene";
inline constexpr const char* LeaveLevel = "LeaveLevel";
inline constexpr const char* DestroyGO = "DestroyGO";
/// The end of a unit model's hit-stop freeze.
inline constexpr const char* EndFreeze = "EndFreeze";
/// The player's knock-down routine, started and stopped by name.
inline constexpr const char* KnockDownSequence = "KnockDownSequence";
}  // namespace DelayedCalls

/// Sounds the code asks for by fixed name; the audio player's list must hold them.
namespace SoundNames {
/// Default level music.
inline constexpr const char* Music = "Music";
inline constexpr const char* FootStep = "FootStep";
inline constexpr const char* Drop = "Drop";
inline constexpr const char* DefendHit = "DefendHit";
inline constexpr const char* EnemyGroundPunchHit = "EnemyGroundPunchHit";
inline constexpr const char* EnemyDeath = "EnemyDeath";
inline constexpr const char* ButtonStart = "ButtonStart";
}  // namespace SoundNames

/// Mixer groups code routes sounds into, which the pause menu's volumes act on.
namespace MixerGroups {
inline constexpr const char* Music = "Music";
inline constexpr const char* Effects = "SFX";
}  // namespace MixerGroups

/// Menu screens the code shows by name.
namespace ScreenNames {
inline constexpr const char* TouchScreenControls = "TouchScreenControls";
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* LevelComplete = "LevelComplete";
}  // namespace ScreenNames

/// Named resources loaded at run time (projectile templates are named by animation events).
namespace ResourceNames {
inline constexpr const char* GameSettings = "GameSettings";
inline constexpr const char* AudioPlayer = "AudioPlayer";
inline constexpr const char* InputManager = "InputManager";
inline constexpr const char* UI = "UI";
inline constexpr const char* GameCamera = "GameCamera";
inline constexpr const char* HitEffect = "HitEffect";
}  // namespace ResourceNames

}  // namespace game
