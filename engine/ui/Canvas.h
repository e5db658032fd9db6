#pragma once

#include "engine/core/Component.h"
#include "engine/core/EdgeInsets.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class GameObject;
class World;

/// The root of a screen-space user interface. Its elements are laid out in canvas units on a reference
/// resolution that is scaled to the screen: the canvas object sits at the screen's centre, scaled by
/// scaleFactor(), so world positions below it are screen pixels from the bottom-left corner. Needs a
/// RectTransform on its object (added at creation when missing).
class Canvas : public Component {
public:
    /// The resolution the layout is authored for, in canvas units.
    Vector2 referenceResolution{720, 1280};
    /// How the reference resolution meets a screen of another shape.
    enum class ScreenMatchMode {
        /// Blends fitting the width and fitting the height by matchWidthOrHeight.
        MatchWidthOrHeight,
        /// The whole reference resolution stays on the screen: a taller screen gets more canvas above and
        /// below, a wider one more to the sides, so nothing laid out inside it is ever cut off.
        Expand,
    };
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 fits the width, 1 the height; values between blend the two (geometrically).
    float matchWidthOrHeight = 0.5f;
    /// Canvases with a higher order lie above those with a lower one.
    int sortingOrder = 0;

    /// Every click that reaches a button of this canvas, before the button's own listeners run.
    Event<Button&> OnButtonClickEvent;

    Vector2 screenSize() const { return _screenSize; }
    /// The screen in pixels (the window's size; 720x1280 headless).
    void SetScreenSize(const Vector2& pixels);
    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The edges of the screen that a notch or rounded corners take (SafeArea elements keep out of them).
    const EdgeInsets& safeInsets() const { return _safeInsets; }
    void SetSafeInsets(const EdgeInsets& insets) { _safeInsets = insets; }

    /// Places the canvas on the screen and lays out every element below it, parents first (rows arrange
    /// their children before those are laid out).
    void Layout();
    /// The topmost element under a screen point that takes taps (an enabled graphic that is a raycast
    /// target, or a shown pointer surface), not below a group that lets taps through. Later siblings lie
    /// above earlier ones and children above their parent. Null when the point hits nothing.
    GameObject* Raycast(const Vector2& screenPoint);
    /// The same over every canvas of the world, the highest sorting order first (ties: the later one).
    static GameObject* RaycastAll(World& world, const Vector2& screenPoint);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    Vector2 _screenSize{720, 1280};
    EdgeInsets _safeInsets;
};

} // namespace engine
