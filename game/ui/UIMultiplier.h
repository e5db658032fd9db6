#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"

#include <vector>

namespace game {

/// The multiplier bar of the level-complete screen: a needle runs back and forth across a bar of
/// segments; each segment it enters lights up, pulses the haptics and reports its step, mirrored about
/// the middle (0, 1, 2, 3, 2, 1, 0 for seven segments).
class UIMultiplier : public engine::Component {
public:
    /// The step of the segment that the needle has entered (raised by the highlight step).
    engine::Event<int> OnHighlight;
    /// Needle speed, slider units per second.
    float speed = 5;
    /// The needle; its range is 0 to 1.
    engine::Handle<engine::Slider> _slider;
    /// One highlight per segment, left to right.
    std::vector<engine::Handle<engine::GameObject>> _highlights;
    int currentIndex = 0;
    /// Step of the last highlighted segment.
    int multiplier = 0;
    int _count = 7;
    /// Width of one segment in slider units, 1 / _count from the first frame.
    float ratio = 1.0f / 7;
    /// Segment highlighted last; -1 before the first. Kept between levels.
    int prevIndex = -1;

    /// Needle to 0; the bar scales in from 0 over 0.2 s.
    void ShowUI();
    /// The bar's scale to 0.
    void HideUI();
    /// Starts the needle: 0 to 1 and back at `speed`, forever.
    void Move();
    /// Stops the needle where it is.
    void Stop();

    void Start() override;
    void OnDestroy() override;

private:
    void Highlight();
};

} // namespace game
