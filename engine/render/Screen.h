#pragma once

#include "engine/core/EdgeInsets.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

/// Size of the screen in pixels. A headless run has a portrait 720x1280 screen; the window sets its own
/// size when it opens or is resized. Screen positions are pixels from the bottom-left corner.
class Screen : public WorldSystem {
public:
    static constexpr int HeadlessWidth = 720;
    static constexpr int HeadlessHeight = 1280;

    /// The world's screen, added (headless size) on first use.
    static Screen& Of(World& world);

    int width = HeadlessWidth;
    int height = HeadlessHeight;
    /// The edges a notch or rounded corners take; the window (the page, in a browser) sets them.
    EdgeInsets safeInsets;

    /// Width over height.
    float aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    /// True for a position on the screen, edges included.
    bool Contains(float x, float y) const { return x >= 0 && y >= 0 && x <= width && y <= height; }
};

} // namespace engine
