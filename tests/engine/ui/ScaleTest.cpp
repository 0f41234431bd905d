// UI under transform scale: about the pivot, composed down the tree, in what is drawn and what is hit,
// through the world-position setter and a keep-world reparent, and from scene data.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Reflection.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using testing_support::TestWorld;
using namespace ui_fixture;

namespace {

void expectRect(const Rect& r, Vec2 min, Vec2 size, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.size.x, size.x, 1e-3f) << what;
    EXPECT_NEAR(r.size.y, size.y, 1e-3f) << what;
}

void setScale(Entity& e, Vec2 s) {
    e.transform().setLocalScale({s.x, s.y, 1.0f});
}

const UiElement* elementOf(const std::vector<UiElement>& all, const Entity& e, UiElementKind kind) {
    for (const UiElement& el : all)
        if (el.entity == &e && el.kind == kind) return &el;
    return nullptr;
}

class ClickCount : public Behaviour {
public:
    int clicks = 0;
    void add() { ++clicks; }
};

}  // namespace

KNOCKABOUT_REFLECT(ClickCount, Behaviour) {
    t.method("Add", &ClickCount::add);
}

TEST(Scale, ScaleAppliesAboutThePivotAndComposesDownTheTree) {
    TestWorld world;
    Screen::setSize(2560.0f, 1440.0f);  // canvas scale 2 on top of the transform scales
    Entity& root = canvas(world);
    // A centred-pivot panel at (100, 100) 200x100 (pivot at (200, 150)) holding a corner-pivot icon.
    Entity& panel = box(world, root, "Panel", {0.0f, 0.0f}, {200.0f, 100.0f});
    auto& p = *panel.get<UIRect>();
    p.pivot = Vec2(0.5f);
    p.anchoredPosition = {200.0f, 150.0f};
    Entity& icon = box(world, panel, "Icon", {10.0f, 10.0f}, {20.0f, 20.0f});
    auto& text = icon.add<Text>();
    text.text = "GO";
    text.fontSize = 20;

    struct Case {
        const char* name;
        Vec2 panelScale, iconScale;
        Vec2 panelMin, panelSize, iconMin, iconSize;  // canvas units
        float fontSize;                               // screen pixels
    };
    const Case cases[] = {
        {"unscaled", {1, 1}, {1, 1}, {100, 100}, {200, 100}, {110, 110}, {20, 20}, 40.0f},
        // The icon's offset inside the panel scales with it.
        {"panel scaled", {2, 0.5f}, {1, 1}, {0, 125}, {400, 50}, {20, 130}, {40, 10}, 20.0f},
        {"both scaled", {2, 0.5f}, {3, 3}, {0, 125}, {400, 50}, {20, 130}, {120, 30}, 60.0f},
        // Mirrored about the pivot: the icon moves to the other side, the rectangle stays positive.
        {"panel mirrored", {-1, 1}, {1, 1}, {100, 100}, {200, 100}, {270, 110}, {20, 20}, 40.0f},
    };
    for (const Case& c : cases) {
        setScale(panel, c.panelScale);
        setScale(icon, c.iconScale);
        expectRect(p.canvasRect(), c.panelMin, c.panelSize, std::string(c.name) + " panel");
        expectRect(icon.get<UIRect>()->screenRect(), c.iconMin * 2.0f, c.iconSize * 2.0f,
                   std::string(c.name) + " icon");
        // Layout size is the designer's, before any scale.
        EXPECT_EQ(icon.get<UIRect>()->size(), Vec2(20.0f)) << c.name;
        // The draw walk gives the renderer the same rectangles, and text follows the vertical scale.
        const auto all = UiSystem::elements();
        const UiElement* image = elementOf(all, icon, UiElementKind::Image);
        const UiElement* label = elementOf(all, icon, UiElementKind::Text);
        ASSERT_TRUE(image && label) << c.name;
        expectRect(image->screenRect, c.iconMin * 2.0f, c.iconSize * 2.0f, std::string(c.name) + " drawn");
        expectRect(label->screenRect, c.iconMin * 2.0f, c.iconSize * 2.0f, std::string(c.name) + " text");
        EXPECT_FLOAT_EQ(label->fontSize, c.fontSize) << c.name;
        // Pointers hit where it is drawn.
        EXPECT_EQ(UiSystem::hitTest((c.iconMin + c.iconSize * 0.5f) * 2.0f), &icon) << c.name;
    }
    // Where the icon would be unscaled is empty once the panel is squashed.
    setScale(panel, {2.0f, 0.5f});
    setScale(icon, {1.0f, 1.0f});
    EXPECT_EQ(UiSystem::hitTest(Vec2(240.0f, 230.0f)), nullptr);
}

TEST(Scale, AnElementScaledToNothingIsNeitherDrawnNorHit) {
    TestWorld world;
    Screen::setSize(1280.0f, 720.0f);
    Entity& root = canvas(world);
    Entity& sign = box(world, root, "Go", {100.0f, 100.0f}, {200.0f, 100.0f});
    Entity& inner = box(world, sign, "Inner", {0.0f, 0.0f}, {50.0f, 50.0f});
    setScale(sign, {0.0f, 0.0f});
    EXPECT_EQ(UiSystem::hitTest(Vec2(100.0f, 100.0f)), nullptr) << "the collapsed point catches nothing";
    for (const UiElement& e : UiSystem::elements()) EXPECT_FALSE(e.visible || e.pointerTarget);
    // Under a collapsed parent there is no position to solve for: the setter leaves it alone.
    auto& r = *inner.get<UIRect>();
    r.setWorldPosition({500.0f, 500.0f, 0.0f});
    EXPECT_EQ(r.anchoredPosition, Vec2(0.0f));
    setScale(sign, {1.0f, 1.0f});
    EXPECT_EQ(UiSystem::hitTest(Vec2(120.0f, 120.0f)), &inner);
}

TEST(Scale, WorldPositionAndKeepWorldReparentHoldUnderScale) {
    TestWorld world;
    Screen::setSize(1920.0f, 1080.0f);  // canvas scale 1.5
    Entity& root = canvas(world);
    Entity& scaled = box(world, root, "Scaled", {100.0f, 100.0f}, {300.0f, 300.0f});
    scaled.get<UIRect>()->pivot = Vec2(0.5f);
    Entity& plain = box(world, root, "Plain", {700.0f, 100.0f}, {200.0f, 200.0f});
    auto& plainRect = *plain.get<UIRect>();
    plainRect.anchorMin = Vec2(0.0f);
    plainRect.anchorMax = Vec2(1.0f, 0.5f);  // stretched: the size must still be kept
    plainRect.sizeDelta = Vec2(-900.0f, -100.0f);
    Entity& knob = box(world, scaled, "Knob", {10.0f, 20.0f}, {40.0f, 40.0f});
    auto& k = *knob.get<UIRect>();
    k.pivot = Vec2(0.5f);
    setScale(knob, {1.5f, 1.5f});
    Entity& dot = box(world, knob, "Dot", {5.0f, 5.0f}, {10.0f, 10.0f});

    for (Vec2 s : {Vec2(2.0f, 0.5f), Vec2(-1.5f, 3.0f)}) {
        setScale(scaled, s);
        k.setWorldPosition({600.0f, 450.0f, 0.0f});
        EXPECT_NEAR(k.worldPosition().x, 600.0f, 1e-3f);
        EXPECT_NEAR(k.worldPosition().y, 450.0f, 1e-3f);
        // The pivot is the rectangle's centre, so that is where it is drawn.
        EXPECT_NEAR(k.screenRect().center().x, 600.0f, 1e-3f);
        EXPECT_NEAR(k.screenRect().center().y, 450.0f, 1e-3f);
    }

    // Out of the scaled parent and back: the knob and its child stay put on screen, the scale moves
    // into the knob's own, and the scales seen on screen are unchanged.
    setScale(scaled, {2.0f, 0.5f});
    const Rect knobBefore = k.screenRect();
    const Rect dotBefore = dot.get<UIRect>()->screenRect();
    k.setParent(&plain);
    EXPECT_EQ(knob.parent(), &plain);
    expectRect(k.screenRect(), knobBefore.min, knobBefore.size, "knob under the plain parent");
    expectRect(dot.get<UIRect>()->screenRect(), dotBefore.min, dotBefore.size, "dot under the plain parent");
    EXPECT_NEAR(knob.transform().localScale().x, 3.0f, 1e-5f);
    EXPECT_NEAR(knob.transform().localScale().y, 0.75f, 1e-5f);
    k.setParent(&scaled);
    expectRect(k.screenRect(), knobBefore.min, knobBefore.size, "knob back under the scaled parent");
    expectRect(dot.get<UIRect>()->screenRect(), dotBefore.min, dotBefore.size, "dot back");
    EXPECT_NEAR(knob.transform().localScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(knob.transform().localScale().y, 1.5f, 1e-5f);
}

TEST(Scale, AScaleInSceneDataMovesWhereAButtonIsClicked) {
    testing_support::TempAssets assets;
    assets.write("scenes/Menu.json", R"({"entities": [
      {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
       "children": [
        {"name": "Receiver", "id": "receiver", "components": [{"type": "ClickCount"}]},
        {"name": "Portrait", "scale": [2, 2, 1], "components": [
          {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 100],
           "sizeDelta": [50, 50]},
          {"type": "Image"},
          {"type": "Button", "target": "#receiver", "method": "Add"}]}]}]})");
    testing_support::TestWorldOptions o = withServices();
    o.assetsRoot = assets.root();
    TestWorld world(o);
    Screen::setSize(1280.0f, 720.0f);
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    EXPECT_EQ(Log::dataErrorCount(), 0);
    auto e = UiSystem::elements();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].screenRect, (Rect{{100, 100}, {100, 100}}));
    // (180, 180) is only inside the grown portrait.
    ScriptedInput::install()->setPointer({180, 180}).tap("mouse 0");
    world.step();
    EXPECT_EQ(world.scene().find<ClickCount>()->clicks, 1);
}
