// The built-in player (--bot): plays as a person at a keyboard would, through the scripted input backend,
// and looks at the game only as a player does: where the units on screen are, what they are doing, their
// hit points, the pickups lying about, the hand pointer and the screens shown. It picks a fighter by the
// seed, walks (or runs) to the nearest enemy, lines up in depth, punches and kicks in chains, jump-kicks
// and dash-punches now and then, grabs, knees and throws, blocks an attack it sees coming, takes weapons
// and health, follows the hand pointer on, and presses punch on the game-over screen and a key on an
// advert.
//
// As a novice (--bot novice) it stands in for a new player: it walks up to enemies as the bot does, but
// sees what they do 0.3 s late, never blocks, goes for no pickups, and presses punch, kick and jump at
// random at the rate of a person mashing keys.
//
// A bot for player two (--bot 2, --bot partner) plays the same way on the keyboard's second layout: it
// joins on the selection screen and steps its own choice, fights with its own fighter, and punches to come
// back when it is down.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
class Entity;
class Scene;
class ScriptedInput;
}  // namespace engine

namespace app {

class Bot {
public:
    /// A bot whose choices (fighter, when to jump-kick) follow `seed`; a novice plays as a new player.
    /// With `fighter` ("Rook") it picks that fighter instead of one by the seed. `player` 1 plays player
    /// two.
    explicit Bot(uint64_t seed, bool novice = false, std::string fighter = {}, int player = 0);

    /// Puts the scripted backend on the live input service; false when there is no input service.
    bool install();
    /// Player two's bot beside a person: the scripted backend leaves every key but player two's to the
    /// devices.
    bool installBesideAPerson();
    /// Presses through `other`'s scripted backend (two bots at one machine).
    void shareInput(const Bot& other) { input_ = other.input_; }
    /// Player one's bot waits on the selection screen until player two has joined.
    void waitForPartner() { waitForPartner_ = true; }
    /// Looks at the screen after a frame and sets the keys for the next one.
    void afterFrame(engine::Engine& engine);
    /// The portrait the bot goes for on the selection screen, of those named (their fighters, in order).
    [[nodiscard]] int wantedPortrait(const std::vector<std::string>& fighters);

private:
    /// A unit as seen on screen.
    struct Unit {
        engine::Vec3 position{0.0f};
        int state = 0;
        int hp = 0;
        uint64_t id = 0;
        /// Winding up or running a charge along its line.
        bool charging = false;
        /// Throws knives: a player knows him by his look.
        bool thrower = false;
        /// Can be taken hold of when staggered (not the boss: a player learns that by trying).
        bool holdable = true;
        /// A boss winding up a blow: how far either side along x it reaches (0: none), and whether it
        /// knocks down (those the bot steps back from rather than trust a block).
        float windUpReach = 0.0f;
        bool windUpFloors = false;
    };
    /// What there is to see this frame.
    struct View {
        engine::Entity* player = nullptr;
        engine::Vec3 position{0.0f};
        int state = 0;
        int hp = 0;
        int maxHp = 0;
        int facing = 0;
        bool armed = false;
        bool itemInRange = false;
        /// Holding an enemy (after walking into it staggered), and running.
        bool holding = false;
        bool running = false;
        std::vector<Unit> enemies;
        /// Enemies on screen that have fallen for good.
        std::vector<uint64_t> fallen;
        std::vector<engine::Vec3> weapons;
        std::vector<engine::Vec3> health;
        /// Crates, barrels and the like on screen.
        std::vector<engine::Vec3> props;
        /// Knives flying at the fighter's side of the street: where each is and which way (+1 or -1 on x).
        std::vector<std::pair<engine::Vec3, float>> knives;
        bool handPointer = false;
    };

    /// A house advert on screen: let go of everything and press a key now and then until it goes.
    bool dismissAdvert(engine::Scene& scene);
    /// The selection screen: step to the wanted portrait, then confirm.
    bool pickFighter(engine::Scene& scene);
    /// The game-over screen: punch now and then.
    bool retry(engine::Engine& engine);
    /// A level with a living player: move, fight, block, take things.
    void play(const View& view);
    /// Fills in what is on screen.
    [[nodiscard]] View look(engine::Scene& scene) const;
    /// Steps towards `goal` (x along the level, z in depth); true once there.
    bool walkTo(const View& view, engine::Vec3 goal, float slackX, float slackZ);
    /// Fights `enemy`, which is the nearest.
    void fight(const View& view, const Unit& enemy);
    /// The side of the nearest enemy within reach that is swinging at the player, or 0.
    [[nodiscard]] int attackComing(const View& view) const;
    /// Walks on to the right (world -x), jumping over what holds it up.
    void walkOn(const View& view);
    /// Remembers where enemies were seen; forgets those it finds gone.
    void remember(const View& view);
    /// The remembered place of an enemy out of sight nearest to the player, if any.
    [[nodiscard]] const engine::Vec3* rememberedEnemy(const View& view) const;
    /// Punches a prop standing in the way; false when there is none close.
    bool breakProp(const View& view);
    /// Presses one punch or kick of a chain (a novice: whatever comes to hand).
    void strike();
    /// A novice's press: punch, kick or jump at random, a few times a second.
    void mash();
    /// Blocks a swing in reach, turning to face it first; true while that is all it does this frame.
    bool block(const View& view);
    /// Jumps a knife about to hit it that it cannot block now; whether it jumped.
    bool jumpKnife(const View& view);
    /// The enemy to fight: the nearest, or a thrower left standing with the others down.
    [[nodiscard]] const Unit& target(const View& view, const Unit& nearest) const;
    /// What a novice reacts to: the enemies as they were a reaction time ago (none before).
    void seeLate(View& view);
    /// Hemmed in by enemies standing close all round: punch and kick together for the spin; whether it did.
    bool desperationSpin(const View& view);
    /// Holding an enemy: knees it twice, then throws it forward; true while it holds one.
    bool kneeAndThrow(const View& view);
    /// A chain that ends in a grab: closes in and lines up before the jab, then walks into the staggered
    /// enemy; false when it is for the jab to come now.
    bool closeInToGrab(const View& view, const Unit& enemy, int side);
    /// Far from the enemy along the street: taps twice towards it to run; true while it taps.
    bool runUp(const View& view, int side, float dx, float dz);
    /// A charge coming along the player's line: steps out of it in depth; true while that is all it does.
    bool dodgeCharge(const View& view);
    /// The depth just out of the line of a charge at `chargerZ`, on the side with more street.
    [[nodiscard]] static float outOfLine(const View& view, float chargerZ);
    /// A boss winding up a blow in reach that a block will not take (a slam, or any once the bot has blocked
    /// its fill): steps back along x out of its reach; true while that is all it does.
    bool stepBack(const View& view);
    /// The boss in reach whose wind-up the bot steps back from, if any.
    [[nodiscard]] const Unit* windUpToStepFrom(const View& view) const;

    /// Player two's key for player one's key name (the same name for player one's bot).
    [[nodiscard]] std::string keyFor(const std::string& key) const;
    /// This bot's fighter: the "Player"-tagged one of its player's number.
    [[nodiscard]] engine::Entity* ownPlayer(engine::Scene& scene) const;
    /// Player two joins on the selection screen, then steps his choice; true while it does.
    bool joinAndPick(engine::Scene& scene);

    /// Holds or lets go of a key from the next frame on.
    void hold(const std::string& key, bool down);
    /// Presses and lets go of a key within the next frame.
    void tap(const std::string& key);
    /// Lets go of every movement key.
    void stopWalking();
    /// A number in [0, 1) from the bot's own generator (the game's is left alone).
    [[nodiscard]] float chance();

    engine::ScriptedInput* input_ = nullptr;
    uint64_t rng_ = 0;
    /// Which player this bot plays (0 player one).
    int player_ = 0;
    /// Player one's bot confirms only once player two's has joined.
    bool waitForPartner_ = false;
    /// Plays as a new player.
    bool novice_ = false;
    /// The fighter asked for by name ("" picks by the seed).
    std::string fighter_;
    /// A novice's enemies as seen over the last reaction time, oldest first.
    std::deque<std::vector<Unit>> seen_;
    /// Frame of a novice's next press.
    uint64_t nextPress_ = 0;
    uint64_t frame_ = 0;
    std::set<std::string> held_;
    /// The portrait chosen on the selection screen (-1 before).
    int portrait_ = -1;
    /// Frames to wait before the next press on a menu.
    int menuWait_ = 0;
    /// Frame of the last attack press.
    uint64_t lastAttack_ = 0;
    /// The first frame the next spin may come.
    uint64_t nextSpin_ = 0;
    /// Presses in the current chain, whether it is a kick chain, and whether it ends in a grab.
    int chainPresses_ = 0;
    bool kickChain_ = false;
    bool grabChain_ = false;
    /// Frame the grabbing chain began.
    uint64_t grabSince_ = 0;
    /// Knees given to the enemy held now.
    int knees_ = 0;
    /// How far into the two taps of a run it is (0: not tapping).
    int runTaps_ = 0;
    /// How much of the last second or so went on blocking (0–1): a fighter who only blocks never wins.
    float blockLoad_ = 0.0f;
    /// Blocking until this frame.
    uint64_t blockUntil_ = 0;
    /// A jump kick: the frame at which to kick in the air (0: none planned).
    uint64_t jumpKickAt_ = 0;
    /// Pickups the bot could not get to, given up for this level; the one it goes for and since when.
    std::vector<engine::Vec3> givenUp_;
    engine::Vec3 itemGoal_{0.0f};
    uint64_t itemSince_ = 0;
    /// Goes for a pickup unless it has been given up; false when it gives up now.
    bool goFor(const engine::Vec3& item);
    /// Where the player came into this level: the level's closed end is just behind it.
    float startX_ = 0.0f;
    /// The player has been out in the street, clear of that end, in this level.
    bool outOfCorner_ = false;
    /// The player object last seen; a new one (restart, next level) starts the memory afresh.
    uint64_t playerSerial_ = 0;
    /// Where enemies out of sight were seen last, by their object's serial.
    std::vector<std::pair<uint64_t, engine::Vec3>> memory_;
    /// Progress check while moving: where the player was and since when it has not moved.
    engine::Vec3 lastPosition_{0.0f};
    uint64_t stillSince_ = 0;
    /// Closest the player has come to the enemy it goes for, and since when it has come no closer.
    float approach_ = 0.0f;
    uint64_t approachTarget_ = 0;
    uint64_t approachSince_ = 0;
    /// Frames left of a detour in depth, and the depth it goes to, when an enemy cannot be reached.
    int detour_ = 0;
    float detourZ_ = 0.0f;
    /// Frames left of a sidestep out of a corner.
    int sidestep_ = 0;
    /// Progress check while walking on: where the player was and when.
    float stuckX_ = 0.0f;
    uint64_t stuckSince_ = 0;
    /// Frames the next look back lasts; each fruitless one looks further.
    uint64_t lookBack_ = 120;
};

}  // namespace app
