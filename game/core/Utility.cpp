/*
 * Runs tweened effects on the time scale and on labels, and samples a quadratic curve. The label
 * effects tween a shared counter and copy it to the label through a handle, so a label that goes
 * away midway is skipped. Slow motion has a single tween, timeScaleTween, which SlowMo and
 * ResetTimeScale both kill before they set a scale of their own.
 */
#include "game/core/Utility.h"

#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "game/core/ExtensionMethods.h"

#include <memory>

namespace game {

namespace {

constexpr float FixedStepAtNormalSpeed = 0.02f;

} // namespace

void Utility::Awake() {
    // A second utility destroys its own object and leaves the first one registered.
    if (instance && instance.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
}

void Utility::SlowMo(float _targetTimeScale, float _duration, engine::Ease _ease,
                     std::function<void()> OnComplete) {
    // Two live tweens would both write the time scale, so the old one has to go first.
    if (timeScaleTween.isActive()) timeScaleTween.Kill();
    engine::Time& time = world().time;
    // The tween runs on unscaled time; on game time it would slow itself down as the scale falls.
    timeScaleTween =
        engine::Tweens(world())
            .To<float>([&time] { return time.timeScale(); },
                       [&time](float scale) { time.SetTimeScale(scale); }, _targetTimeScale, _duration)
            .SetEase(_ease)
            .SetUpdate(true)
            .SetTarget(gameObject())
            .OnUpdate([&time] { time.SetFixedDeltaTime(time.timeScale() * FixedStepAtNormalSpeed); })
            .OnComplete([OnComplete] {
                if (OnComplete) OnComplete();
            });
}

void Utility::ResetTimeScale() {
    if (timeScaleTween.isActive()) timeScaleTween.Kill();
    // The scale is set first because the physics step is computed from it.
    world().time.SetTimeScale(1);
    world().time.SetFixedDeltaTime(world().time.timeScale() * FixedStepAtNormalSpeed);
}

void Utility::UpdateText(engine::Text& _text, int _startCount, int _endCount, float _duration,
                         std::function<void()> OnStart, std::function<void()> OnComplete,
                         std::function<void()> OnUpdate, float _delay) {
    // The callbacks carry their own copy of the format, so they need nothing from this component
    // when they run later.
    const NumberFormat format = numberFormat;
    _text.text = ExtensionMethods::FormatN0(_startCount, format);
    engine::TweenService& tweens = engine::Tweens(world());
    tweens.CreateSequence().AppendInterval(_delay).AppendCallback([OnStart] {
        if (OnStart) OnStart();
    });
    engine::Handle<engine::Text> label(&_text);
    // The running value is shared between the tween's getter, its setter and OnUpdate, which all
    // outlive this call.
    auto counter = std::make_shared<float>(static_cast<float>(_startCount));
    tweens
        .To<float>([counter] { return *counter; }, [counter](float value) { *counter = value; },
                   static_cast<float>(_endCount), _duration)
        .SetTarget(_text)
        .OnUpdate([label, counter, format, OnUpdate] {
            if (label) label->text = ExtensionMethods::FormatN0(*counter, format);
            if (OnUpdate) OnUpdate();
        })
        .OnComplete([label, _endCount, format, OnComplete] {
            // The last text is written from the integer, not from the counter, since a float holds
            // every whole number exactly only up to 16777216.
            if (label) label->text = ExtensionMethods::FormatN0(_endCount, format);
            if (OnComplete) OnComplete();
        });
}

// Serves both label types by tweening an int from 0 to the character count at a constant rate: 20
// characters over 2 s show one more every 0.1 s. The count is taken once, before the label is
// blanked.
template <typename Label>
void Utility::Reveal(Label& label, float duration, std::function<void()> onComplete) {
    const int characters = label.characterCount();
    label.maxVisibleCharacters = 0;
    engine::Handle<Label> alive(&label);
    auto counter = std::make_shared<int>(0);
    engine::Tweens(world())
        .To<int>([counter] { return *counter; }, [counter](int value) { *counter = value; }, characters,
                 duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(label)
        .OnUpdate([alive, counter] {
            if (alive) alive->maxVisibleCharacters = *counter;
        })
        .OnComplete([onComplete] {
            if (onComplete) onComplete();
        });
}

void Utility::RevealText(engine::Text& _text, float _duration, std::function<void()> _OnComplete) {
    Reveal(_text, _duration, std::move(_OnComplete));
}

void Utility::RevealText(engine::TextMesh& _text, float _duration, std::function<void()> _OnComplete) {
    Reveal(_text, _duration, std::move(_OnComplete));
}

engine::Vector3 Utility::CalculateQuadraticeCurve(float t, const engine::Vector3& p0,
                                                  const engine::Vector3& p1, const engine::Vector3& p2) {
    // The three weights add up to 1 for every t. At t = 0.5 they are 0.25, 0.5 and 0.25, so the
    // curve is drawn towards p1 without reaching it.
    const float u = 1 - t;
    return (u * u) * p0 + (2 * u * t) * p1 + (t * t) * p2;
}

void Utility::CreatePathBetweenPoints(int numberOfPoints, std::span<engine::Vector3> points,
                                      const engine::Vector3& p0, const engine::Vector3& p1,
                                      const engine::Vector3& p2) {
    // The bound is inclusive so that both ends are written: 4 gives t = 0, 0.25, 0.5, 0.75 and 1.
    // numberOfPoints must be at least 1, as 0 would divide zero by zero.
    for (int i = 0; i <= numberOfPoints; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(numberOfPoints);
        points[static_cast<std::size_t>(i)] = CalculateQuadraticeCurve(t, p0, p1, p2);
    }
}

} // namespace game
