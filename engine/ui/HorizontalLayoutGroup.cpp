/*
 * Centres a row of children by summing their widths and gaps, then placing them from the left
 * edge. Inactive children take up no space.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

void HorizontalLayoutGroup::Arrange() {
    std::vector<RectTransform*> row;
    const GameObject& object = gameObject();
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.GetChild(i);
        if (!child.activeSelf() || child.isDestroyed()) continue;
        if (RectTransform* rect = child.GetComponent<RectTransform>()) row.push_back(rect);
    }
    // Must come before the width, since size() - 1 would wrap around on an empty row.
    if (row.empty()) return;
    float width = spacing * static_cast<float>(row.size() - 1);
    for (const RectTransform* rect : row)
        width += rect->sizeDelta.x;
    // Widths 100 and 50 with spacing 10 total 160: the row starts at -80 and the centres land at
    // -30 and 55.
    float left = -width / 2;
    for (RectTransform* rect : row) {
        rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0.5f);
        rect->anchoredPosition = Vector2(left + rect->sizeDelta.x / 2, 0);
        left += rect->sizeDelta.x + spacing;
    }
}

} // namespace engine
