#pragma once
// What the world pass draws in (sortingOrder, creation order): sprites and tile layers share one
// order, so a tile layer can sit behind the player and another in front of it.
namespace engine {
class Renderer;
struct CameraView;
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int drawOrder() const = 0;
    virtual void drawWorld(Renderer& r, const CameraView& view) const = 0;
};
}  // namespace engine
