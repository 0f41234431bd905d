// Hit flash: colours saved, lightened for a moment, put back; driven by the unit's hit point changes.
#include "game/camera/HitFlash.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/HealthSystem.h"

namespace game {

// Turns a drop in a unit's hit points into a short tint of its renderers. onHealthChange starts a
// flash through Flash and FlashFor, which stores the colours in saved_ before tinting; onUpdate
// counts left_ down and restore puts them back. A non-empty saved_ is what marks a flash as
// running.
KNOCKABOUT_REFLECT(HitFlash, engine::Behaviour) {
    t.field("flashDuration", &HitFlash::flashDuration);
    t.field("flashStrength", &HitFlash::flashStrength);
    t.field("flashColor", &HitFlash::flashColor);
    t.method("Flash", &HitFlash::Flash);
}

void HitFlash::onEnable() {
    listen(HealthSystem::onHealthChange, &HitFlash::onHealthChange);
}

void HitFlash::onDisable() {
    restore();
}

void HitFlash::onUpdate() {
    if (saved_.empty()) return;
    left_ -= engine::Time::delta();
    if (left_ <= 0.0f) restore();
}

void HitFlash::Flash() {
    FlashFor(flashDuration, flashColor, flashStrength);
}

void HitFlash::FlashFor(float seconds, const engine::Color& color, float strength) {
    // Has to precede the loop: during a running flash the tinted colours would otherwise be saved
    // as the renderers' own.
    restore();
    left_ = seconds;
    for (engine::MeshRenderer* r : entity().findAllInChildren<engine::MeshRenderer>()) {
        // Shadows and effects are unlit, see-through parts stay as they are.
        if (!r->lit || r->color.a < 1.0f) continue;
        saved_.push_back({engine::Ref<engine::MeshRenderer>(r), r->color});
        const engine::Color own = r->color;
        r->color = engine::math::lerp(own, color, strength);
        // The lerp moves alpha too, so the renderer's own is put back.
        r->color.a = own.a;
    }
}

void HitFlash::onHealthChange(float percentage, engine::Entity* unit) {
    if (unit != &entity() && unit != entity().parent()) return;
    // The first report only sets the baseline, since lastPercentage_ starts at -1.
    const bool dropped = lastPercentage_ >= 0.0f && percentage < lastPercentage_;
    lastPercentage_ = percentage;
    if (dropped) Flash();
}

void HitFlash::restore() {
    for (Saved& s : saved_)
        if (s.renderer) s.renderer->color = s.color;
    saved_.clear();
    left_ = 0.0f;
}

}  // namespace game
