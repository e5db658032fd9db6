#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class GameObject;
class RenderAssets;
class World;

/// Draws every active canvas of a world over the scene: canvases by sorting order, and inside one the
/// elements in tree order (children over their parent, later siblings over earlier ones). Images use the
/// asset atlas with their nine-slice borders and fill amount, texts the font; groups fade what lies below.
/// Everything lands in one overlay batch.
class CanvasRenderer {
public:
    void Build(World& world, DrawList& frame, int width, int height);

private:
    void DrawTree(GameObject& object, float alpha);
    void DrawImage(GameObject& object, float alpha);
    void DrawText(GameObject& object, float alpha);
    /// One quad from element-space corners to the atlas corners (uvMin top-left).
    void Quad(const Matrix4& toScreen, const Vector2& min, const Vector2& max, const Vector2& uvMin,
              const Vector2& uvMax, const Color& color);

    RenderAssets* _assets = nullptr;
    DrawList::QuadBatch* _batch = nullptr;
};

} // namespace engine
