// Pointer events of the UI event system and the handler interfaces components implement to get them.
// An event goes to the nearest entity up the hierarchy from the hit element that has a live component
// implementing the handler; every such component on that entity gets it.
#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Camera;
class Entity;

struct PointerEvent {
    /// -1 for the mouse; a touch's id otherwise.
    int pointerId = -1;
    /// Screen pixels, y up.
    Vec2 position{0.0f};
    /// Movement since the last event of this pointer.
    Vec2 delta{0.0f};
    /// Where the pointer went down.
    Vec2 pressPosition{0.0f};
    /// The camera the canvas is seen through when the press happened; null for overlay canvases.
    Camera* pressCamera = nullptr;
    /// The entity whose element was hit (null when the pointer is over nothing).
    Entity* hit = nullptr;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    /// The pointer came over this element.
    virtual void onPointerEnter(const PointerEvent& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    /// The pointer left this element.
    virtual void onPointerExit(const PointerEvent& event) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// The pointer went down over this element.
    virtual void onPointerDown(const PointerEvent& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer that went down on this element went up (wherever it is now).
    virtual void onPointerUp(const PointerEvent& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Down and up on this same element.
    virtual void onPointerClick(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// The pointer that went down on this element moved while held.
    virtual void onDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
