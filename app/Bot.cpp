// The bot's eyes and hands. Each frame it looks at what is on screen, then decides in a fixed order: wait
// out its own hit reactions, block an attack it sees coming, take health when hurt, take a weapon when
// nothing is close, fight the nearest enemy, else walk on. Every choice depends only on what it sees and
// on its own generator, so a seed gives the same run every time.
#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/RunOutcome.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ads/AdvertOverlay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/core/PlayerSpawnPoint.h"
#include "game/core/UNITSTATE.h"
#include "game/core/UnitState.h"
#include "game/enemy/EnemyAI.h"
#include "game/input/InputManager.h"
#include "game/level/BreakableObject.h"
#include "game/level/Projectile.h"
#include "game/player/HealthPickup.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/player/WeaponPickup.h"
#include "game/ui/CharSelection.h"
#include "game/ui/HandPointer.h"
#include "game/ui/UICharSelectionPortrait.h"

namespace app {
namespace {
using game::UNITSTATE;

// Where the bot stands to hit: this far from the enemy along x, within this much of its depth.
constexpr float kStrikeDistance = 0.9f;
constexpr float kReachX = 1.25f;
constexpr float kTooCloseX = 0.45f;
constexpr float kReachZ = 0.6f;
// How far from where it came in the bot walks before it takes on the first wave.
constexpr float kOutOfCorner = 2.5f;
// Frames between attack presses: each press continues the chain inside its combo window.
constexpr uint64_t kAttackEvery = 7;
// Presses in a chain before the bot thinks again about punch or kick.
constexpr int kChainLength = 4;
// Chains that end in a grab when they stagger the enemy, and the knees before the throw.
constexpr float kGrabChance = 0.3f;
constexpr int kKneesBeforeThrow = 2;
// Where a grabbing chain jabs from: close and in line, so the jab's push leaves the enemy within a hold.
constexpr float kGrabFromX = 0.6f;
constexpr float kGrabLineZ = 0.15f;
// How long a grabbing chain tries before it gives up on the grab.
constexpr uint64_t kGrabFrames = 60;
// Further than this along the street the bot runs up; a running punch from within this knocks down.
constexpr float kRunFromX = 3.5f;
constexpr float kDashReachX = 1.5f;
// How long a block is held after the swing is over, frames.
constexpr uint64_t kBlockFrames = 6;
// Past this share of recent time spent blocking, the bot hits back instead; the share follows the last
// second or so.
constexpr float kMostBlocking = 0.5f;
constexpr float kBlockLoadRate = 0.02f;
// An attack this close, in front, is worth blocking.
constexpr float kThreatX = 2.2f;
constexpr float kThreatZ = 1.3f;
// A knife flying at the fighter this close is blocked like a blow.
constexpr float kKnifeThreatX = 3.0f;
constexpr float kKnifeThreatZ = 0.8f;
// A knife this close that cannot be blocked is jumped.
constexpr float kKnifeJumpX = 2.0f;
// Frames between the take-off of a jump kick and the kick.
constexpr uint64_t kJumpKickDelay = 8;
// Hurt by at least this much, the bot goes for health it can see.
constexpr int kHurtBy = 5;
// Frames without progress before the bot jumps or turns back.
constexpr uint64_t kStuckFrames = 90;
constexpr uint64_t kTurnBackFrames = 300;
// The spin: this many standing enemies within its reach make the bot pay hit points for it, while it has
// more than the spin costs; then it lets this many frames pass before the next.
constexpr int kSurroundedBy = 3;
constexpr float kSpinReach = 1.5f;
constexpr int kSpinCost = 3;
constexpr uint64_t kSpinEvery = 60;
// A charge reaches this far either side of its line in depth (half its hit box and a fighter's body); a
// fighter can stand this far either side of the street's middle.
constexpr float kChargeLineZ = 1.25f;
constexpr float kHalfStreet = 2.1f;
// A boss's blow is stepped back from to this far beyond its reach: a fighter's body and a little.
constexpr float kStepBackClear = 0.7f;
// Frames between presses on an advert that has not gone yet.
constexpr uint64_t kAdvertPressEvery = 30;
// A novice reacts this many frames (0.3 s) late, and mashes a key every so many frames (about four to
// seven presses a second) while an enemy is this close.
constexpr size_t kReactionFrames = 18;
constexpr uint64_t kMashFastest = 8;
constexpr uint64_t kMashSlowest = 16;
constexpr float kMashWithin = 2.5f;

int toInt(UNITSTATE s) {
    return static_cast<int>(s);
}

bool isOneOf(int state, std::initializer_list<UNITSTATE> states) {
    return std::any_of(states.begin(), states.end(), [state](UNITSTATE s) { return toInt(s) == state; });
}

uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// What a player sees of a unit: a body on screen.
bool onScreen(const engine::Vec3& position) {
    const engine::Camera* camera = engine::Camera::main();
    return !camera || camera->sees(position + engine::Vec3(0.0f, 0.9f, 0.0f), engine::Vec3(0.4f, 0.9f, 0.4f));
}

float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Whether there is street under a point: a player sees the gaps in the quay.
bool groundAt(float x, float z) {
    static const engine::LayerMask ground = engine::LayerMask::of({game::LayerNames::Environment});
    return engine::Physics::raycast({x, 1.5f, z}, {0.0f, -1.0f, 0.0f}, 3.0f, ground).has_value();
}

// Whether the way along x from `x` (by `dir`, +1 or -1) at depth z has ground under it for a few metres.
bool wayClear(float x, float z, float dir) {
    for (const float ahead : {0.8f, 2.0f, 3.2f, 4.4f})
        if (!groundAt(x + dir * ahead, z)) return false;
    return true;
}

// The middle of the street's depth where the player stands, between the walls it can see either side.
float streetMiddle(const engine::Vec3& at) {
    static const engine::LayerMask walls =
        engine::LayerMask::of({"LevelWalls", game::LayerNames::Environment});
    const engine::Vec3 from = at + engine::Vec3(0.0f, 1.0f, 0.0f);
    const auto front = engine::Physics::raycast(from, {0.0f, 0.0f, 1.0f}, 8.0f, walls);
    const auto back = engine::Physics::raycast(from, {0.0f, 0.0f, -1.0f}, 8.0f, walls);
    if (!front || !back) return at.z;
    return (front->point.z + back->point.z) / 2.0f;
}

// The fighters of the selection screen's portraits, in order ("" for a portrait without one).
std::vector<std::string> fighterNames(const game::CharSelection& selection) {
    std::vector<std::string> fighters;
    for (const auto& portrait : selection.portraits) {
        const game::UICharSelectionPortrait* p = portrait.get();
        fighters.push_back(p && p->PlayerPrefab ? p->PlayerPrefab->root().value("name", "") : "");
    }
    return fighters;
}

// The blow a boss is winding up, or null (his charge has its own dodge).
const game::DamageObject* bossWindUp(const game::EnemyAI& enemy) {
    if (!enemy.isBoss || enemy.enemyState != UNITSTATE::ATTACK || enemy.chargeComing()) return nullptr;
    return enemy.lastAttack.get();
}

// Whether the fighter at `at` can walk `metres` along x by `dir`: street under the end, no wall on the way.
bool roomToStepBack(const engine::Vec3& at, float dir, float metres) {
    static const engine::LayerMask walls = engine::LayerMask::of({"LevelWalls"});
    const engine::Vec3 from = at + engine::Vec3(0.0f, 1.0f, 0.0f);
    return groundAt(at.x + dir * metres, at.z) &&
           !engine::Physics::raycast(from, {dir, 0.0f, 0.0f}, metres, walls).has_value();
}

int hitPoints(const engine::Entity& unit) {
    const auto* health = unit.get<game::HealthSystem>();
    return health ? health->CurrentHp : 0;
}
}  // namespace

Bot::Bot(uint64_t seed, bool novice, std::string fighter, int player)
    : rng_(seed), player_(player), novice_(novice), fighter_(std::move(fighter)) {}

bool Bot::install() {
    // The function keys are no fighter's: a person watching keeps them (F3 shows the profile overlay).
    std::vector<engine::Key> functionKeys;
    for (int n = static_cast<int>(engine::Key::F1); n <= static_cast<int>(engine::Key::F15); ++n)
        functionKeys.push_back(static_cast<engine::Key>(n));
    input_ = engine::ScriptedInput::install(functionKeys);
    return input_ != nullptr;
}

bool Bot::installBesideAPerson() {
    std::vector<engine::Key> personsKeys;
    for (int n = 0; n < static_cast<int>(engine::kKeyCount); ++n)
        if (!game::kSecondLayout.holds(static_cast<engine::Key>(n)))
            personsKeys.push_back(static_cast<engine::Key>(n));
    input_ = engine::ScriptedInput::install(personsKeys);
    return input_ != nullptr;
}

std::string Bot::keyFor(const std::string& key) const {
    if (player_ == 0) return key;
    static const std::pair<const char*, const char*> kSecond[] = {{"left", "a"}, {"right", "d"}, {"up", "w"},
                                                                  {"down", "s"}, {"z", "f"},     {"x", "g"},
                                                                  {"c", "h"},    {"space", "r"}};
    for (const auto& [first, second] : kSecond)
        if (key == first) return second;
    return key;
}

engine::Entity* Bot::ownPlayer(engine::Scene& scene) const {
    for (engine::Entity* p : scene.findAllWithTag(game::Tags::Player))
        if (game::PlayerCombat::playerIndexOf(*p) == player_) return p;
    return nullptr;
}

float Bot::chance() {
    return static_cast<float>(splitmix(rng_) >> 40) / static_cast<float>(1ull << 24);
}

int Bot::wantedPortrait(const std::vector<std::string>& fighters) {
    if (portrait_ >= 0 || fighters.empty()) return portrait_;
    // The draw is made either way, so a run with the seed's own fighter named plays as without.
    portrait_ = static_cast<int>(splitmix(rng_) % fighters.size());
    if (fighter_.empty()) return portrait_;
    const auto named = std::find(fighters.begin(), fighters.end(), fighter_);
    if (named != fighters.end())
        portrait_ = static_cast<int>(named - fighters.begin());
    else
        engine::Log::error("bot: no fighter \"" + fighter_ + "\" on the selection screen");
    return portrait_;
}

void Bot::hold(const std::string& name, bool down) {
    const std::string key = keyFor(name);
    if (!input_ || held_.contains(key) == down) return;
    if (down) {
        input_->press(key);
        held_.insert(key);
    } else {
        input_->release(key);
        held_.erase(key);
    }
}

void Bot::tap(const std::string& key) {
    if (input_) input_->tap(keyFor(key));
}

void Bot::stopWalking() {
    for (const char* key : {"left", "right", "up", "down"}) hold(key, false);
}

void Bot::afterFrame(engine::Engine& engine) {
    ++frame_;
    if (!input_) return;
    engine::Scene& scene = engine.scene();
    if (dismissAdvert(scene) || pickFighter(scene) || retry(engine)) return;
    View view = look(scene);
    if (!view.player) {
        stopWalking();
        hold("c", false);
        // Down while the other fights on, or player two not in yet: a punch now and then brings the
        // fighter (back) in, as a person would.
        const auto* spawn = scene.find<game::PlayerSpawnPoint>();
        const bool wantsIn =
            spawn && (spawn->isDown(player_) || (player_ == 1 && !game::GlobalPlayerData::twoPlayers()));
        if (wantsIn && frame_ % 40 == 0) tap("z");
        return;
    }
    if (view.player->serial() != playerSerial_) {
        playerSerial_ = view.player->serial();
        startX_ = view.position.x;
        outOfCorner_ = false;
        memory_.clear();
        givenUp_.clear();
        seen_.clear();
    }
    if (novice_) seeLate(view);
    play(view);
}

bool Bot::pickFighter(engine::Scene& scene) {
    const game::CharSelection* selection = scene.find<game::CharSelection>();
    if (!selection) return false;
    stopWalking();
    if (menuWait_ > 0) {
        --menuWait_;
        return true;
    }
    if (player_ == 1) return joinAndPick(scene);
    int selected = -1;
    for (size_t i = 0; i < selection->portraits.size(); ++i)
        if (const auto* p = selection->portraits[i].get(); p && p->Selected) selected = static_cast<int>(i);
    const int wanted = wantedPortrait(fighterNames(*selection));
    // A push on the stick steps one portrait; the input must come back to rest before the next.
    menuWait_ = 3;
    if (selected >= 0 && selected < wanted)
        hold("right", true);
    else if (selected > wanted)
        hold("left", true);
    else if (!waitForPartner_ || game::GlobalPlayerData::twoPlayers()) {
        tap("z");
        menuWait_ = 60;
    }
    return true;
}

bool Bot::joinAndPick(engine::Scene& scene) {
    const game::CharSelection* selection = scene.find<game::CharSelection>();
    menuWait_ = 3;
    if (!game::GlobalPlayerData::twoPlayers()) {
        tap("z");
        return true;
    }
    const int wanted = wantedPortrait(fighterNames(*selection));
    const int chosen = static_cast<int>(selection->secondChoice());
    if (chosen < wanted)
        hold("right", true);
    else if (chosen > wanted)
        hold("left", true);
    return true;
}

bool Bot::dismissAdvert(engine::Scene& scene) {
    const engine::AdvertOverlay* advert = scene.find<engine::AdvertOverlay>();
    if (!advert || !advert->entity().activeInHierarchy()) return false;
    // It takes no notice of keys held from before, nor of presses in its first seconds: let go, then
    // press now and then until it goes.
    stopWalking();
    hold("c", false);
    if (frame_ % kAdvertPressEvery == 0) tap("return");
    return true;
}

bool Bot::retry(engine::Engine& engine) {
    if (!RunOutcome::gameOverShowing(engine)) return false;
    stopWalking();
    hold("c", false);
    // A novice has one life: the run shows how far a new player gets.
    if (!novice_ && frame_ % 40 == 0) tap("z");
    return true;
}

Bot::View Bot::look(engine::Scene& scene) const {
    View view;
    engine::Entity* player = ownPlayer(scene);
    if (!player) return view;
    const auto* combat = player->get<game::PlayerCombat>();
    const auto* state = player->get<game::UnitState>();
    const auto* health = player->get<game::HealthSystem>();
    if (!combat || !state || combat->isDead) return view;
    view.player = player;
    view.position = player->transform().position();
    view.state = toInt(state->currentState);
    view.hp = health ? health->CurrentHp : 0;
    view.maxHp = health ? health->MaxHp : 0;
    // Which way the fighter is seen to look (it looks along world -z facing +x): 0 while it turns.
    const float yaw = player->transform().yawDegrees();
    view.facing = std::abs(yaw - 180.0f) < 20.0f ? 1 : (yaw < 20.0f || yaw > 340.0f ? -1 : 0);
    view.armed = combat->currentWeapon != nullptr;
    view.itemInRange = static_cast<bool>(combat->itemInRange);
    view.holding = static_cast<bool>(combat->heldEnemy);
    const auto* movement = player->get<game::PlayerMovement>();
    view.running = movement && movement->running;
    for (const game::EnemyAI* enemy : scene.findAll<game::EnemyAI>()) {
        const engine::Entity& body = enemy->entity();
        if (!onScreen(body.transform().position())) continue;
        if (enemy->isDead) {
            view.fallen.push_back(body.serial());
            continue;
        }
        view.enemies.push_back({body.transform().position(), toInt(enemy->enemyState), hitPoints(body),
                                body.serial(), enemy->chargeComing(), enemy->RangedAttack != nullptr,
                                enemy->canBeGrabbed});
        if (const game::DamageObject* blow = bossWindUp(*enemy)) {
            view.enemies.back().windUpReach = std::abs(blow->collDistance) + blow->CollSize * 0.5f;
            view.enemies.back().windUpFloors = blow->knockDown;
        }
    }
    for (const game::WeaponPickup* weapon : scene.findAll<game::WeaponPickup>())
        if (onScreen(weapon->entity().transform().position()))
            view.weapons.push_back(weapon->entity().transform().position());
    for (const game::HealthPickup* item : scene.findAll<game::HealthPickup>())
        if (onScreen(item->entity().transform().position()))
            view.health.push_back(item->entity().transform().position());
    for (const game::BreakableObject* prop : scene.findAll<game::BreakableObject>())
        if (onScreen(prop->entity().transform().position()))
            view.props.push_back(prop->entity().transform().position());
    for (const game::Projectile* knife : scene.findAll<game::Projectile>())
        if (knife->targetTag == game::Tags::Player && onScreen(knife->entity().transform().position()))
            view.knives.emplace_back(knife->entity().transform().position(),
                                     static_cast<float>(knife->direction));
    const game::HandPointer* hand = scene.find<game::HandPointer>();
    view.handPointer = hand && hand->HandActive;
    return view;
}

void Bot::seeLate(View& view) {
    seen_.push_back(std::move(view.enemies));
    view.enemies.clear();
    if (seen_.size() <= kReactionFrames) return;
    view.enemies = std::move(seen_.front());
    seen_.pop_front();
}

bool Bot::block(const View& view) {
    const int threat = attackComing(view);
    if (threat != 0 && blockLoad_ < kMostBlocking &&
        isOneOf(view.state, {UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND})) {
        // A block only stops what comes from the front: turn first.
        if (threat != view.facing) {
            stopWalking();
            hold("c", false);
            hold(threat > 0 ? "left" : "right", true);
            return true;
        }
        blockUntil_ = frame_ + kBlockFrames;
    }
    const bool blocking = frame_ < blockUntil_;
    blockLoad_ += ((blocking ? 1.0f : 0.0f) - blockLoad_) * kBlockLoadRate;
    hold("c", blocking);
    if (blocking) stopWalking();
    return blocking;
}

void Bot::play(const View& view) {
    // Hit, knocked down, standing up: nothing to do but wait.
    if (isOneOf(view.state, {UNITSTATE::HIT, UNITSTATE::KNOCKDOWN, UNITSTATE::KNOCKDOWNGROUNDED,
                             UNITSTATE::STANDUP, UNITSTATE::DEATH})) {
        stopWalking();
        hold("c", false);
        return;
    }
    if (!novice_ && kneeAndThrow(view)) return;
    if (!novice_ && dodgeCharge(view)) return;
    if (!novice_ && desperationSpin(view)) return;
    if (!novice_ && (stepBack(view) || block(view) || jumpKnife(view))) return;
    if (jumpKickAt_ != 0 && frame_ >= jumpKickAt_) {
        tap("x");
        jumpKickAt_ = 0;
    }
    const Unit* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Unit& enemy : view.enemies)
        if (const float d = flatDistance(enemy.position, view.position); d < nearestDistance) {
            nearest = &enemy;
            nearestDistance = d;
        }
    const auto closest = [this, &view](const std::vector<engine::Vec3>& items, float within) {
        const engine::Vec3* best = nullptr;
        for (const engine::Vec3& item : items)
            if (flatDistance(item, view.position) < within &&
                std::none_of(givenUp_.begin(), givenUp_.end(),
                             [&item](const engine::Vec3& g) { return flatDistance(g, item) < 0.5f; }) &&
                (!best || flatDistance(item, view.position) < flatDistance(*best, view.position)))
                best = &item;
        return best;
    };
    if (!novice_ && view.hp <= view.maxHp - kHurtBy && nearestDistance > 1.5f)
        if (const engine::Vec3* item = closest(view.health, 8.0f); item && goFor(*item)) {
            walkTo(view, *item, 0.15f, 0.15f);
            return;
        }
    if (!novice_ && !view.armed && nearestDistance > 2.5f)
        if (const engine::Vec3* item = closest(view.weapons, 6.0f); item && goFor(*item)) {
            if (view.itemInRange && frame_ - lastAttack_ >= kAttackEvery) {
                stopWalking();
                tap("z");
                lastAttack_ = frame_;
            } else {
                walkTo(view, *item, 0.15f, 0.15f);
            }
            return;
        }
    remember(view);
    if (nearest)
        fight(view, novice_ ? *nearest : target(view, *nearest));
    else if (const engine::Vec3* last = view.handPointer ? nullptr : rememberedEnemy(view))
        walkTo(view, *last, 0.5f, 0.5f);
    else
        walkOn(view);
}

int Bot::attackComing(const View& view) const {
    // The side (+1 towards world +x, -1 towards -x) of the nearest enemy swinging at the player, or 0.
    int side = 0;
    float nearest = kThreatX;
    for (const Unit& enemy : view.enemies) {
        const float dx = enemy.position.x - view.position.x;
        if (enemy.state == toInt(UNITSTATE::ATTACK) && std::abs(dx) < nearest &&
            std::abs(enemy.position.z - view.position.z) < kThreatZ) {
            nearest = std::abs(dx);
            side = dx >= 0.0f ? 1 : -1;
        }
    }
    // A knife on its way in is blocked facing where it comes from, where its thrower stands.
    for (const auto& [position, direction] : view.knives) {
        const float dx = position.x - view.position.x;
        if (dx * direction < 0.0f && std::abs(dx) < kKnifeThreatX && (side == 0 || std::abs(dx) < nearest) &&
            std::abs(position.z - view.position.z) < kKnifeThreatZ) {
            nearest = std::abs(dx);
            side = dx >= 0.0f ? 1 : -1;
        }
    }
    return side;
}

bool Bot::jumpKnife(const View& view) {
    if (!isOneOf(view.state, {UNITSTATE::IDLE, UNITSTATE::WALK})) return false;
    const bool coming = std::any_of(view.knives.begin(), view.knives.end(), [&view](const auto& knife) {
        const float dx = knife.first.x - view.position.x;
        return dx * knife.second < 0.0f && std::abs(dx) < kKnifeJumpX &&
               std::abs(knife.first.z - view.position.z) < kKnifeThreatZ;
    });
    if (!coming) return false;
    // Blocking was not to be (too much of it lately, or facing away): over it, then.
    tap("space");
    return true;
}

const Bot::Unit& Bot::target(const View& view, const Unit& nearest) const {
    // Waiting by the fallen while a thrower pelts it from afar loses the fight: go for him.
    const Unit* thrower = nullptr;
    for (const Unit& e : view.enemies) {
        if (isOneOf(e.state, {UNITSTATE::KNOCKDOWN, UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::STANDUP}))
            continue;
        if (!e.thrower) return nearest;
        if (!thrower ||
            flatDistance(e.position, view.position) < flatDistance(thrower->position, view.position))
            thrower = &e;
    }
    return thrower ? *thrower : nearest;
}

bool Bot::breakProp(const View& view) {
    for (const engine::Vec3& prop : view.props) {
        const float dx = prop.x - view.position.x;
        if (std::abs(dx) > 1.3f || std::abs(dx) < 0.3f || std::abs(prop.z - view.position.z) > 0.8f) continue;
        const int side = dx > 0.0f ? 1 : -1;
        stopWalking();
        if (view.facing != side)
            hold(side > 0 ? "left" : "right", true);
        else
            strike();
        return true;
    }
    return false;
}

void Bot::strike() {
    if (novice_) return mash();
    if (frame_ - lastAttack_ < kAttackEvery) return;
    tap(kickChain_ ? "x" : "z");
    lastAttack_ = frame_;
    if (++chainPresses_ >= kChainLength) {
        chainPresses_ = 0;
        kickChain_ = chance() < 0.35f;
        grabChain_ = chance() < kGrabChance;
        grabSince_ = frame_;
    }
}

void Bot::mash() {
    if (frame_ < nextPress_) return;
    const float pick = chance();
    tap(pick < 0.55f ? "z" : (pick < 0.9f ? "x" : "space"));
    nextPress_ = frame_ + kMashFastest + static_cast<uint64_t>(chance() * (kMashSlowest - kMashFastest));
}

bool Bot::desperationSpin(const View& view) {
    if (view.hp <= kSpinCost || frame_ < nextSpin_ ||
        !isOneOf(view.state, {UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND}))
        return false;
    const auto close = std::count_if(view.enemies.begin(), view.enemies.end(), [&view](const Unit& e) {
        return flatDistance(e.position, view.position) < kSpinReach &&
               !isOneOf(e.state, {UNITSTATE::KNOCKDOWN, UNITSTATE::KNOCKDOWNGROUNDED});
    });
    if (close < kSurroundedBy) return false;
    // Both within one frame: the keys go down together.
    stopWalking();
    hold("c", false);
    tap("z");
    tap("x");
    nextSpin_ = frame_ + kSpinEvery;
    lastAttack_ = frame_;
    return true;
}

bool Bot::dodgeCharge(const View& view) {
    const auto inLine = std::find_if(view.enemies.begin(), view.enemies.end(), [&view](const Unit& e) {
        return e.charging && std::abs(e.position.z - view.position.z) < kChargeLineZ;
    });
    if (inLine == view.enemies.end()) return false;
    hold("c", false);
    walkTo(view, {view.position.x, 0.0f, outOfLine(view, inLine->position.z)}, 10.0f, 0.05f);
    return true;
}

const Bot::Unit* Bot::windUpToStepFrom(const View& view) const {
    for (const Unit& e : view.enemies) {
        if (e.windUpReach <= 0.0f || (!e.windUpFloors && blockLoad_ < kMostBlocking)) continue;
        if (std::abs(e.position.z - view.position.z) < kThreatZ &&
            std::abs(e.position.x - view.position.x) < e.windUpReach + kStepBackClear)
            return &e;
    }
    return nullptr;
}

bool Bot::stepBack(const View& view) {
    const Unit* boss = windUpToStepFrom(view);
    if (!boss) return false;
    const float away = view.position.x >= boss->position.x ? 1.0f : -1.0f;
    const float goalX = boss->position.x + away * (boss->windUpReach + kStepBackClear);
    // With a wall or the quay's edge behind there is nowhere to go: block instead.
    if (!roomToStepBack(view.position, away, std::abs(goalX - view.position.x))) return false;
    hold("c", false);
    walkTo(view, {goalX, 0.0f, view.position.z}, 0.05f, 10.0f);
    return true;
}

float Bot::outOfLine(const View& view, float chargerZ) {
    const float middle = streetMiddle(view.position);
    const float front = chargerZ + kChargeLineZ + 0.1f;
    const float back = chargerZ - kChargeLineZ - 0.1f;
    // The side the player is on is the shorter way, unless the street ends there first.
    const bool frontFirst = view.position.z >= chargerZ;
    const float first = frontFirst ? front : back;
    const float second = frontFirst ? back : front;
    return std::abs(first - middle) <= kHalfStreet && groundAt(view.position.x, first) ? first : second;
}

bool Bot::walkTo(const View& view, engine::Vec3 goal, float slackX, float slackZ) {
    // Right on the keyboard walks towards world -x, up walks into depth (world -z).
    float dx = goal.x - view.position.x;
    const float dz = goal.z - view.position.z;
    const bool wantsToMove = std::abs(dx) > slackX || std::abs(dz) > slackZ;
    if (!wantsToMove || flatDistance(view.position, lastPosition_) > 0.05f) {
        lastPosition_ = view.position;
        stillSince_ = frame_;
    }
    // Held up at a screen edge or a corner: step into the street for a moment.
    if (wantsToMove && frame_ - stillSince_ > 30) {
        sidestep_ = 20;
        stillSince_ = frame_;
    }
    if (sidestep_ > 0) {
        --sidestep_;
        dx = -1.0f;
    }
    float wantZ = dz;
    // A gap ahead: cross where there is ground, or wait on this side.
    const float dirX = dx < -slackX ? -1.0f : (dx > slackX ? 1.0f : 0.0f);
    if (dirX != 0.0f && !groundAt(view.position.x + dirX * 0.8f, view.position.z)) {
        float crossing = std::numeric_limits<float>::quiet_NaN();
        for (float off = 0.4f; off <= 3.2f && std::isnan(crossing); off += 0.4f)
            for (const float z : {view.position.z - off, view.position.z + off})
                if (std::isnan(crossing) && groundAt(view.position.x, z) &&
                    wayClear(view.position.x, z, dirX))
                    crossing = z;
        wantZ = std::isnan(crossing) ? 0.0f : crossing - view.position.z;
        if (std::isnan(crossing) || std::abs(wantZ) > 0.25f) dx = 0.0f;
        slackZ = 0.1f;
    }
    // Never step into depth where the street ends.
    const float dirZ = wantZ < -slackZ ? -1.0f : (wantZ > slackZ ? 1.0f : 0.0f);
    if (dirZ != 0.0f && !groundAt(view.position.x + dirX * 0.5f, view.position.z + dirZ * 0.7f)) wantZ = 0.0f;
    hold("right", dx < -slackX);
    hold("left", dx > slackX);
    hold("up", wantZ < -slackZ);
    hold("down", wantZ > slackZ);
    return !wantsToMove;
}

bool Bot::goFor(const engine::Vec3& item) {
    if (flatDistance(item, itemGoal_) > 0.5f) {
        itemGoal_ = item;
        itemSince_ = frame_;
    }
    // Out of reach (behind a prop, past the screen's edge): leave it.
    if (frame_ - itemSince_ < 300) return true;
    givenUp_.push_back(item);
    return false;
}

void Bot::remember(const View& view) {
    for (const Unit& enemy : view.enemies) {
        auto known = std::find_if(memory_.begin(), memory_.end(),
                                  [&enemy](const auto& m) { return m.first == enemy.id; });
        if (known == memory_.end())
            memory_.emplace_back(enemy.id, enemy.position);
        else
            known->second = enemy.position;
    }
    // Where an enemy was seen and is no longer, it has gone.
    std::erase_if(memory_, [&view](const auto& m) {
        if (std::find(view.fallen.begin(), view.fallen.end(), m.first) != view.fallen.end()) return true;
        const bool inView = std::any_of(view.enemies.begin(), view.enemies.end(),
                                        [&m](const Unit& e) { return e.id == m.first; });
        return !inView && flatDistance(m.second, view.position) < 2.0f;
    });
}

const engine::Vec3* Bot::rememberedEnemy(const View& view) const {
    const engine::Vec3* best = nullptr;
    for (const auto& [id, position] : memory_)
        if (!best || flatDistance(position, view.position) < flatDistance(*best, view.position))
            best = &position;
    return best;
}

void Bot::fight(const View& view, const Unit& enemy) {
    stuckSince_ = frame_;
    lookBack_ = 120;
    const float dx = enemy.position.x - view.position.x;
    const float dz = enemy.position.z - view.position.z;
    const int side = dx >= 0.0f ? 1 : -1;
    // Hemmed in at the closed end, first get out into the street.
    if (!outOfCorner_ && view.position.x > startX_ - kOutOfCorner) {
        walkTo(view, {startX_ - kOutOfCorner - 0.5f, 0.0f, streetMiddle(view.position)}, 0.2f, 0.4f);
        return;
    }
    outOfCorner_ = true;
    const bool ready = isOneOf(view.state, {UNITSTATE::IDLE, UNITSTATE::WALK});
    if (std::abs(dx) < kReachX && std::abs(dx) > kTooCloseX && std::abs(dz) < kReachZ) {
        if (view.facing != side && ready) {
            // One step towards it turns the fighter round.
            stopWalking();
            hold(side > 0 ? "left" : "right", true);
            return;
        }
        if (!novice_ && grabChain_ && enemy.holdable && closeInToGrab(view, enemy, side)) return;
        stopWalking();
        strike();
        return;
    }
    // Running up: the punch that ends the run knocks down.
    if (!novice_ && view.running && view.facing == side && std::abs(dx) < kDashReachX && std::abs(dz) < kReachZ) {
        tap("z");
        lastAttack_ = frame_;
        return;
    }
    // No closer for a while (something in its way or in ours): go elsewhere in depth and let it come.
    const float distance = std::hypot(dx, dz);
    if (enemy.id != approachTarget_ || distance < approach_ - 0.2f) {
        approachTarget_ = enemy.id;
        approach_ = distance;
        approachSince_ = frame_;
    }
    if (detour_ == 0 && frame_ - approachSince_ > 90) {
        detour_ = 150;
        // Step away from its depth: it comes round whatever stands between, or the way clears.
        const float middle = streetMiddle(view.position);
        const float away = enemy.position.z < view.position.z ? 1.5f : -1.5f;
        detourZ_ = std::abs(view.position.z - middle) > 1.0f ? middle : view.position.z + away;
        if (!groundAt(view.position.x, detourZ_)) detourZ_ = middle;
        approach_ = distance;
        approachSince_ = frame_;
    }
    if (detour_ > 0 && breakProp(view)) return;
    if (detour_ > 0) {
        if (--detour_ == 0) approachSince_ = frame_;
        walkTo(view, {view.position.x, 0.0f, detourZ_}, 10.0f, 0.2f);
        return;
    }
    // Now and then a jump kick from a little further off; a novice just keeps pressing as it comes.
    if (novice_ && distance < kMashWithin) mash();
    if (!novice_ && ready && jumpKickAt_ == 0 && view.facing == side && side < 0 && std::abs(dx) > 1.6f &&
        std::abs(dx) < 2.6f && std::abs(dz) < kReachZ && chance() < 0.02f) {
        tap("space");
        jumpKickAt_ = frame_ + kJumpKickDelay;
    }
    if (!novice_ && runUp(view, side, dx, dz)) return;
    walkTo(view, {enemy.position.x - static_cast<float>(side) * kStrikeDistance, 0.0f, enemy.position.z},
           0.2f, 0.2f);
}

bool Bot::kneeAndThrow(const View& view) {
    if (!view.holding) {
        knees_ = 0;
        return false;
    }
    grabChain_ = false;
    hold("c", false);
    if (knees_ < kKneesBeforeThrow || view.facing == 0) {
        // The stick let go of arms the throw; punches knee.
        stopWalking();
        if (frame_ - lastAttack_ >= kAttackEvery) {
            tap("z");
            ++knees_;
            lastAttack_ = frame_;
        }
        return true;
    }
    // Forward, into whoever stands behind it.
    hold(view.facing > 0 ? "left" : "right", true);
    return true;
}

bool Bot::closeInToGrab(const View& view, const Unit& enemy, int side) {
    // Not to be had (it keeps away, others get in the way): back to plain chains.
    if (frame_ - grabSince_ > kGrabFrames) {
        grabChain_ = false;
        return false;
    }
    // Walking into an enemy the jab staggered takes hold of it.
    if (enemy.state == toInt(UNITSTATE::HIT)) {
        hold(side > 0 ? "left" : "right", true);
        return true;
    }
    const float dx = enemy.position.x - view.position.x;
    const float dz = enemy.position.z - view.position.z;
    if (std::abs(dx) <= kGrabFromX && std::abs(dz) <= kGrabLineZ) return false;
    // Close in and in line first: the jab's push must leave it within reach of a hold.
    walkTo(view, {enemy.position.x - static_cast<float>(side) * (kGrabFromX - 0.1f), 0.0f, enemy.position.z},
           0.05f, 0.05f);
    return true;
}

bool Bot::runUp(const View& view, int side, float dx, float dz) {
    if (runTaps_ == 0 && (view.running || view.facing != side || std::abs(dx) < kRunFromX ||
                          std::abs(dz) > kReachZ || !isOneOf(view.state, {UNITSTATE::IDLE, UNITSTATE::WALK})))
        return false;
    // Let go, press, let go, press: two taps well inside the run's window.
    ++runTaps_;
    hold(side > 0 ? "left" : "right", runTaps_ % 2 == 0);
    if (runTaps_ == 4) runTaps_ = 0;
    return true;
}

void Bot::walkOn(const View& view) {
    hold("up", false);
    hold("down", false);
    // Progress is measured towards world -x; standing still too long means something is in the way.
    if (view.position.x < stuckX_ - 0.3f || frame_ < stuckSince_) {
        stuckX_ = view.position.x;
        stuckSince_ = frame_;
    }
    const uint64_t stuck = frame_ - stuckSince_;
    if (stuck > kTurnBackFrames) {
        // Held up ahead: what is left to do is behind (an enemy, the gate to the next wave). Each look
        // back goes further than the last.
        hold("right", false);
        hold("left", true);
        if (stuck > kTurnBackFrames + lookBack_) {
            stuckSince_ = frame_;
            stuckX_ = view.position.x;
            lookBack_ = std::min<uint64_t>(lookBack_ * 2, 1920);
        }
        return;
    }
    // Along the middle of the street: the gates to the next waves span it.
    walkTo(view, {view.position.x - 5.0f, 0.0f, streetMiddle(view.position)}, 0.2f, 0.4f);
    if (stuck > kStuckFrames && stuck % 30 == 0) tap("space");
}

}  // namespace app
