// The browser's run. The browser paces the frames to its display, so a frame runs on the real time since
// the last one and never sleeps; a hidden tab opens the pause menu in a level and runs no frames until it
// shows again, and the time away is not handed to the game.
#include "app/WebRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/ProfileOverlay.h"
#include "app/Run.h"
#include "app/RunOutcome.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/UserSettings.h"
#include "engine/input/Input.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/WindowEvents.h"
#include "engine/standard/StandardServices.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIRect.h"
#include "game/KnockaboutGame.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyActions.h"
#include "game/input/KeyBindings.h"
#include "game/player/PlayerCombat.h"
#include "game/ui/PauseMenu.h"

namespace app {
namespace {
// As in a window: a longer stall (a debugger) counts as one second.
constexpr double kMaxFrameSeconds = 1.0;
// A profiled run prints its summary to the console this often (real seconds).
constexpr double kProfilePrintSeconds = 5.0;

struct PageRun {
    explicit PageRun(const Options& given) : options(given) {}
    Options options;
    std::unique_ptr<engine::Engine> engine;
    std::optional<Bot> bot;
    // A person stays on the last screen; the bot's run ends after the last level as it does headless.
    RunOutcome outcome{false, options.bot};
    std::unique_ptr<ProfileOverlay> overlay;
    WallClock::time_point started = WallClock::now();
    WallClock::time_point last = started;
    WallClock::time_point lastPrint = started;
    bool ended = false;
};

std::unique_ptr<PageRun> g_run;

bool pastSeconds(const PageRun& run) {
    return run.options.seconds && run.engine->clock().gameTime + 1e-9 >= *run.options.seconds;
}

void frame() {
    PageRun& run = *g_run;
    if (run.ended) return;
    engine::Engine& engine = *run.engine;
    // The page never closes the window; a quit the game asks for ends the run.
    if (!engine::pumpWindowEvents() || engine.quitRequested()) run.outcome.quit();
    const WallClock::time_point start = WallClock::now();
    const double realElapsed = std::chrono::duration<double>(start - run.last).count();
    run.last = start;
    if (!run.outcome.finished()) {
        const double elapsed = std::min(run.options.fixedDt.value_or(realElapsed), kMaxFrameSeconds);
        engine.frame(elapsed);
        run.outcome.afterFrame(engine);
        if (run.bot) run.bot->afterFrame(engine);
        run.overlay->afterFrame(realElapsed);
    }
    if (run.options.profile &&
        std::chrono::duration<double>(start - run.lastPrint).count() >= kProfilePrintSeconds) {
        run.lastPrint = start;
        printSummary(engine, run.options, run.started, run.outcome);
    }
    if (run.outcome.finished() || pastSeconds(run)) {
        run.outcome.end(Outcome::Timeout);
        run.ended = true;
        printSummary(engine, run.options, run.started, run.outcome);
    }
}

void visibilityChanged(bool hidden) {
    PageRun& run = *g_run;
    if (hidden) {
        // A level pauses behind its menu, so the player comes back to it rather than to a fight.
        if (game::PauseMenu* menu = run.engine->scene().find<game::PauseMenu>()) menu->Pause();
    } else {
        run.last = WallClock::now();
    }
}

nlohmann::ordered_json playerState(engine::Engine& engine) {
    engine::Entity* player = engine.scene().findWithTag(game::Tags::Player);
    if (!player) return nullptr;
    const engine::Vec3 at = player->transform().position();
    const game::HealthSystem* health = player->get<game::HealthSystem>();
    return {{"x", at.x}, {"y", at.y}, {"z", at.z}, {"hp", health ? health->CurrentHp : -1}};
}

// Player two while he plays: his fighter, place and hit points; a fallen one (switched off until he comes
// back) shows with his 0.
nlohmann::ordered_json secondPlayerState(engine::Engine& engine) {
    if (!game::GlobalPlayerData::twoPlayers()) return nullptr;
    for (const std::unique_ptr<engine::Entity>& e : engine.scene().entities()) {
        if (e->tag() != game::Tags::Player || game::PlayerCombat::playerIndexOf(*e) != 1) continue;
        const engine::Vec3 at = e->transform().position();
        const game::HealthSystem* health = e->get<game::HealthSystem>();
        return {{"fighter", e->name()},
                {"x", at.x},
                {"y", at.y},
                {"z", at.z},
                {"hp", health ? health->CurrentHp : -1}};
    }
    return nullptr;
}

// Every element that takes taps or clicks, by its object's name, with its place on the screen as
// fractions of the screen from the top left, so a script can tap it whatever the page's size.
nlohmann::ordered_json targetsState(engine::Engine& engine) {
    nlohmann::ordered_json targets = nlohmann::ordered_json::array();
    std::vector<const engine::Entity*> seen;
    const auto add = [&](const auto* handler) {
        const auto* component = dynamic_cast<const engine::Component*>(handler);
        if (!component || std::find(seen.begin(), seen.end(), &component->entity()) != seen.end()) return;
        const engine::UIRect* rect = component->entity().template get<engine::UIRect>();
        if (!rect) return;
        seen.push_back(&component->entity());
        const engine::Rect r = rect->screenRect();
        const engine::Vec2 screen = engine::Screen::size();
        targets.push_back({{"name", component->entity().name()},
                           {"x", r.min.x / screen.x},
                           {"y", 1.0f - r.max().y / screen.y},
                           {"w", r.size.x / screen.x},
                           {"h", r.size.y / screen.y}});
    };
    for (const auto* handler : engine.scene().findAll<engine::IPointerDownHandler>()) add(handler);
    for (const auto* handler : engine.scene().findAll<engine::IPointerClickHandler>()) add(handler);
    return targets;
}

nlohmann::ordered_json enemiesState(engine::Engine& engine) {
    nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
    for (game::EnemyActions* enemy : engine.scene().findAll<game::EnemyActions>()) {
        const game::HealthSystem* health = enemy->entity().get<game::HealthSystem>();
        if (!health) continue;
        const engine::Vec3 at = enemy->entity().transform().position();
        enemies.push_back({{"name", enemy->entity().name()},
                           {"x", at.x},
                           {"z", at.z},
                           {"hp", health->CurrentHp},
                           {"max_hp", health->MaxHp}});
    }
    return enemies;
}
}  // namespace

int runInBrowser(const Options& options) {
    g_run = std::make_unique<PageRun>(options);
    PageRun& run = *g_run;
    engine::Random::seed(options.seed);
    run.engine = std::make_unique<engine::Engine>(engine::EngineConfig{"/assets"});
    engine::Engine& engine = *run.engine;
    engine::installStandardServices(engine, {.headless = false, .fullscreen = options.fullscreen});
    engine::UserSettings::openDefault();
    // The bot presses the default keys, whatever the player has bound.
    game::KeyBindings::fixedToDefaults = options.bot;
    engine.startGame(std::make_unique<game::KnockaboutGame>());
    if (!engine.loadSceneNow(options.scene)) {
        std::fprintf(stderr, "knockabout: unknown scene \"%s\"\n", options.scene.c_str());
        return kExitUnknownScene;
    }
    engine.profile().setEnabled(options.profile);
    run.overlay = std::make_unique<ProfileOverlay>(engine, options.profile);
    if (options.bot) {
        run.bot.emplace(options.seed);
        if (!run.bot->install()) run.bot.reset();
    }
    engine::page::onVisibilityChange(&visibilityChanged);
    engine::page::runFrames(&frame);
    return kExitOk;
}

}  // namespace app

// The run as the page's script sees it: one line of JSON with the scene, the outcome so far, whether the
// game is paused, the player's place and hit points and every enemy's hit points.
extern "C" const char* knockabout_state() {
    static std::string text;
    if (!app::g_run || !app::g_run->engine) return "null";
    app::PageRun& run = *app::g_run;
    engine::Engine& engine = *run.engine;
    const game::PauseMenu* menu = engine.scene().find<game::PauseMenu>();
    nlohmann::ordered_json state = {
        {"scene", engine.activeSceneName()},
        {"frames", engine.clock().frameCount},
        {"game_seconds", engine.clock().gameTime},
        {"paused", menu && menu->paused},
        {"touch_screen", engine::Input::hasTouchScreen()},
        {"touch_controls", app::RunOutcome::screenShowing(engine, game::ScreenNames::TouchScreenControls)},
        {"player", app::playerState(engine)},
        {"player2", app::secondPlayerState(engine)},
        {"enemies", app::enemiesState(engine)},
        {"targets", app::targetsState(engine)},
        {"settings", {{"music_volume", game::PauseMenu::musicVolume}, {"effects_volume", game::PauseMenu::effectsVolume}}},
    };
    run.outcome.addTo(state);
    text = state.dump();
    return text.c_str();
}
