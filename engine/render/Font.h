#pragma once

#include "engine/render/Picture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A TrueType face baked into a glyph atlas (Latin-1), and the layout of text lines in it. The atlas is
/// white with the glyph coverage in alpha, so a text's colour is a tint. Beside it, the outline field: the
/// same places holding, in alpha, how near each pixel lies to the letters, so that a text's outline is
/// drawn in the pass that draws its letters (a ring where the field is above a threshold).
class Font {
public:
    /// One glyph placed on a line: corners in text units (size 1 is one em, y up from the baseline) and
    /// its corners in the atlas (0..1, v down).
    struct Glyph {
        Vector2 min;
        Vector2 max;
        Vector2 uvMin;
        Vector2 uvMax;
    };

    /// Reads the font file and bakes it; nothing and a message naming the file when it cannot.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    /// The bold face the game's text uses.
    static const char* DefaultPath();

    const Picture& atlas() const { return _atlas; }
    /// Full (alpha 1) on the letters, falling linearly to 0 at outlineReach() away from them.
    const Picture& outlineField() const { return _outlineField; }
    /// How far from the letters the outline field reaches, in text units: the widest outline drawn.
    float outlineReach() const;
    /// `glyph` grown by `by` text units on every side, its atlas corners with it (room for an outline; the
    /// atlas keeps glyphs far enough apart for a growth up to outlineReach() and a little more).
    Glyph Grown(const Glyph& glyph, float by) const;
    /// Height above and depth below the baseline (descent negative), in text units.
    float ascent() const { return _ascent; }
    float descent() const { return _descent; }

    /// Glyphs of one line at size 1, starting at x = 0; at most `maxCharacters` of them drawn when it is
    /// not negative (every character still takes its room in `width`). Unknown characters show as '?'.
    std::vector<Glyph> Layout(std::string_view text, int maxCharacters, float& width) const;
    float Measure(std::string_view text) const;

private:
    struct Baked;
    Font();

    Picture _atlas;
    Picture _outlineField;
    int _atlasWidth = 0;
    int _atlasHeight = 0;
    float _ascent = 0.8f;
    float _descent = -0.2f;
    std::shared_ptr<Baked> _baked;
};

} // namespace engine
