/*
 * Flattens the world's canvases into one list of coloured, textured triangles that is painted in
 * the order it is filled. Build lays out each canvas and then walks its object tree, passing the
 * faded alpha down; images and texts are cut into quads, and Quad turns their corners into screen
 * positions. The asset and batch pointers are set by Build and used by all the drawing methods, so
 * those work only during a Build.
 */
#include "engine/render/CanvasRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void CanvasRenderer::Build(World& world, DrawList& frame, int width, int height) {
    _assets = &RenderAssets::Of(world);
    frame.overlay.push_back({_assets->atlas(), false, {}});
    // Points into frame.overlay: adding another overlay batch while the trees are drawn could move
    // the elements and leave this pointer dangling.
    _batch = &frame.overlay.back();
    for (Canvas* canvas : CanvasRegistry::Of(world).InDrawOrder()) {
        canvas->SetScreenSize(Vector2(width, height));
        canvas->SetSafeInsets(Screen::Of(world).safeInsets);
        // Must come before DrawTree, which reads the rectangles and matrices of the elements; the
        // screen size and insets go in first for the layout to use.
        canvas->Layout();
        DrawTree(canvas->gameObject(), 1);
    }
    // The atlas may have grown while texts were laid out.
    _batch->texture = _assets->atlas();
}

void CanvasRenderer::DrawTree(GameObject& object, float alpha) {
    if (!object.activeInHierarchy()) return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    // Alpha only shrinks on the way down (a group of 0.5 inside one of 0.5 gives 0.25), so a
    // subtree that has faded out here can be skipped whole.
    if (alpha <= 0.001f) return;
    // An object without a RectTransform draws nothing itself, but its children are still visited.
    if (object.GetComponent<RectTransform>()) {
        DrawImage(object, alpha);
        DrawText(object, alpha);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        DrawTree(object.GetChild(i), alpha);
}

void CanvasRenderer::DrawImage(GameObject& object, float alpha) {
    const Image* image = object.GetComponent<Image>();
    if (!image || !image->enabled()) return;
    Color color = image->color;
    color.w *= alpha;
    if (color.w <= 0.001f) return;
    const Rect& rect = object.GetComponent<RectTransform>()->rect();
    const Matrix4 toScreen = object.transform().localToWorldMatrix();
    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    const RenderAssets::Sprite sprite =
        image->sprite.empty() ? RenderAssets::Sprite{_assets->whiteUv(), _assets->whiteUv(), 1, 1, 0}
                              : _assets->FindSprite(image->sprite);
    const Vector2 min = rect.min;
    const Vector2 max(rect.min.x + rect.size.x * fill, rect.max().y);
    if (sprite.border <= 0) {
        // The picture is cut off with the rectangle, not squeezed into it: at fill 0.25 a 200 wide
        // image becomes 50 wide and shows the left quarter of its sprite.
        const Vector2 uvMax(glm::mix(sprite.uvMin.x, sprite.uvMax.x, fill), sprite.uvMax.y);
        Quad(toScreen, min, max, sprite.uvMin, uvMax, color);
        return;
    }
    // Nine slices: the corners keep their size (in canvas units), the edges and the middle stretch.
    const float border = std::min({sprite.border, rect.size.x * 0.5f, rect.size.y * 0.5f});
    // Uses the sprite's own border even where the drawn one was capped, so a whole corner is still
    // sampled: a border of 20 in a rectangle 30 wide is drawn 15 wide, with all 20 pixels squeezed
    // in.
    const Vector2 uvBorder =
        (sprite.uvMax - sprite.uvMin) * (sprite.border / Vector2(sprite.width, sprite.height));
    // At full fill, a rectangle from 0 to 100 with a border of 10 is cut at 0, 10, 90 and 100.
    const float xs[4] = {min.x, min.x + border, std::max(max.x - border, min.x + border), max.x};
    const float ys[4] = {min.y, min.y + border, max.y - border, max.y};
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + uvBorder.x, sprite.uvMax.x - uvBorder.x,
                         sprite.uvMax.x};
    // v runs down the picture while y runs up the screen.
    const float vs[4] = {sprite.uvMax.y, sprite.uvMax.y - uvBorder.y, sprite.uvMin.y + uvBorder.y,
                         sprite.uvMin.y};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Quad(toScreen, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]},
                 color);
}

void CanvasRenderer::DrawText(GameObject& object, float alpha) {
    const Text* text = object.GetComponent<Text>();
    if (!text || !text->enabled() || text->text.empty()) return;
    const Font* font = _assets->font();
    if (!font) return;
    const Rect& rect = object.GetComponent<RectTransform>()->rect();
    const Matrix4 toScreen = object.transform().localToWorldMatrix();
    float width = 0;
    // The width covers the hidden characters too, so text revealed letter by letter stays in place
    // instead of re-centring.
    const std::vector<Font::Glyph> glyphs = font->Layout(text->text, text->maxVisibleCharacters, width);
    // Glyph boxes and the width are in ems, and fontSize turns them into canvas units. A text 5
    // ems wide at size 40 needs 200 units; in a rectangle of 150 it is scaled by 0.75.
    const float size = text->fontSize;
    // Centred in the rectangle, shrunk to fit its width.
    const float scale = width * size > rect.size.x && width > 0 ? rect.size.x / (width * size) : 1;
    // The origin is the left end of the baseline. The descent is negative, so with ascent 0.9 and
    // descent -0.2 the baseline lies 0.35 em below the centre.
    const Vector2 origin =
        rect.center() - Vector2(width * 0.5f, (font->ascent() + font->descent()) * 0.5f) * size * scale;
    const auto push = [&](const Vector2& offset, const Color& color) {
        for (const Font::Glyph& glyph : glyphs)
            Quad(toScreen, origin + offset + glyph.min * size * scale,
                 origin + offset + glyph.max * size * scale, _assets->GlyphUv(glyph.uvMin),
                 _assets->GlyphUv(glyph.uvMax), color);
    };
    Color color = text->color;
    color.w *= alpha;
    // A soft drop shadow keeps light text readable on bright panels.
    push(Vector2(0, -size * 0.06f), Color(0, 0, 0, 0.25f * color.w));
    // Pushed after the shadow, since later quads cover earlier ones.
    push(Vector2(0), color);
}

void CanvasRenderer::Quad(const Matrix4& toScreen, const Vector2& min, const Vector2& max,
                          const Vector2& uvMin, const Vector2& uvMax, const Color& color) {
    const auto at = [&](float x, float y) {
        const Vector4 p = toScreen * Vector4(x, y, 0, 1);
        return Vector3(p.x, p.y, 0);
    };
    // The bottom corners take uvMax.y because v runs down the picture. The two triangles share the
    // diagonal from a to c.
    const DrawList::Vertex a{at(min.x, min.y), {uvMin.x, uvMax.y}, color};
    const DrawList::Vertex b{at(max.x, min.y), {uvMax.x, uvMax.y}, color};
    const DrawList::Vertex c{at(max.x, max.y), {uvMax.x, uvMin.y}, color};
    const DrawList::Vertex d{at(min.x, max.y), {uvMin.x, uvMin.y}, color};
    _batch->vertices.insert(_batch->vertices.end(), {a, b, c, a, c, d});
}

} // namespace engine
