// The UI event system and the walk over canvases that both hit testing and drawing use.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

constexpr int kMousePointer = -1;

bool live(const Component& c) {
    const auto* b = dynamic_cast<const Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

struct Walk {
    std::vector<UiElement>& out;
    int order = 0;
    float scale = 1.0f;

    // `rect` is in the layout space that `frame` maps to canvas units.
    void add(UiElementKind kind, const Component& c, const Rect& rect, const UiFrame& frame, Color color,
             std::string_view sprite, bool target) {
        const Rect onCanvas = frame.apply(rect);
        UiElement e;
        e.kind = kind;
        e.screenRect = {onCanvas.min * scale, onCanvas.size * scale};
        e.color = color;
        e.sprite = sprite;
        e.canvasOrder = order;
        // Scaled to nothing, it is neither seen nor hit (a sign about to pop in).
        e.pointerTarget = target && frame.invertible();
        e.visible = color.a > 0.0f && frame.invertible();
        e.source = &c;
        e.entity = &c.entity();
        out.push_back(e);
    }

    // `parent` is the parent's layout rectangle and `frame` maps its layout space to canvas units.
    void visit(Entity& entity, const Rect& parent, const UiFrame& parentFrame) {
        if (!entity.activeInHierarchy()) return;
        // One pass over the components finds all the UI parts of this entity.
        UIRect* rectPart = nullptr;
        Image* image = nullptr;
        Slider* slider = nullptr;
        Text* text = nullptr;
        bool isCanvas = false;
        for (auto& c : entity.components()) {
            Component* p = c.get();
            if (!rectPart && (rectPart = dynamic_cast<UIRect*>(p))) continue;
            if (!image && (image = dynamic_cast<Image*>(p))) continue;
            if (!text && (text = dynamic_cast<Text*>(p))) continue;
            if (!slider && (slider = dynamic_cast<Slider*>(p))) continue;
            isCanvas = isCanvas || dynamic_cast<Canvas*>(p) != nullptr;
        }
        const bool laidOut = rectPart && !isCanvas;
        const Rect rect = laidOut ? rectPart->layoutIn(parent) : parent;
        // The entity's scale applies about its pivot, to it and to everything below it.
        const UiFrame frame = laidOut ? parentFrame * rectPart->ownFrame(rect) : parentFrame;
        if (image && image->isActiveAndEnabled())
            add(UiElementKind::Image, *image, rect, frame, image->color, image->activeSprite(),
                image->pointerTarget);
        if (slider && slider->isActiveAndEnabled())
            add(UiElementKind::SliderFill, *slider, slider->fillRect(rect), frame, slider->fillColor,
                slider->fillSprite, false);
        if (text && text->isActiveAndEnabled()) {
            add(UiElementKind::Text, *text, rect, frame, text->color, {}, text->pointerTarget);
            UiElement& e = out.back();
            e.text = text->text;
            // Glyphs follow the vertical scale; a mirrored text is still drawn upright.
            e.fontSize = static_cast<float>(text->fontSize) * scale * std::abs(frame.scale.y);
            e.alignment = text->alignment;
            e.visible = e.visible && !text->text.empty();
        }
        // No handler runs during a walk, so the tree cannot change under it.
        for (Transform* child : entity.transform().children()) visit(child->entity(), rect, frame);
    }
};

// The nearest entity at or above `from` with a live component implementing T.
template <class T>
Entity* handlerFor(Entity* from) {
    for (Entity* e = from; e; e = e->parent())
        for (auto& c : e->components())
            if (dynamic_cast<T*>(c.get()) && live(*c)) return e;
    return nullptr;
}

// Calls `fn` on every live component of `target` implementing T.
template <class T, class Fn>
void send(Entity* target, Fn fn) {
    if (!target) return;
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components())
        if (dynamic_cast<T*>(c.get()) && live(*c)) receivers.emplace_back(c.get());
    for (auto& r : receivers)
        if (Component* c = r.get(); c && live(*c)) fn(*dynamic_cast<T*>(c));
}

}  // namespace

void UiSystem::collect(const Scene& scene, std::vector<UiElement>& out, Order order) {
    out.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.findAll<Canvas>()) {
        // Canvases inside another canvas draw as part of it.
        Entity* parent = c->entity().parent();
        if (c->isActiveAndEnabled() && !(parent && Canvas::of(*parent))) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : roots) {
        Walk walk{out, c->sortOrder, c->scaleFactor()};
        walk.visit(c->entity(), c->canvasRect(), UiFrame{});
    }
    if (order == Order::FrontToBack) std::reverse(out.begin(), out.end());
}

std::vector<UiElement> UiSystem::elements(Order order) {
    std::vector<UiElement> out;
    if (Engine* engine = Engine::currentOrNull()) collect(engine->scene(), out, order);
    return out;
}

namespace {
Entity* hitIn(const std::vector<UiElement>& frontToBack, Vec2 p) {
    for (const UiElement& e : frontToBack)
        if (e.pointerTarget && e.screenRect.contains(p)) return e.entity;
    return nullptr;
}
}  // namespace

Entity* UiSystem::hitTest(Vec2 screenPoint) {
    return hitIn(elements(Order::FrontToBack), screenPoint);
}

void UiSystem::dispatchPointerEvents() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    std::vector<PointerSample> samples;
    if (Input::mousePresent()) {
        samples.push_back({kMousePointer, Input::pointerPosition(), Input::mousePressed(0),
                           Input::mouseReleased(0), false});
    }
    for (const Touch& t : Input::touches()) {
        const bool ended = t.phase == TouchPhase::Ended;
        samples.push_back({t.id, t.position, t.beganThisFrame, ended, ended});
    }
    // Pointers gone since the last frame (input blocked, mouse lost) let go of what they held.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const int id = it->first;
        if (std::none_of(samples.begin(), samples.end(),
                         [&](const PointerSample& s) { return s.id == id; })) {
            lose(id, it->second);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    if (samples.empty()) return;
    std::vector<UiElement> frontToBack;
    for (const PointerSample& p : samples) {
        // Handlers may change the UI; every pointer sees it as the previous one left it.
        collect(engine->scene(), frontToBack, Order::FrontToBack);
        process(p, pointers_[p.id], frontToBack);
        if (p.leaves) pointers_.erase(p.id);
    }
}

void UiSystem::process(const PointerSample& p, PointerState& s, const std::vector<UiElement>& frontToBack) {
    Entity* hit = hitIn(frontToBack, p.position);
    PointerEvent event;
    event.pointerId = p.id;
    event.position = p.position;
    event.hit = hit;
    event.pressPosition = s.isPressed ? s.pressPosition : p.position;

    if (hit != s.hovered.get()) {
        Entity* oldExit = handlerFor<IPointerExitHandler>(s.hovered.get());
        Entity* newExit = handlerFor<IPointerExitHandler>(hit);
        Entity* oldEnter = handlerFor<IPointerEnterHandler>(s.hovered.get());
        Entity* newEnter = handlerFor<IPointerEnterHandler>(hit);
        s.hovered = Ref<Entity>(hit);
        if (oldExit && oldExit != newExit)
            send<IPointerExitHandler>(oldExit, [&](auto& h) { h.onPointerExit(event); });
        if (newEnter && newEnter != oldEnter)
            send<IPointerEnterHandler>(newEnter, [&](auto& h) { h.onPointerEnter(event); });
    }

    if (p.down) {
        s.isPressed = true;
        s.pressPosition = p.position;
        s.lastPosition = p.position;
        event.pressPosition = p.position;
        Entity* downTarget = handlerFor<IPointerDownHandler>(hit);
        Entity* clickTarget = handlerFor<IPointerClickHandler>(hit);
        s.pressed = Ref<Entity>(downTarget ? downTarget : clickTarget);
        s.clickTarget = Ref<Entity>(clickTarget);
        s.dragTarget = Ref<Entity>(handlerFor<IDragHandler>(hit));
        send<IPointerDownHandler>(downTarget, [&](auto& h) { h.onPointerDown(event); });
    } else if (s.isPressed && p.position != s.lastPosition) {
        event.delta = p.position - s.lastPosition;
        s.lastPosition = p.position;
        send<IDragHandler>(s.dragTarget.get(), [&](auto& h) { h.onDrag(event); });
    }

    if (p.up && s.isPressed) {
        s.isPressed = false;
        send<IPointerUpHandler>(s.pressed.get(), [&](auto& h) { h.onPointerUp(event); });
        Entity* clickNow = handlerFor<IPointerClickHandler>(hit);
        if (clickNow && clickNow == s.clickTarget.get())
            send<IPointerClickHandler>(clickNow, [&](auto& h) { h.onPointerClick(event); });
        s.pressed.reset();
        s.clickTarget.reset();
        s.dragTarget.reset();
    }

    // A lifted finger leaves whatever it was over.
    if (p.leaves && s.hovered.get()) {
        Entity* exit = handlerFor<IPointerExitHandler>(s.hovered.get());
        s.hovered.reset();
        send<IPointerExitHandler>(exit, [&](auto& h) { h.onPointerExit(event); });
    }
}

void UiSystem::lose(int id, PointerState& s) {
    PointerEvent event;
    event.pointerId = id;
    event.position = s.lastPosition;
    event.pressPosition = s.pressPosition;
    if (s.isPressed) send<IPointerUpHandler>(s.pressed.get(), [&](auto& h) { h.onPointerUp(event); });
    Entity* exit = handlerFor<IPointerExitHandler>(s.hovered.get());
    send<IPointerExitHandler>(exit, [&](auto& h) { h.onPointerExit(event); });
    s = PointerState{};
}

}  // namespace engine
