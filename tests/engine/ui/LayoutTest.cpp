// UI layout: nested rectangles under two screen sizes, moving and re-parenting in world space, and what
// the renderer is given to draw.
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using testing_support::TestWorld;
using namespace ui_fixture;

namespace {

// The tolerance is there because scaled values are products of floats; `what` names the failing
// rectangle.
void expectRect(const Rect& r, Vec2 min, Vec2 size, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.size.x, size.x, 1e-3f) << what;
    EXPECT_NEAR(r.size.y, size.y, 1e-3f) << what;
}

}  // namespace

TEST(Layout, NestedRectanglesFollowAnchorsAndScaleWithTheScreen) {
    TestWorld world;
    Entity& root = canvas(world);
    // Zero makes the canvas scale follow the width alone: 1280 gives 1, 1920 gives 1.5, and
    // 1280x1024 still gives 1.
    root.get<Canvas>()->matchWidthOrHeight = 0.0f;
    // A panel pinned to the top-right corner, a padded stretch child, and a box in its bottom-left corner.
    Entity& panel = world.entity("Panel", &root);
    auto& p = panel.add<UIRect>();
    // With anchors and pivot at (1, 1) the offset places the top-right corner, so at 1280x720 the
    // minimum is 1280 - 10 - 200 = 1070 and 720 - 10 - 100 = 610.
    p.anchorMin = p.anchorMax = p.pivot = Vec2(1.0f);
    p.anchoredPosition = Vec2(-10.0f);
    p.sizeDelta = {200.0f, 100.0f};
    Entity& inner = world.entity("Inner", &panel);
    auto& i = inner.add<UIRect>();
    i.anchorMin = Vec2(0.0f);
    i.anchorMax = Vec2(1.0f);
    // Under stretched anchors the delta is added to the parent's size: 200 - 20 = 180 by 100 - 20
    // = 80, which leaves 10 of padding on each side.
    i.sizeDelta = Vec2(-20.0f);
    Entity& icon = box(world, inner, "Icon", {5.0f, 5.0f}, {50.0f, 50.0f});

    struct Case {
        Vec2 screen;
        Vec2 panelMin, panelSize, innerMin, innerSize, iconMin, iconSize;
    };
    const Case cases[] = {
        {{1280.0f, 720.0f}, {1070, 610}, {200, 100}, {1080, 620}, {180, 80}, {1085, 625}, {50, 50}},
        // 1.5x by width: everything scales, and the top-right pin holds.
        {{1920.0f, 1080.0f}, {1605, 915}, {300, 150}, {1620, 930}, {270, 120}, {1627.5f, 937.5f}, {75, 75}},
        // Taller screen, same width: scale 1, the panel stays at the top.
        {{1280.0f, 1024.0f}, {1070, 914}, {200, 100}, {1080, 924}, {180, 80}, {1085, 929}, {50, 50}},
    };
    for (const Case& c : cases) {
        // No step runs between the resize and the reads, so the rectangles must follow the new
        // size as soon as they are asked for.
        Screen::setSize(c.screen.x, c.screen.y);
        expectRect(panel.get<UIRect>()->screenRect(), c.panelMin, c.panelSize, "panel");
        expectRect(inner.get<UIRect>()->screenRect(), c.innerMin, c.innerSize, "inner");
        expectRect(icon.get<UIRect>()->screenRect(), c.iconMin, c.iconSize, "icon");
        // The draw walk lays out the same way.
        auto elements = UiSystem::elements();
        // Panel and Inner have a UIRect but no Image, so only the icon is drawn.
        ASSERT_EQ(elements.size(), 1u);
        expectRect(elements[0].screenRect, c.iconMin, c.iconSize, "drawn icon");
    }
}

TEST(Layout, WorldPositionAndReparentingKeepThePlaceOnScreen) {
    TestWorld world;
    Screen::setSize(1920.0f, 1080.0f);
    Entity& root = canvas(world);
    Entity& a = box(world, root, "A", {100.0f, 100.0f}, {300.0f, 300.0f});
    Entity& b = box(world, root, "B", {700.0f, 200.0f}, {200.0f, 200.0f});
    auto& b_rect = *b.get<UIRect>();
    b_rect.anchorMin = Vec2(0.0f);
    b_rect.anchorMax = Vec2(1.0f, 0.5f);  // stretched: reparenting must still keep the size
    // The anchors span 1280 by 360 canvas units, so this delta leaves 380 by 260.
    b_rect.sizeDelta = Vec2(-900.0f, -100.0f);
    Entity& knob = box(world, a, "Knob", {10.0f, 20.0f}, {40.0f, 40.0f});
    auto& k = *knob.get<UIRect>();
    // World position is that of the pivot, so from here on it means the knob's centre.
    k.pivot = Vec2(0.5f);

    k.setWorldPosition({600.0f, 450.0f, 0.0f});
    EXPECT_NEAR(k.worldPosition().x, 600.0f, 1e-3f);
    EXPECT_NEAR(k.worldPosition().y, 450.0f, 1e-3f);

    // Taken after the move: 40 units at canvas scale 1.5 are 60 pixels, so the knob covers (570,
    // 420) to (630, 480).
    const Rect before = k.screenRect();
    k.setParent(&b);
    EXPECT_EQ(knob.parent(), &b);
    expectRect(k.screenRect(), before.min, before.size, "after reparent");

    Vec3 world_point{0.0f};
    // The point is left of B, which starts at 700 * 1.5 = 1050 pixels; the conversion does not
    // require it to be inside.
    ASSERT_TRUE(screenPointToWorldPointInRectangle(*b.get<UIRect>(), {321.0f, 123.0f}, nullptr, world_point));
    EXPECT_EQ(world_point, Vec3(321.0f, 123.0f, 0.0f));
}

TEST(Layout, ElementsCarryWhatTheRendererDraws) {
    TestWorld world;
    // Twice 1280x720, so the 100x10 bar is 200x20 pixels, its quarter fill 50 wide, and font size
    // 20 becomes 40.
    Screen::setSize(2560.0f, 1440.0f);
    Entity& root = canvas(world);
    Entity& bar = box(world, root, "Bar", {0.0f, 0.0f}, {100.0f, 10.0f});
    bar.get<Image>()->sprite = "BarBack";
    bar.get<Image>()->overrideSprite = "BarGold";
    auto& slider = bar.add<Slider>();
    slider.setValue(0.25f);
    slider.fillColor = {1.0f, 0.0f, 0.0f, 1.0f};
    auto& text = bar.add<Text>();
    text.text = "HP";
    text.fontSize = 20;
    text.alignment = TextAlignment::UpperRight;
    Entity& ghost = box(world, root, "Ghost", {0.0f, 0.0f}, {10.0f, 10.0f});
    ghost.get<Image>()->color.a = 0.0f;
    Entity& off = box(world, root, "Off", {0.0f, 0.0f}, {10.0f, 10.0f});
    off.setActive(false);

    auto e = UiSystem::elements();
    // Bar yields three elements, from back to front its image, slider fill and text. Ghost yields
    // one and the inactive Off none.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, UiElementKind::Image);
    EXPECT_EQ(e[0].sprite, "BarGold");
    EXPECT_EQ(e[1].kind, UiElementKind::SliderFill);
    expectRect(e[1].screenRect, {0.0f, 0.0f}, {50.0f, 20.0f}, "fill");
    EXPECT_EQ(e[2].kind, UiElementKind::Text);
    EXPECT_EQ(e[2].text, "HP");
    EXPECT_FLOAT_EQ(e[2].fontSize, 40.0f);
    EXPECT_EQ(e[2].alignment, TextAlignment::UpperRight);
    // A transparent image is not drawn but still catches pointers.
    EXPECT_FALSE(e[3].visible);
    EXPECT_TRUE(e[3].pointerTarget);
    // Ghost is the later sibling, so it is last in the default order and first in this one.
    EXPECT_EQ(UiSystem::elements(UiSystem::Order::FrontToBack).front().entity, &ghost);
}

TEST(Layout, SliderFillGrowsFromItsStartingEdge) {
    TestWorld world;
    Slider& slider = world.entity("Bar").add<Slider>();
    // fillRect works from the rectangle passed in, so the slider needs no canvas. At 0.25 the fill
    // is 25 wide or 10 high; from the far edges it starts at 110 - 25 = 85, or at 60 - 10 = 50, as
    // y grows upwards.
    const Rect whole{{10.0f, 20.0f}, {100.0f, 40.0f}};
    struct Case {
        SliderDirection direction;
        Vec2 min;
        Vec2 size;
        const char* what;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, {10.0f, 20.0f}, {25.0f, 40.0f}, "left to right"},
        {SliderDirection::RightToLeft, {85.0f, 20.0f}, {25.0f, 40.0f}, "right to left"},
        {SliderDirection::BottomToTop, {10.0f, 20.0f}, {100.0f, 10.0f}, "bottom to top"},
        {SliderDirection::TopToBottom, {10.0f, 50.0f}, {100.0f, 10.0f}, "top to bottom"},
    };
    slider.value = 0.25f;
    for (const Case& c : cases) {
        slider.direction = c.direction;
        expectRect(slider.fillRect(whole), c.min, c.size, c.what);
    }
    // A value out of range or not a number fills all or nothing.
    slider.direction = SliderDirection::LeftToRight;
    // The field is written directly, so fillRect itself has to limit the value: the width stays
    // 100 instead of becoming 300.
    slider.value = 3.0f;
    expectRect(slider.fillRect(whole), {10.0f, 20.0f}, {100.0f, 40.0f}, "over 1");
    // Ordered comparisons with NaN are false, so a limit built on them can let it through; the
    // expected result is an empty fill.
    slider.value = std::nanf("");
    expectRect(slider.fillRect(whole), {10.0f, 20.0f}, {0.0f, 40.0f}, "NaN");
}
