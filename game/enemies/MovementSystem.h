#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace game {

class RagdollSpawner;

/// The one mover of a stage: carries its holder back and forth along world x between p1 and p2 with a
/// pause at each end, forever, or marches it 50 units forward along world z. Enemy lines, obstacles and
/// pickups ride on it; it starts when its stage does and stops for good at game over.
class MovementSystem : public engine::Component {
public:
    bool shouldMove = false;
    /// The mover belongs to an enemy line; its holder is the spawner's holder.
    bool isEnemey = false;
    bool shouldMarchForward = false;
    /// The object that is moved.
    engine::Handle<engine::GameObject> _holder;
    engine::Handle<RagdollSpawner> _spawner;
    /// Sideways travel along world x, from p1 to p2.
    float moveDist = 0;
    /// Seconds of one sideways leg; when marching, units per second.
    float moveDuration = 0;
    /// Seconds of the pause at each end of the back and forth.
    float movePause = 0;

    /// Invoked when a back-and-forth mover starts.
    engine::Event<> OnMoveStart;
    /// Invoked when a marching mover starts.
    engine::Event<> OnMoveForward;
    /// Invoked at the start of every leg toward p1.
    engine::Event<> OnMoveLeft;
    /// Invoked at the start of every leg toward p2.
    engine::Event<> OnMoveRight;

    /// The mover object's world position before its first frame (left end).
    engine::Vector3 p1{0};
    /// p1 + (moveDist, 0, 0) (right end).
    engine::Vector3 p2{0};
    /// The running back and forth, if any.
    engine::Sequence seq;

    /// Starts the movement (after the mover's first frame, which fixes p1 and p2).
    void Init();
    /// Collects every mover among the active objects below `root` (itself included) and starts each in
    /// that order; returns them.
    static std::vector<engine::Handle<MovementSystem>> InitBelow(engine::GameObject& root);
    /// Pauses the back-and-forth, or every tween of the holder when marching; a mover that should not
    /// move ignores it.
    void PauseMove();
    /// The same, resuming.
    void ContinueMove();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _onGameOver;
    void OnGameOver();
    void KillTweens();
    void SetPaused(bool paused);
};

} // namespace game
