#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return isActiveAndEnabled() && interactable && CanvasGroup::InteractableAt(gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // A handle, since a listener may destroy the button or its canvas.
    Handle<Button> self(this);
    if (Canvas* canvas = gameObject().GetComponentInParent<Canvas>()) canvas->OnButtonClickEvent.Raise(*this);
    if (self) OnClickEvent.Raise();
    return true;
}

} // namespace engine
