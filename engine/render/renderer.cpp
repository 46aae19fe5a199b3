#include "engine/render/renderer.h"

namespace engine {

namespace {
Renderer* installedRenderer = nullptr;
TextRasterizer* installedRasterizer = nullptr;
}  // namespace

Renderer* renderer() { return installedRenderer; }
void setRenderer(Renderer* r) { installedRenderer = r; }
TextRasterizer* textRasterizer() { return installedRasterizer; }
void setTextRasterizer(TextRasterizer* t) { installedRasterizer = t; }

}  // namespace engine
