// A clickable element: a click calls a method by name on an entity (bound in data) and any listeners
// added in code.
//
//   {"type": "Button", "target": "#ui", "method": "ShowMenu", "argument": "Options"}
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button : public Behaviour, public IPointerClickHandler {
public:
    /// The entity whose components receive the call.
    Ref<Entity> target;
    /// Method name called on click; empty calls nothing.
    std::string method;
    /// Argument, converted to the method's parameter kind; empty passes none.
    std::string argument;
    /// A button that is not interactable ignores clicks.
    bool interactable = true;

    /// Adds code to run on every click.
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    /// Runs the click as if the pointer had clicked.
    void click();
    void onPointerClick(const PointerEvent& event) override;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
