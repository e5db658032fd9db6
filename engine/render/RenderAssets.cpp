/*
 * Keeps the named meshes, models and pictures, and packs the pictures, the font's glyphs and a
 * white block into one atlas. Adding a picture only marks the atlas dirty; the next query that
 * needs it runs Pack, so many additions cost one packing. Pack may move everything, so coordinates
 * fetched earlier must be fetched again once the version has changed.
 */
#include "engine/render/RenderAssets.h"

#include "engine/core/World.h"
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// The width is fixed and only the height grows with the content.
constexpr int AtlasWidth = 2048;
// Empty pixels left between neighbours, so that filtered sampling at one picture's edge does not
// pick up the next.
constexpr int Padding = 2;

// Copies raw rows, alpha included, without blending or bounds checks: the caller makes sure that
// `from` fits at (x0, y0).
void Blit(Picture& into, const Picture& from, int x0, int y0) {
    for (int y = 0; y < from.height(); ++y) {
        const auto* row =
            from.pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width()) * 4;
        auto* target = into.pixels().data() +
                       (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(into.width()) +
                        static_cast<std::size_t>(x0)) *
                           4;
        std::copy(row, row + static_cast<std::ptrdiff_t>(from.width()) * 4, target);
    }
}

} // namespace

RenderAssets::RenderAssets() {
    using namespace shapes;
    AddMesh("Cube", std::make_shared<Mesh>(Box(Vector3(1))));
    AddMesh("Sphere", std::make_shared<Mesh>(Sphere(0.5f, 12)));
    AddMesh("Capsule", std::make_shared<Mesh>(Capsule(0.5f, 2, 12)));
    AddMesh("Cylinder", std::make_shared<Mesh>(Cylinder(0.5f, 2, 12)));
    AddMesh("Plane", std::make_shared<Mesh>(Plane(Vector2(10))));
    // A quad in the xy plane facing -z, toward a camera that looks along +z.
    Mesh quad = Plane(Vector2(1));
    Mesh upright;
    // Append is used here for its turn, which carries the normals along with the positions.
    upright.Append(quad, glm::mat4_cast(math::Euler(Vector3(-90, 0, 0))));
    AddMesh("Quad", std::make_shared<Mesh>(std::move(upright)));
}

RenderAssets& RenderAssets::Of(World& world) {
    return world.SystemOf<RenderAssets>();
}

void RenderAssets::AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh) {
    _meshes[name] = std::move(mesh);
    ++_version;
}

std::shared_ptr<Mesh> RenderAssets::FindMesh(const std::string& name) const {
    const auto found = _meshes.find(name);
    return found == _meshes.end() ? nullptr : found->second;
}

void RenderAssets::AddModel(const std::string& name, std::shared_ptr<const Model> model) {
    _models[name] = std::move(model);
    ++_version;
}

std::shared_ptr<const Model> RenderAssets::FindModel(const std::string& name) const {
    const auto found = _models.find(name);
    return found == _models.end() ? nullptr : found->second;
}

void RenderAssets::AddPicture(const std::string& name, const Picture& picture, float border, bool flat) {
    // Replacing a picture also resets its sprite, which Pack fills in again.
    _pictures[name] = Entry{picture, border, flat, {}};
    _dirty = true;
    ++_version;
}

RenderAssets::Sprite RenderAssets::FindSprite(const std::string& name) {
    if (_dirty) Pack();
    const auto found = _pictures.find(name);
    // An unknown name gets both corners on the white block's middle, so it samples as plain white,
    // 1 by 1 in size.
    if (found == _pictures.end()) return Sprite{_white, _white, 1, 1, 0};
    return found->second.sprite;
}

const Font* RenderAssets::font() {
    if (!_fontTried) {
        // Set before loading so that a failure is reported once and not retried on each call; a
        // fontPath changed after this has no effect.
        _fontTried = true;
        std::string error;
        _font = Font::Load(fontPath, error);
        if (!_font) std::fprintf(stderr, "text is not drawn: %s\n", error.c_str());
        // The glyphs live in the shared atlas, so one packed before the font was loaded is out of
        // date.
        _dirty = true;
    }
    return _font.get();
}

Vector2 RenderAssets::GlyphUv(const Vector2& fontUv) {
    if (_dirty) Pack();
    // Maps the font's own 0..1 coordinates to the part of the shared atlas that its glyphs take
    // up.
    return _fontOrigin + fontUv * _fontScale;
}

Vector2 RenderAssets::outlineOffset() {
    if (_dirty) Pack();
    return _outlineOffset;
}

std::shared_ptr<const Picture> RenderAssets::atlas() {
    if (_dirty) Pack();
    return _atlas;
}

Vector2 RenderAssets::whiteUv() {
    if (_dirty) Pack();
    return _white;
}

void RenderAssets::Pack() {
    // Must come before the flag is cleared: the first call to font() sets it again, which would
    // cause a needless second packing.
    font();
    _dirty = false;
    ++_version;
    // Shelves of pictures, tallest first, below the font's glyphs and a white block.
    std::vector<Entry*> order;
    for (auto& [name, entry] : _pictures)
        order.push_back(&entry);
    // With the tallest first, pictures sharing a shelf are close in height and little room is lost
    // above the shorter ones.
    std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        return a->picture.height() > b->picture.height();
    });
    const int fontHeight = _font ? _font->atlas().height() : 0;
    int x = 0, y = fontHeight + Padding, shelf = 8;
    struct Place {
        Entry* entry;
        int x, y;
    };
    // The place without an entry stands for the 8 by 8 white block, which opens the first shelf;
    // pictures follow it from x = 10.
    std::vector<Place> places{{nullptr, 0, y}};
    x = 8 + Padding;
    for (Entry* entry : order) {
        const int w = std::min(entry->picture.width(), AtlasWidth);
        // At x = 2000 a picture 64 wide would end at 2064, past 2048, so it starts a new shelf
        // below the tallest picture of this one.
        if (x + w > AtlasWidth) {
            x = 0;
            y += shelf + Padding;
            shelf = 0;
        }
        places.push_back({entry, x, y});
        x += w + Padding;
        shelf = std::max(shelf, entry->picture.height());
    }
    // Rounded up to a power of two: content 700 high gives 1024.
    int height = 1;
    while (height < y + shelf)
        height *= 2;
    // A new picture each time, so a holder of the previous atlas keeps it unchanged. Unused pixels
    // are white with alpha 0, which brings no dark tint into filtered edges.
    _atlas = std::make_shared<Picture>(AtlasWidth, height, Color(1, 1, 1, 0));
    const Vector2 size(AtlasWidth, height);
    if (_font) {
        // The outline field sits to the right of the glyphs it belongs to.
        Blit(*_atlas, _font->atlas(), 0, 0);
        // Glyphs and field must fit side by side within AtlasWidth, as Blit does not check.
        Blit(*_atlas, _font->outlineField(), _font->atlas().width(), 0);
        _fontScale = Vector2(_font->atlas().width(), _font->atlas().height()) / size;
        // One glyph atlas width to the right: for a font atlas 512 wide the scale and this offset
        // are both 0.25 in x.
        _outlineOffset = Vector2(_fontScale.x, 0);
    }
    for (const Place& place : places) {
        if (!place.entry) {
            Blit(*_atlas, Picture(8, 8, Color(1)), place.x, place.y);
            // The middle of the block, 4 pixels in from its sides, so that filtering around this
            // point meets only white.
            _white = (Vector2(place.x, place.y) + Vector2(4)) / size;
            continue;
        }
        const Picture& picture = place.entry->picture;
        // A picture wider than the atlas is not copied, and its entry keeps the sprite it had.
        if (picture.width() > AtlasWidth) continue;
        Blit(*_atlas, picture, place.x, place.y);
        // Pixel corners divided by the atlas size; this has to wait until the final height is
        // known.
        place.entry->sprite = {Vector2(place.x, place.y) / size,
                               Vector2(place.x + picture.width(), place.y + picture.height()) / size,
                               picture.width(),
                               picture.height(),
                               place.entry->border,
                               place.entry->flat};
    }
}

} // namespace engine
