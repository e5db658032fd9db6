#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Picture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class World;

/// The meshes and pictures that renderers name, and the text font. The built-in meshes are "Cube",
/// "Sphere", "Capsule", "Cylinder", "Plane" and "Quad"; the game adds its own. Every named picture and the
/// font's glyphs share one atlas, so sprites, world text and particles draw in few calls.
class RenderAssets : public WorldSystem {
public:
    /// Where a picture lies in the atlas (0..1, v down), and its nine-slice border in its own pixels.
    struct Sprite {
        Vector2 uvMin{0};
        Vector2 uvMax{1};
        int width = 0;
        int height = 0;
        float border = 0;
        /// Lies in its object's ground plane (xz) instead of its upright plane (xy): shadows.
        bool flat = false;
    };

    RenderAssets();
    /// The world's assets, added on first use.
    static RenderAssets& Of(World& world);

    void AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh);
    /// A named character model; skinned renderers that name it draw its parts posed.
    void AddModel(const std::string& name, std::shared_ptr<const Model> model);
    std::shared_ptr<const Model> FindModel(const std::string& name) const;
    /// Null for a name never added.
    std::shared_ptr<Mesh> FindMesh(const std::string& name) const;

    /// Adds or replaces a named picture; `border` marks the edge kept unstretched when it is drawn larger.
    void AddPicture(const std::string& name, const Picture& picture, float border = 0, bool flat = false);
    bool HasPicture(const std::string& name) const { return _pictures.count(name) > 0; }
    /// The atlas place of a named picture; the plain white corner for a name never added.
    Sprite FindSprite(const std::string& name);

    /// The font file; set before the first text is drawn.
    std::string fontPath = Font::DefaultPath();
    /// The text font, loaded on first use (null, with the reason logged once, when it cannot be read).
    const Font* font();
    /// The atlas place of a glyph's corners given in the font's own atlas.
    Vector2 GlyphUv(const Vector2& fontUv);
    /// From a glyph's place in the atlas to its place in the font's outline field, also in the atlas.
    Vector2 outlineOffset();

    /// Changes whenever a name may resolve differently (an asset added or replaced, the atlas repacked), so
    /// that what was resolved from a name can be kept until then.
    std::uint64_t version() const { return _version; }

    /// The atlas with every picture and the glyphs, rebuilt when pictures were added since.
    std::shared_ptr<const Picture> atlas();
    /// A white pixel of the atlas, for plain colour quads.
    Vector2 whiteUv();

private:
    struct Entry {
        Picture picture;
        float border;
        bool flat;
        Sprite sprite;
    };
    void Pack();

    std::map<std::string, std::shared_ptr<Mesh>> _meshes;
    std::map<std::string, std::shared_ptr<const Model>> _models;
    std::map<std::string, Entry> _pictures;
    std::unique_ptr<Font> _font;
    bool _fontTried = false;
    std::shared_ptr<Picture> _atlas;
    Vector2 _fontOrigin{0};
    Vector2 _fontScale{1};
    Vector2 _outlineOffset{0};
    Vector2 _white{0};
    bool _dirty = true;
    std::uint64_t _version = 0;
};

} // namespace engine
