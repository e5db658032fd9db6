#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Placement of a canvas element in its parent element's rectangle, in canvas units, y up. The element's
/// scale and rotation are those of its object's Transform; its local position is kept equal to the
/// anchor point plus `anchoredPosition`, both ways: whichever of the two was written last wins at the
/// next layout.
///
/// Layout runs on demand, parents first: an element lays itself out again only when one of its fields,
/// its local position or its parent's rectangle differs from what it was laid out from.
class RectTransform : public Component {
public:
    /// Offset of the pivot from the anchor point.
    Vector2 anchoredPosition{0};
    /// Size beyond the span of the anchors (the whole size when both anchors coincide).
    Vector2 sizeDelta{100, 100};
    /// Corners of the anchor box as fractions of the parent's rectangle.
    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    /// Point of the element, as a fraction of its size, that sits at the anchor point and that it turns
    /// and scales about.
    Vector2 pivot{0.5f};

    /// The laid-out rectangle in the element's own space (the pivot at the origin).
    const Rect& rect();
    /// Grows every time the laid-out rectangle or the local position changes; never goes back.
    uint64_t version();
    /// Centre of the rectangle in world space (screen pixels for a screen canvas).
    Vector3 WorldCenter();
    /// Whether a world point (screen pixels) lies on the rectangle as it is scaled and turned.
    bool ContainsWorldPoint(const Vector2& point);
    /// Anchors at the parent's corners and no size of its own: the element covers its parent.
    void Stretch();

private:
    struct Inputs {
        Vector2 anchorMin{0}, anchorMax{0}, pivot{0}, sizeDelta{0};
        const RectTransform* parent = nullptr;
        uint64_t parentVersion = 0;
        bool operator==(const Inputs&) const = default;
    };

    void Layout();
    RectTransform* ParentRect() const;

    Inputs _laidOutFrom;
    Rect _rect;
    Vector2 _appliedAnchored{0};
    Vector2 _appliedLocal{0};
    uint64_t _version = 0;
    bool _laidOut = false;
};

} // namespace engine
