/*
 * Puts the surface on its world's PointerInput while enabled and takes it off when disabled.
 */
#include "engine/ui/PointerSurface.h"

#include "engine/ui/PointerInput.h"

namespace engine {

void PointerSurface::OnEnable() {
    PointerInput::Of(world()).Add(*this);
}

void PointerSurface::OnDisable() {
    PointerInput::Of(world()).Remove(*this);
}

} // namespace engine
