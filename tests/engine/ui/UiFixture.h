#pragma once

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

/// A world with one canvas on a 720x1280 screen (scale 1, world = screen pixels).
class UiFixture : public ::testing::Test {
protected:
    UiFixture() : canvasObject(world.CreateGameObject("Canvas")) {
        canvasObject.AddComponent<engine::RectTransform>();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
    }

    /// An element under `parent` (the canvas by default) with a tappable image, centred on its anchors.
    engine::RectTransform& Element(const std::string& name, const engine::Vector2& position,
                                   const engine::Vector2& size, engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            world.CreateGameObject(name, &(parent ? *parent : canvasObject).transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        object.AddComponent<engine::Image>();
        return rect;
    }
    /// The name of the topmost element under a screen point, or "none".
    std::string HitAt(float x, float y) {
        engine::GameObject* hit = canvas->Raycast({x, y});
        return hit ? hit->name : "none";
    }

    engine::World world;
    engine::GameObject& canvasObject;
    engine::Canvas* canvas;
};

} // namespace uitest
