#pragma once

namespace app {

/// The scale the world is drawn at (see GlRenderSystem::renderScale) on a device whose speed is not known
/// in advance, as in a browser: it starts from the screen's pixel density and is lowered, one step at a
/// time down to a floor, while the frames come slower than the target. It is never raised again, as that
/// would bring back the slow frames that lowered it.
class AdaptiveRenderScale {
public:
    struct Settings {
        /// Frames slower than this on average (milliseconds; 20 is 50 a second) lower the scale.
        double slowFrameMs = 20;
        /// The frames of this many milliseconds make one verdict.
        double verdictMs = 2000;
        /// Each step multiplies the scale by this, down to `lowest`: few steps, each large enough to show.
        float step = 0.7f;
        float lowest = 0.5f;
        /// An interval counts at most this long, so a single stall (a level loading) does not tip a verdict.
        double longestFrameMs = 100;
    };

    /// The scale that draws the world at no more than two pixels per point of the screen: full size up to a
    /// pixel ratio of 2, less on denser screens, whose extra pixels a phone's GPU pays for in every frame.
    static float ForPixelRatio(double pixelsPerPoint);

    explicit AdaptiveRenderScale(float start) : AdaptiveRenderScale(start, Settings{}) {}
    AdaptiveRenderScale(float start, const Settings& settings) : _settings(settings), _scale(start) {}

    /// Counts one interval between frames shown, in milliseconds; true when it changed the scale.
    bool Add(double intervalMs);
    /// Forgets the frames of the verdict under way, for a run that was paused: the interval across the
    /// pause is not a frame.
    void Restart();
    /// The scale to draw the next frame at.
    float scale() const { return _scale; }

private:
    Settings _settings;
    float _scale;
    double _sumMs = 0;
    int _frames = 0;
};

} // namespace app
