// Lightens a unit's model for a moment whenever its hit points drop, so every landed blow reads on screen;
// its unit may also tint it for a while in a colour of its own (an enemy's attack wind-up).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Entity;
class MeshRenderer;
}  // namespace engine

namespace game {

class HitFlash : public engine::Behaviour {
public:
    /// Length of the flash, seconds of game time.
    float flashDuration = 0.12f;
    /// How far the colours go towards flashColor, 0 to 1.
    float flashStrength = 0.7f;
    /// The colour the model lightens towards.
    engine::Color flashColor{1.0f, 1.0f, 1.0f, 1.0f};

    /// Listens for hit point changes.
    void onEnable() override;
    /// Puts the colours back if it was flashing.
    void onDisable() override;
    /// Ends the flash once its time is up.
    void onUpdate() override;
    /// Lightens the lit, opaque renderers under this object; a flash already showing starts over.
    void Flash();
    /// Tints the same renderers `strength` of the way towards `color` for `seconds`; replaces a flash
    /// showing.
    void FlashFor(float seconds, const engine::Color& color, float strength);
    /// Ends the flash showing, if any.
    void StopFlash() { restore(); }
    /// Whether a flash is showing.
    [[nodiscard]] bool flashing() const { return !saved_.empty(); }

private:
    /// A renderer and the colour it had before the flash.
    struct Saved {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color color;
    };
    /// Flashes when the unit this object belongs to has fewer hit points than before.
    void onHealthChange(float percentage, engine::Entity* unit);
    /// Gives every flashed renderer its own colour back.
    void restore();

    /// The flashed renderers with their own colours.
    std::vector<Saved> saved_;
    /// Seconds of flash left.
    float left_ = 0.0f;
    /// The unit's share of hit points at the last change; below 0 before the first.
    float lastPercentage_ = -1.0f;
};

}  // namespace game
