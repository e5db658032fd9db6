#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// The coin burst of the claim: coins pop out of a point, spread in a disc, then fly along bent paths to
/// the coin total, where each is destroyed. The coins are owned by the scene under `holder`.
class UICoinSpawner : public engine::Component {
public:
    /// Coins per burst.
    int amount = 20;
    /// Radius of the spread disc, in the holder's local units.
    float radius = 250;
    engine::Handle<engine::ParticleSystem> spawnParticle;
    /// One coin image.
    engine::Prefab coinTemplate;
    /// Parent of the coins; its origin is where they pop out.
    engine::Handle<engine::GameObject> holder;
    engine::Handle<engine::RectTransform> spawnPoint;
    /// Where the coins fly to (the coin total).
    engine::Handle<engine::RectTransform> targetPoint;
    /// Sideways bend of the flight path.
    float xAdd = 0;
    /// Vertical bend of the flight path.
    float yAdd = 0;

    /// Plays one burst.
    void SpawnCoins();

private:
    void Fly(engine::GameObject& coin);
};

} // namespace game
