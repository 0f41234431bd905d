// Off-screen screenshots of each screen the game shows, taken by the renderer a headless run with
// --screenshot uses, and checked where the screen's own pixels must be: regions and colour ranges, so a
// retouched layout or a lighting change still passes while a missing HUD, a black frame or a screen that
// never showed does not. A failed test leaves its pictures in the temporary folder (their paths are printed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <stb/stb_image.h>
#include <unistd.h>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ads/Ads.h"
#include "engine/ads/HouseAds.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"
#include "game/core/DamageObject.h"
#include "game/core/GameNames.h"
#include "game/core/LevelInit.h"
#include "game/enemy/EnemyAI.h"
#include "game/player/PlayerCombat.h"
#include "game/ui/InterstitialAds.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"
#include "support/WaveShortcut.h"

namespace {
namespace fs = std::filesystem;

/// A pixel's colour, 0-255.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

using ColourTest = std::function<bool(Rgb)>;

/// The HUD's and the screens' colours, with room for blending, shading and text edges.
bool yellow(Rgb c) {
    return c.r > 200 && c.g > 160 && c.b < 120;
}
/// The enemy bar's fill and the dark red behind it.
bool reddish(Rgb c) {
    return c.r > c.g + 30 && c.r > c.b + 30;
}
bool white(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
/// "GAME OVER" pulses between red and yellow: strong red, little blue.
bool redToYellow(Rgb c) {
    return c.r > 190 && c.b < 110;
}
bool selectedBlue(Rgb c) {
    return c.b > 170 && c.r < 130;
}
bool notBlack(Rgb c) {
    return c.r + c.g + c.b > 60;
}

/// A screenshot read back from its PNG; y runs down from the top row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    std::string file;

    [[nodiscard]] Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    /// The share of the pixels in [x0, x1) x [y0, y1) that pass `test`.
    [[nodiscard]] float share(int x0, int y0, int x1, int y1, const ColourTest& test) const {
        int hits = 0;
        int all = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x, ++all)
                if (test(at(x, y))) ++hits;
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
    }
    /// Mean colour of a region.
    [[nodiscard]] Rgb mean(int x0, int y0, int x1, int y1) const {
        long sum[3] = {0, 0, 0};
        long all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const Rgb c = at(x, y);
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
            }
        if (all == 0) return {};
        return {static_cast<int>(sum[0] / all), static_cast<int>(sum[1] / all),
                static_cast<int>(sum[2] / all)};
    }
    /// The brightest pixel of a region, by luminance.
    [[nodiscard]] Rgb brightest(int x0, int y0, int x1, int y1) const;
    /// Standard deviation of the brightness (0-255) in a region: near 0 for one flat colour.
    [[nodiscard]] float spread(int x0, int y0, int x1, int y1) const {
        const double mean = brightness(x0, y0, x1, y1);
        double sum = 0.0;
        int all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const Rgb c = at(x, y);
                const double d = (c.r + c.g + c.b) / 3.0 - mean;
                sum += d * d;
            }
        return all ? static_cast<float>(std::sqrt(sum / all)) : 0.0f;
    }
    /// Mean brightness (0-255) of a region.
    [[nodiscard]] float brightness(int x0, int y0, int x1, int y1) const {
        double sum = 0.0;
        int all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const Rgb c = at(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
            }
        return all ? static_cast<float>(sum / all) : 0.0f;
    }
};

/// Relative luminance, 0-1, as contrast ratios count it.
double luminance(Rgb c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

/// Contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Picture::brightest(int x0, int y0, int x1, int y1) const {
    Rgb best;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (luminance(at(x, y)) > luminance(best)) best = at(x, y);
    return best;
}

Picture readPng(const std::string& file) {
    Picture p;
    p.file = file;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int channels = 0;
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<int>(bytes.size()), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

/// The game as a headless --screenshot run has it: off-screen renderer, scripted input, the front door.
class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        engine::installStandardServices(world.engine(), {.headless = true, .screenshotPath = "unused.png"});
        world.engine().startGame(std::make_unique<game::KnockaboutGame>());
        input = engine::ScriptedInput::install();
        ASSERT_NE(input, nullptr);
        ASSERT_NE(engine::Renderer::current(), nullptr) << "no off-screen renderer";
    }

    // A failed test leaves its pictures to look at.
    void TearDown() override {
        if (HasFailure()) return;
        std::error_code ec;
        for (const std::string& f : files) fs::remove(f, ec);
    }

    /// Draws the current frame to `<name>.png` in the test's folder and reads it back.
    Picture shoot(const std::string& name) {
        // The process id keeps runs of other builds at the same time apart.
        const std::string file = (fs::path(::testing::TempDir()) /
                                  ("knockabout-" + name + "-" + std::to_string(::getpid()) + ".png"))
                                     .string();
        std::cout << "picture: " << file << "\n";
        files.push_back(file);
        EXPECT_TRUE(engine::Renderer::current()->saveScreenshot(file));
        Picture p = readPng(file);
        EXPECT_EQ(p.width, static_cast<int>(engine::Screen::width())) << file;
        EXPECT_EQ(p.height, static_cast<int>(engine::Screen::height())) << file;
        return p;
    }

    /// Draws at `width` x `height` from now on, as a window of that size does; call before loading a scene.
    void useScreen(int width, int height) {
        // The old surface goes first: it would reset the screen size as it went.
        world.engine().setRender(std::make_unique<engine::RenderService>());
        engine::installStandardServices(world.engine(), {.headless = true,
                                                         .screenshotPath = "unused.png",
                                                         .offscreenWidth = width,
                                                         .offscreenHeight = height});
        input = engine::ScriptedInput::install();
        ASSERT_NE(engine::Renderer::current(), nullptr);
    }

    /// Whether the interface shows the screen of that name.
    bool showing(const std::string& name) {
        const auto* ui = world.scene().find<game::UIManager>();
        if (!ui) return false;
        for (const game::UI_Screen& s : ui->UIMenus)
            if (s.UI_Name == name && s.UI_Gameobject && s.UI_Gameobject->activeInHierarchy()) return true;
        return false;
    }

    /// Runs until the screen shows (at most `limit` seconds), then `settle` seconds more for its fade.
    bool runUntilShowing(const std::string& name, double limit, double settle) {
        for (double t = 0.0; t < limit && !showing(name); t += world.frameSeconds()) world.step();
        if (!showing(name)) return false;
        world.advance(settle);
        return showing(name);
    }

    engine::Entity* player() { return world.scene().findWithTag(game::Tags::Player); }

    /// Runs frames until the scene showing now has been replaced (at most `limit` seconds), then the new
    /// scene's first frame.
    bool runUntilReloaded(double limit) {
        const engine::Ref<game::LevelInit> old(world.scene().find<game::LevelInit>());
        for (double t = 0.0; t < limit && old; t += world.frameSeconds()) world.step();
        if (old) return false;
        world.step();
        return true;
    }

    /// A blow from the player that ends any unit.
    game::DamageObjectPtr lethalBlow() { return std::make_shared<game::DamageObject>(1000, player()); }

    testing_support::TestWorld world{testing_support::TestWorldOptions{.game = false}};
    engine::ScriptedInput* input = nullptr;
    /// The pictures this test wrote.
    std::vector<std::string> files;
};

/// The player's health bar sits top left; its fill is yellow while the player has hit points.
void expectPlayerHealthBar(const Picture& p) {
    EXPECT_GT(p.share(134, 80, 384, 100, yellow), 0.25f)
        << "the player's health bar, top left, in " << p.file;
}

/// The banner across the middle of a stage's start screen: a yellow stripe along each edge, whole width,
/// and the stage's name between them.
void expectStageBanner(const Picture& p) {
    EXPECT_GT(p.share(0, 216, 1280, 220, yellow), 0.9f) << "the banner's top stripe in " << p.file;
    EXPECT_GT(p.share(0, 360, 1280, 364, yellow), 0.9f) << "the banner's bottom stripe in " << p.file;
    EXPECT_GT(p.share(200, 240, 1080, 340, white), 0.02f) << "the stage's name in " << p.file;
}

TEST_F(Screenshot, TheSelectionScreenShowsItsTitleTheChosenCardAndTheFightButton) {
    ASSERT_TRUE(world.engine().loadSceneNow("CharacterSelection"));
    world.advance(2.0);
    const Picture p = shoot("selection");
    ASSERT_FALSE(p.rgb.empty());
    EXPECT_GT(p.share(330, 30, 950, 85, yellow), 0.15f) << "the yellow title across the top";
    // The first card is chosen: its frame is in the fighter's blue.
    EXPECT_GT(p.share(194, 340, 426, 346, selectedBlue), 0.6f) << "the chosen card's frame";
    EXPECT_GT(p.share(500, 620, 780, 660, yellow), 0.5f) << "the fight button under the cards";
    EXPECT_GT(p.share(200, 130, 1080, 330, notBlack), 0.1f) << "the fighters stand above their cards";
}

TEST_F(Screenshot, ALevelStartsWithItsStageBannerOverTheStreetAndTheHud) {
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(2.0);
    ASSERT_TRUE(showing("StartScreenGame"));
    const Picture p = shoot("startscreen");
    ASSERT_FALSE(p.rgb.empty());
    expectPlayerHealthBar(p);
    // The banner across the middle, between its yellow stripes, with the stage's name in white.
    expectStageBanner(p);
    // Whatever the street shows there, the name's dark plate would darken it.
    EXPECT_GT(p.brightness(1002, 30, 1260, 74), 100.0f) << "no enemy named before a blow lands";
    EXPECT_GT(p.brightness(0, 420, 1280, 720), 60.0f) << "the street is lit, the fader gone";
}

class NewScene;

/// A way of leaving a scene for a new one, from a scene that has been running a while.
struct SceneChange {
    const char* name;
    const char* from;
    std::function<void(NewScene&)> leave;
    /// The scene it comes to is a stage, whose start screen shows its banner.
    bool stage;
};

class NewScene : public Screenshot, public ::testing::WithParamInterface<SceneChange> {
public:
    void pauseMenu(void (game::PauseMenu::*choice)()) {
        auto* menu = world.scene().find<game::PauseMenu>();
        ASSERT_NE(menu, nullptr);
        menu->Pause();
        world.step();
        (menu->*choice)();
    }
    void dieAndRetry() {
        auto* combat = player()->get<game::PlayerCombat>();
        ASSERT_NE(combat, nullptr);
        combat->Hit(lethalBlow());
        ASSERT_TRUE(runUntilShowing(game::ScreenNames::GameOver, 10.0, 1.0));
        input->tap("z");
    }
    void confirmFighter() { input->tap("return"); }
};

// Whatever the old scene left on screen, the new one is covered from its first frame until its fade-in,
// and a stage opens with its banner however it was started.
TEST_P(NewScene, IsCoveredFromItsFirstFrameAndAStageOpensWithItsBanner) {
    const SceneChange& c = GetParam();
    ASSERT_TRUE(world.engine().loadSceneNow(c.from));
    // Past the stage banner and the first fade.
    world.advance(5.0);
    c.leave(*this);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(runUntilReloaded(5.0));
    const Picture first = shoot(std::string(c.name) + "-first");
    ASSERT_FALSE(first.rgb.empty());
    EXPECT_LT(first.brightness(0, 0, 1280, 720), 3.0f) << "the new scene's first frame is covered";
    world.advance(0.25);
    EXPECT_LT(shoot(std::string(c.name) + "-later").brightness(0, 0, 1280, 720), 3.0f)
        << "and stays covered until its fade-in begins";
    if (!c.stage) return;
    world.advance(1.75);
    const Picture opened = shoot(std::string(c.name) + "-banner");
    expectStageBanner(opened);
    expectPlayerHealthBar(opened);
}

INSTANTIATE_TEST_SUITE_P(
    Screenshot, NewScene,
    ::testing::Values(SceneChange{"PauseMenuRestart", "Game",
                                  [](NewScene& t) { t.pauseMenu(&game::PauseMenu::RestartLevel); }, true},
                      SceneChange{"PauseMenuQuit", "Game",
                                  [](NewScene& t) { t.pauseMenu(&game::PauseMenu::QuitToSelection); }, false},
                      SceneChange{"GameOverRetry", "Level2", [](NewScene& t) { t.dieAndRetry(); }, true},
                      SceneChange{"SelectionConfirm", "CharacterSelection",
                                  [](NewScene& t) { t.confirmFighter(); }, true}),
    [](const ::testing::TestParamInfo<SceneChange>& info) { return std::string(info.param.name); });

TEST_F(Screenshot, AFightShowsBothHealthBarsOverTheStreet) {
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(1.0);
    // Walk into the first wave and punch whoever comes.
    input->press("right");
    world.advance(2.5);
    input->release("right");
    for (int i = 0; i < 20; ++i) {
        input->tap("z");
        world.advance(0.3);
    }
    const Picture p = shoot("fight");
    ASSERT_FALSE(p.rgb.empty());
    expectPlayerHealthBar(p);
    // The enemy hit last: its name on the plate over its bar, top right (empty until a blow lands).
    EXPECT_GT(p.share(1010, 34, 1252, 70, white), 0.02f) << "the enemy's name, top right";
    EXPECT_LT(p.brightness(1002, 30, 1260, 74), 100.0f) << "on its dark plate";
    EXPECT_GT(p.share(1006, 80, 1256, 100, reddish), 0.8f) << "the enemy's health bar under it";
    EXPECT_GT(p.brightness(0, 420, 1280, 720), 60.0f) << "the street";
}

// Six enemies round the player on the first street: each stands wholly in the picture, no two on one spot,
// and the player stands a quarter of the screen's height or more among them.
TEST_F(Screenshot, ACrowdOfSixSurroundsThePlayerAndEveryOneReads) {
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(4.0);  // the banner goes and the first wave of three comes on
    const auto thug = engine::Assets::tryLoad<engine::Template>("Thug");
    ASSERT_NE(thug, nullptr);
    const engine::Vec3 at = player()->transform().position();
    for (const float dx : {-2.5f, 2.0f, 3.0f}) world.scene().spawn(thug.get(), at + engine::Vec3(dx, 0.2f, 0.0f));
    world.advance(3.0);
    const Picture p = shoot("crowd-of-six");
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera && player());
    const engine::Vec3 feet = player()->transform().position();
    const float tall = camera->worldToScreenPoint(feet + engine::Vec3(0.0f, 1.8f, 0.0f)).y -
                       camera->worldToScreenPoint(feet).y;
    std::cout << "the player stands " << tall << " px of " << p.height << "\n";
    EXPECT_GE(tall, 0.25f * static_cast<float>(p.height));
    std::vector<engine::Vec3> crowd;
    for (const game::EnemyAI* ai : world.scene().findAll<game::EnemyAI>())
        if (!ai->isDead) crowd.push_back(ai->entity().transform().position());
    ASSERT_GE(crowd.size(), 6u);
    for (size_t i = 0; i < crowd.size(); ++i) {
        for (const engine::Vec3& top : {crowd[i], crowd[i] + engine::Vec3(0.0f, 1.8f, 0.0f)}) {
            const engine::Vec3 s = camera->worldToScreenPoint(top);
            EXPECT_TRUE(s.x >= 0.0f && s.x <= static_cast<float>(p.width) && s.y >= 0.0f &&
                        s.y <= static_cast<float>(p.height))
                << "enemy " << i << " cut off at (" << s.x << ", " << s.y << ") in " << p.file;
        }
        for (size_t j = i + 1; j < crowd.size(); ++j) {
            const engine::Vec3 d = crowd[i] - crowd[j];
            EXPECT_GT(std::hypot(d.x, d.z), 0.5f) << "enemies " << i << " and " << j << " on one spot";
        }
    }
}

// The enemy's name plate darkens the top right corner while the enemy bar shows.
bool enemyBarShows(const Picture& p) {
    return p.brightness(1002, 30, 1260, 74) < 100.0f;
}

TEST_F(Screenshot, TheEnemyBarGoesWithAnEnemyThatLeavesWithoutDying) {
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(1.0);
    const auto hurtAnEnemy = [this](const std::string& picture) -> game::EnemyAI* {
        game::EnemyAI* ai = world.scene().find<game::EnemyAI>();
        if (!ai) return nullptr;
        ai->defendChance = 0.0f;
        ai->Hit(std::make_shared<game::DamageObject>(2, player()));
        world.advance(0.5);
        EXPECT_TRUE(enemyBarShows(shoot(picture))) << "the hurt enemy's bar";
        return ai;
    };
    game::EnemyAI* enemy = hurtAnEnemy("enemy-hurt");
    ASSERT_NE(enemy, nullptr);
    // What the kill box does to an enemy that falls in.
    enemy->DestroyUnit();
    world.scene().destroy(enemy->entity());
    world.advance(0.5);
    EXPECT_FALSE(enemyBarShows(shoot("enemy-removed"))) << "no bar for an enemy that is gone";

    ASSERT_NE(hurtAnEnemy("enemy-hurt-again"), nullptr);
    // The interface stays across the reload; the enemy it showed does not.
    world.engine().requestSceneLoad("Game");
    // Past the new stage's fade-in, whose dimmed view would read as the bar's dark plate.
    world.advance(2.5);
    EXPECT_FALSE(enemyBarShows(shoot("enemy-reloaded"))) << "no bar left over from before the restart";
}

/// The child of `parent` of that name, or null.
engine::Entity* child(engine::Entity& parent, const std::string& name) {
    for (engine::Transform* t : parent.transform().children())
        if (t->entity().name() == name) return &t->entity();
    return nullptr;
}

/// The mean difference (0-255) between two pictures over a region.
float difference(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    int all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const Rgb p = a.at(x, y);
            const Rgb q = b.at(x, y);
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
        }
    return all ? static_cast<float>(sum / all) : 0.0f;
}

// Paused over the stage banner and the help panel: time stands still, so switching them off under the
// menu must change nothing on screen; they are back on resume.
TEST_F(Screenshot, ThePauseMenuSitsOnTheDimmedStreetAloneAndReads) {
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(1.5);
    input->tap("escape");
    world.step(2);
    const Picture paused = shoot("paused");
    ASSERT_FALSE(paused.rgb.empty());
    const auto* ui = world.scene().find<game::UIManager>();
    ASSERT_NE(ui, nullptr);
    engine::Entity* screen = nullptr;
    for (const game::UI_Screen& s : ui->UIMenus)
        if (s.UI_Name == "StartScreenGame") screen = s.UI_Gameobject.get();
    ASSERT_NE(screen, nullptr);
    std::vector<engine::Entity*> clutter;
    for (const char* name : {"Banner", "HelpPanel", "PlayerHUD", "HandPointer"})
        if (engine::Entity* e = child(*screen, name)) clutter.push_back(e);
    ASSERT_EQ(clutter.size(), 4u);
    for (engine::Entity* e : clutter) e->setActive(false);
    const Picture bare = shoot("paused-bare");
    for (engine::Entity* e : clutter) e->setActive(true);
    // Left and right of the rows, where the banner's name runs; the top, where the HUD and help panel sit.
    EXPECT_LT(difference(paused, bare, 0, 200, 400, 380), 2.0f) << "the banner shows through";
    EXPECT_LT(difference(paused, bare, 880, 200, 1280, 380), 2.0f) << "the banner shows through";
    EXPECT_LT(difference(paused, bare, 0, 0, 1280, 100), 2.0f) << "the HUD or help panel shows through";
    EXPECT_LT(paused.brightness(0, 420, 400, 720), 60.0f) << "the street is dimmed";
    EXPECT_GT(paused.brightness(0, 420, 400, 720), 5.0f) << "but still there";

    // The music row highlighted: its label and its yellow bar stand out from the row.
    for (int i = 0; i < 3; ++i) {
        input->tap("down");
        world.step(2);
    }
    const Picture music = shoot("paused-music");
    const Rgb row = music.mean(520, 420, 625, 460);
    EXPECT_GT(contrast(music.brightest(420, 425, 500, 455), row), 4.5) << "the label on the highlighted row";
    EXPECT_GT(contrast(music.mean(700, 434, 800, 446), row), 3.0) << "the volume bar on the highlighted row";
    const Rgb plain = music.mean(520, 490, 625, 530);
    EXPECT_GT(contrast(row, plain), 2.0) << "the highlighted row against the others";
    EXPECT_GT(contrast(music.mean(700, 504, 800, 516), plain), 3.0) << "the volume bar on a plain row";

    input->tap("escape");
    world.step(2);
    const Picture resumed = shoot("resumed");
    EXPECT_GT(resumed.share(0, 200, 1280, 380, yellow), 0.01f) << "the banner is back";
    expectPlayerHealthBar(resumed);
}

// The controls page over the street at a desktop's size and a phone's: each key's name stands out from
// its cell, the highlighted cell's and a plain one's, and the highlighted cell from the plain one.
TEST_F(Screenshot, TheControlsPageReadsOnADesktopAndAPhone) {
    for (const std::pair<int, int>& size : {std::pair{1280, 720}, std::pair{854, 480}}) {
        const int width = size.first;
        const int height = size.second;
        SCOPED_TRACE(width);
        if (width != 1280) useScreen(width, height);
        ASSERT_TRUE(world.engine().loadSceneNow("Game"));
        world.advance(1.5);
        for (const char* key : {"escape", "up", "return"}) {
            input->tap(key);
            world.step(2);
        }
        const Picture p = shoot("controls-" + std::to_string(width));
        // A point of the 1280x720 layout, from the canvas centre, on this screen.
        const float scale = static_cast<float>(width) / 1280.0f;
        const auto at = [&](float x, float y) {
            return std::pair{static_cast<int>(static_cast<float>(width) / 2.0f + x * scale),
                             static_cast<int>(static_cast<float>(height) / 2.0f - y * scale)};
        };
        const auto letters = [&](float x, float y) {
            const auto [cx, cy] = at(x, y);
            return p.brightest(cx - static_cast<int>(40 * scale), cy - static_cast<int>(10 * scale),
                               cx + static_cast<int>(40 * scale), cy + static_cast<int>(10 * scale));
        };
        const auto cell = [&](float x, float y) {
            const auto [cx, cy] = at(x - 90.0f, y);
            return p.mean(cx - 3, cy - static_cast<int>(12 * scale), cx + 3, cy + static_cast<int>(12 * scale));
        };
        // Player one's move-left cell is highlighted, player two's beside it is not.
        const Rgb highlighted = cell(-75.0f, 196.0f);
        const Rgb plain = cell(155.0f, 196.0f);
        EXPECT_GT(contrast(letters(-75.0f, 196.0f), highlighted), 4.5) << "LEFT on the highlighted cell";
        EXPECT_GT(contrast(letters(155.0f, 196.0f), plain), 4.5) << "A on a plain cell";
        EXPECT_GT(contrast(highlighted, plain), 2.0) << "the highlighted cell against the others";
        input->tap("escape");
        world.step(2);
        input->tap("escape");
        world.step(2);
    }
}

// Each weapon as it lies on Harbour Street's pavement, on a phone-sized screen, before the first wave
// moves: with time stopped, the pixels it changes against the bare pavement must be enough, and change
// enough (3:1), to stand out.
TEST_F(Screenshot, WeaponsOnThePavementStandOutOnASmallScreen) {
    useScreen(854, 480);
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    const char* const names[] = {"PickupPipe", "PickupBat", "PickupKnives"};
    std::vector<engine::Ref<engine::Entity>> items;
    for (size_t i = 0; i < std::size(names); ++i) {
        const auto templ = engine::Assets::tryLoad<engine::Template>(names[i]);
        ASSERT_NE(templ, nullptr) << names[i];
        // In a row along the front of the band, clear of the player and of each other, all in view.
        const engine::Vec3 at(-4.5f - 1.5f * static_cast<float>(i), 0.3f, -0.4f);
        items.emplace_back(world.scene().spawn(templ.get(), at));
    }
    world.advance(2.0);
    engine::Time::setTimeScale(0.0f);
    world.step();
    const Picture with = shoot("weapons-on-the-floor");
    std::vector<engine::Vec3> onScreen;
    for (const engine::Ref<engine::Entity>& item : items) {
        ASSERT_TRUE(item);
        onScreen.push_back(engine::Camera::main()->worldToScreenPoint(item->transform().position()));
        item->setActive(false);
    }
    world.step();
    const Picture without = shoot("bare-floor");
    for (size_t i = 0; i < items.size(); ++i) {
        const int cx = static_cast<int>(onScreen[i].x);
        const int cy = with.height - static_cast<int>(onScreen[i].y);
        ASSERT_TRUE(cx >= 40 && cx + 40 <= with.width && cy >= 30 && cy + 20 <= with.height) << names[i];
        int standOut = 0;
        for (int y = cy - 30; y < cy + 20; ++y)
            for (int x = cx - 40; x < cx + 40; ++x)
                if (contrast(with.at(x, y), without.at(x, y)) >= 3.0) ++standOut;
        EXPECT_GE(standOut, 120) << names[i] << " around (" << cx << ", " << cy << ") in " << with.file;
    }
}

TEST_F(Screenshot, GameOverShowsItsTextInTheMiddleOverTheDimmedLevel) {
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(1.0);
    auto* combat = player()->get<game::PlayerCombat>();
    ASSERT_NE(combat, nullptr);
    combat->Hit(lethalBlow());
    ASSERT_TRUE(runUntilShowing(game::ScreenNames::GameOver, 10.0, 2.0));
    const Picture p = shoot("gameover");
    ASSERT_FALSE(p.rgb.empty());
    EXPECT_GT(p.share(330, 260, 950, 350, redToYellow), 0.12f) << "GAME OVER across the middle";
    EXPECT_LT(p.share(134, 80, 384, 100, yellow), 0.05f) << "the HUD is gone";
    EXPECT_LT(p.brightness(0, 0, 1280, 200), 80.0f) << "the level is dimmed behind the text";
    EXPECT_GT(p.brightness(0, 0, 1280, 720), 10.0f) << "but not black: the fader has gone";
}

TEST_F(Screenshot, TheLastLevelEndsOnItsCompleteScreen) {
    ASSERT_TRUE(world.engine().loadSceneNow("Level2"));
    world.advance(1.0);
    ASSERT_NE(player(), nullptr);
    for (double t = 0.0; t < 120.0 && !showing(game::ScreenNames::LevelComplete); t += 0.5) {
        testing_support::winTheFightSoFar(world.scene());
        world.advance(0.5);
    }
    ASSERT_TRUE(runUntilShowing(game::ScreenNames::LevelComplete, 1.0, 2.0));
    const Picture p = shoot("levelcomplete");
    ASSERT_FALSE(p.rgb.empty());
    EXPECT_GT(p.share(280, 200, 1000, 280, yellow), 0.12f) << "LEVEL COMPLETE across the middle";
    EXPECT_GT(p.share(340, 320, 940, 350, white), 0.05f) << "the line under it";
    // The words sit on a solid panel: nothing of the street's signs shows between them.
    EXPECT_LT(p.brightness(130, 420, 370, 585), 20.0f) << "the panel behind the words";
    EXPECT_LT(p.spread(130, 420, 370, 585), 2.0f) << "is one flat colour";
    EXPECT_GT(p.share(390, 473, 890, 475, yellow), 0.9f) << "the prompt's frame";
    EXPECT_GT(p.share(420, 492, 860, 528, white), 0.03f) << "\"press punch to play again\" in it";
    EXPECT_LT(p.brightness(0, 0, 1280, 100), 90.0f) << "the level is dimmed around the panel";
}

TEST_F(Screenshot, AnAdvertIsACardWithAFightersPortraitInItsColoursOverTheDimmedGame) {
    auto ads = std::make_unique<engine::HouseAds>(true);
    engine::HouseAds& house = *ads;
    engine::Ads::setProvider(std::move(ads));
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(2.0);
    game::InterstitialAds::showAtBreak();
    world.step();
    ASSERT_TRUE(engine::Ads::isShowing());
    const engine::AdCard& card = *house.currentCard();
    const Picture p = shoot("advert");
    ASSERT_FALSE(p.rgb.empty());
    const auto near = [](engine::Color want) {
        return [want](Rgb c) {
            return std::abs(c.r - want.r * 255.0f) < 40.0f && std::abs(c.g - want.g * 255.0f) < 40.0f &&
                   std::abs(c.b - want.b * 255.0f) < 40.0f;
        };
    };
    EXPECT_LT(p.brightness(0, 0, 160, 130), 30.0f) << "the game is dimmed around the card";
    EXPECT_GT(p.share(180, 150, 1100, 180, near(card.background)), 0.9f) << "the card in its own colour";
    EXPECT_GT(p.share(171, 141, 1109, 147, near(card.accent)), 0.9f) << "edged in the fighter's colour";
    EXPECT_GT(p.share(215, 194, 221, 506, near(card.accent)), 0.9f) << "which frames the portrait";
    EXPECT_GT(p.spread(222, 200, 522, 500), 30.0f) << "a picture, not a flat colour";
    EXPECT_GT(p.share(574, 220, 1066, 300, near(card.accent)), 0.05f) << "the headline";
}

}  // namespace
