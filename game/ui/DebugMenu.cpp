/*
 * Parks a panel one panel height from its anchor at start, slides it to offset 0 and back on
 * request, and loads scene 0 for the delete action.
 */
#include "game/ui/DebugMenu.h"

#include "engine/core/World.h"
#include "engine/ui/UiTweens.h"

namespace game {

void DebugMenu::Start() {
    if (debugPanel) debugPanel->anchoredPosition = engine::Vector2(0, debugPanel->rect().size.y);
}

void DebugMenu::ShowDebugPanel() {
    if (debugPanel) engine::TweenAnchorPosY(*debugPanel, 0, 0.2f);
}

void DebugMenu::CloseDebugPanel() {
    if (debugPanel) engine::TweenAnchorPosY(*debugPanel, debugPanel->rect().size.y, 0.1f);
}

void DebugMenu::OnGetCoin() {}

void DebugMenu::OnDeleteData() {
    world().scenes().LoadScene(0);
}

} // namespace game
