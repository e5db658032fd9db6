#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/GameInstances.h"
#include "game/core/NumberFormat.h"

#include <functional>
#include <span>

namespace engine {
class Text;
class TextMesh;
} // namespace engine

namespace game {

/// Owns the engine's time scale (slow motion and its reset, with the physics step kept at time scale x
/// 0.02 s), counts numbers up on labels, reveals labels letter by letter, and samples the path curve.
class Utility : public engine::Component {
public:
    /// The live utility.
    static inline GameInstance<Utility> instance;

    /// How counted labels write their numbers.
    NumberFormat numberFormat;

    /// Eases the time scale to `_targetTimeScale` over `_duration` real seconds, replacing a running
    /// slow motion where it stands; `OnComplete` (may be empty) runs when it arrives.
    void SlowMo(float _targetTimeScale, float _duration, engine::Ease _ease,
                std::function<void()> OnComplete);
    /// Normal time at once.
    void ResetTimeScale();
    /// Counts `_text` from `_startCount` to `_endCount` over `_duration` game seconds in the "N0" format.
    void UpdateText(engine::Text& _text, int _startCount, int _endCount, float _duration,
                    std::function<void()> OnStart, std::function<void()> OnComplete,
                    std::function<void()> OnUpdate, float _delay);
    /// Shows the label's characters one after another over `_duration` game seconds.
    void RevealText(engine::Text& _text, float _duration, std::function<void()> _OnComplete);
    void RevealText(engine::TextMesh& _text, float _duration, std::function<void()> _OnComplete);

    /// Writes numberOfPoints + 1 points of the quadratic curve from `p0` over control point `p1` to `p2`
    /// into points[0..numberOfPoints]; `points` must hold that many. Allocates nothing.
    static void CreatePathBetweenPoints(int numberOfPoints, std::span<engine::Vector3> points,
                                        const engine::Vector3& p0, const engine::Vector3& p1,
                                        const engine::Vector3& p2);

    void Awake() override;

private:
    static engine::Vector3 CalculateQuadraticeCurve(float t, const engine::Vector3& p0,
                                                    const engine::Vector3& p1, const engine::Vector3& p2);
    template <typename Label> void Reveal(Label& label, float duration, std::function<void()> onComplete);

    engine::Tween timeScaleTween;
};

} // namespace game
