#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

/// A tappable element: a press and a release on it (or on a graphic below it that has no button of its
/// own) click it, while it takes input.
class Button : public Component {
public:
    /// Whether the button reacts to taps (the canvas groups above it must let it too).
    bool interactable = true;

    /// The button was clicked (raised by Click, after the canvas's OnButtonClickEvent).
    Event<> OnClickEvent;

    /// Shown, enabled, interactable and not below a group that refuses interaction.
    bool IsInteractable() const;
    /// Clicks the button if it takes input; returns whether it did.
    bool Click();
};

} // namespace engine
