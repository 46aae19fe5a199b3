#pragma once
// What the UI layer draws: the RenderSystem calls drawUi for each active UI object's components
// in draw order (root UI objects in creation order, depth first).
namespace engine {
class Renderer;
class UiDrawable {
public:
    virtual ~UiDrawable() = default;
    virtual void drawUi(Renderer&) = 0;
};
}  // namespace engine
