// Turns the UI canvas's visible elements into the renderer's draw list.
#pragma once

namespace engine {

class UiDrawList;

/// Appends every visible canvas element, back to front.
void drawCanvas(UiDrawList& list);

}  // namespace engine
