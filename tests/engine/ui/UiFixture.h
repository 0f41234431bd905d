// Small UI fixtures: a canvas and rectangles with images, and a handler that logs the events it gets.
#pragma once

#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIRect.h"
#include "support/TestWorld.h"

namespace ui_fixture {

inline testing_support::TestWorldOptions withServices() {
    testing_support::TestWorldOptions o;
    o.standardServices = true;
    return o;
}

/// A root canvas at the reference resolution 1280x720.
inline engine::Entity& canvas(testing_support::TestWorld& world, const std::string& name = "Canvas",
                              int order = 0) {
    engine::Entity& e = world.entity(name);
    e.add<engine::Canvas>().sortOrder = order;
    return e;
}

/// A rectangle with its bottom-left corner at `min` (canvas units, anchored bottom left) and an image.
inline engine::Entity& box(testing_support::TestWorld& world, engine::Entity& parent, const std::string& name,
                           engine::Vec2 min, engine::Vec2 size) {
    engine::Entity& e = world.entity(name, &parent);
    auto& r = e.add<engine::UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = engine::Vec2(0.0f);
    r.anchoredPosition = min;
    r.sizeDelta = size;
    e.add<engine::Image>();
    return e;
}

/// Logs "NAME event" for every pointer event it receives, into a shared list.
class EventLog : public engine::Behaviour,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IDragHandler {
public:
    explicit EventLog(std::vector<std::string>* out) : out_(out) {}
    void onPointerEnter(const engine::PointerEvent& e) override { add("enter", e); }
    void onPointerExit(const engine::PointerEvent& e) override { add("exit", e); }
    void onPointerDown(const engine::PointerEvent& e) override { add("down", e); }
    void onPointerUp(const engine::PointerEvent& e) override { add("up", e); }
    void onPointerClick(const engine::PointerEvent& e) override { add("click", e); }
    void onDrag(const engine::PointerEvent& e) override { add("drag", e); }
    engine::PointerEvent last;

private:
    void add(const char* what, const engine::PointerEvent& e) {
        last = e;
        out_->push_back(entity().name() + " " + what);
    }
    std::vector<std::string>* out_;
};

}  // namespace ui_fixture
