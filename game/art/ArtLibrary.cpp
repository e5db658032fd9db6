/*
 * Fills the world's RenderAssets from the separate sprite, character, stage and interface art,
 * each of which adds its own entries to the same store.
 */
#include "game/art/ArtLibrary.h"

#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "game/art/CharacterArt.h"
#include "game/art/SpriteArt.h"
#include "game/art/StageArt.h"
#include "game/art/UiArt.h"

namespace game {

void InstallArt(engine::World& world) {
    engine::RenderAssets& assets = engine::RenderAssets::Of(world);
    AddSpriteArt(assets);
    AddCharacterArt(assets);
    AddStageArt(assets);
    AddUiArt(assets);
}

} // namespace game
