#pragma once

namespace engine {
class Material;
class RenderAssets;
class Scene;
} // namespace engine

namespace game {

/// Adds the stage meshes, coloured in their vertices: "Obstacle" (a striped barrier on a unit cube's
/// footprint, base at y 0), the three pickup models "PickupUnits", "PickupStrength" and "PickupBig", and
/// the scenery ("Road", "Tree", "Rock", "FinishLine").
void AddStageArt(engine::RenderAssets& assets);

/// The world around the stages, in the main scene: the ground, the road the crowd runs on, trees and
/// rocks beside it, and the sky colour and haze of the main camera.
void BuildEnvironment(engine::Scene& scene);

/// The path line's look: a soft white band with chevrons scrolling along it.
void DressPathMaterial(engine::Material& material);

} // namespace game
