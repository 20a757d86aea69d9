#pragma once
// Easing curves: t in 0..1 to eased progress (may overshoot for the back curves).
namespace platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack, InOutBack };

/// The default curve of a new tween: quick start, soft landing.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// Eased progress of `t` (clamped to 0..1) along `ease`.
float Evaluate(Ease ease, float t);

}  // namespace platform
