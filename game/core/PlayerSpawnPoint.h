// PlayerSpawnPoint: creates the player character at its own position when the level starts: the one
// chosen on the selection screen, else its default; and beside him player two's, when two play. With two
// players it also keeps those who are down: out of the fight a moment after falling, back beside the
// other with full health on a punch once `rejoinDelay` has passed, while the other still fights. While one
// plays, a punch on a free device brings player two in at the picture's edge.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/INPUTACTION.h"

namespace engine {
class Entity;
class Template;
}  // namespace engine

namespace game {

class PlayerSpawnPoint : public engine::Behaviour {
public:
    /// The character used when none has been chosen (scenes played on their own).
    std::shared_ptr<engine::Template> defaultPlayerPrefab;
    [[nodiscard]] std::shared_ptr<engine::Template> defaultPrefab() const { return defaultPlayerPrefab; }
    /// Says what a template that cannot be a fighter lacks.
    void setDefaultPrefab(std::shared_ptr<engine::Template> prefab);

    /// Where player two starts, from this spawn point (behind player one, as levels run along -x).
    engine::Vec3 secondPlayerOffset{1.2f, 0.0f, -0.5f};

    /// A player who came into the level after its start (pickups learn of him).
    static inline engine::Event<engine::Entity*> onPlayerJoined;

    /// Seconds from a player's fall to when a punch brings him back.
    float rejoinDelay = 3.0f;

    /// Spawns the chosen character, else the default, else logs that there is none; then player two's.
    void onCreate() override;
    /// Listens to both players' actions, for the punch that brings a fallen one back.
    void onEnable() override;
    /// Takes the fallen out of the fight, brings back those who asked, and lets player two join.
    void onUpdate() override;
    /// Player two joins the level with `device`: his fighter (player one's when he chose none) comes in
    /// at the picture's edge behind player one, with full health; false when there is no one to join.
    bool joinMidLevel(SecondDevice device);

    /// `fighter`, player `index`, has fallen while another fights on: the scene's spawn point keeps him.
    static void playerDown(engine::Entity& fighter, int index);
    /// Brings player `index` back beside a player still in the fight, when he is down, may come back and
    /// someone still fights; whether he came back.
    bool rejoin(int index);
    /// Whether player `index` is down (out of the fight, or about to leave it).
    [[nodiscard]] bool isDown(int index) const;
    /// Player `index` is down and his wait is over: a punch would bring him back.
    [[nodiscard]] bool mayComeBack(int index) const;

    /// Makes `fighter` player `index`'s: his input, and a lighter shade when he wears player one's
    /// fighter.
    static void assignPlayer(engine::Entity& fighter, int index, bool lighter);

private:
    /// A player who is down.
    struct Fallen {
        engine::Ref<engine::Entity> fighter;
        int index = 0;
        /// Game time of the fall.
        double since = 0.0;
    };
    std::vector<Fallen> fallen_;
    /// A fallen player's punch seen this frame, by player.
    bool punched_[2] = {false, false};

    void onPlayerOneAction(INPUTACTION action) { punched_[0] = punched_[0] || action == INPUTACTION::PUNCH; }
    void onPlayerTwoAction(INPUTACTION action) { punched_[1] = punched_[1] || action == INPUTACTION::PUNCH; }
    /// Where a player joining stands: at `first`'s depth, just inside the picture's edge behind him.
    [[nodiscard]] static engine::Vec3 atThePicturesEdge(const engine::Entity& first);
    /// Where a player coming back stands: beside `other`, towards the middle of the picture.
    [[nodiscard]] static engine::Vec3 besideInView(const engine::Entity& other);

    /// Creates the template with its own rotation, then moves it to `position`.
    engine::Entity* loadPlayer(const engine::Template& playerPrefab, engine::Vec3 position);
    /// Spawns player two's character (player one's when he chose none) beside player one.
    void loadSecondPlayer(const std::shared_ptr<engine::Template>& first);
};

}  // namespace game
