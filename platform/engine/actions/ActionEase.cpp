// The curves are the usual sine, exponential and back forms.
#include "platform/engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Wraps an interval action and changes only the progress it sees. The wrapper starts and stops the
// inner action along with itself, and its update passes t through the virtual ease() and hands the
// result to the inner update, so the inner action's own step is not called here. Each concrete
// easing pairs the shared wrapper with one curve, always read through pinned().
constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;

double sine_in(double t) { return 1 - std::cos(t * kPi / 2); }
double sine_out(double t) { return std::sin(t * kPi / 2); }
double sine_in_out(double t) { return -0.5 * (std::cos(kPi * t) - 1); }
double expo_in(double t) { return std::pow(2.0, 10 * (t - 1)); }
double expo_out(double t) { return 1 - std::pow(2.0, -10 * t); }
double expo_in_out(double t) {
  return t < 0.5 ? 0.5 * std::pow(2.0, 10 * (2 * t - 1))
                 : 0.5 * (2 - std::pow(2.0, -10 * (2 * t - 1)));
}
double back_in(double t) { return t * t * ((kBack + 1) * t - kBack); }
double back_out(double t) {
  t -= 1;
  return t * t * ((kBack + 1) * t + kBack) + 1;
}
double back_in_out(double t) {
  // Each half of this curve is halved in height, so a larger constant keeps the overshoot: about
  // 0.2 before halving, 0.1 after, the same as back_in reaches with kBack.
  const double s = kBack * 1.525;
  t *= 2;
  if (t < 1) return t * t * ((s + 1) * t - s) / 2;
  t -= 2;
  return t * t * ((s + 1) * t + s) / 2 + 1;
}

// The ends are pinned so that rounding never leaves an eased action short.
float pinned(double (*curve)(double), float t) {
  // The exponential curves miss their ends by more than rounding: expo_in(0) is 2^-10, about
  // 0.001, and expo_out(1) about 0.999.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(curve(t));
}

}  // namespace

ActionEase::~ActionEase() {
  if (m_inner) m_inner->release();
}

bool ActionEase::init(ActionInterval* action) {
  if (!action) return false;
  action->retain();
  m_inner = action;
  return ActionInterval::init(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) { m_inner->update(ease(t)); }

// The engine:: prefix is needed because, inside the member create, the plain name would find the
// member itself.
#define ENGINE_DEFINE_EASE(Name, curve)                                               \
  Name* Name::create(ActionInterval* action) { return engine::create<Name>(action); } \
  float Name::ease(float t) const { return pinned(curve, t); }

ENGINE_DEFINE_EASE(EaseSineIn, sine_in)
ENGINE_DEFINE_EASE(EaseSineOut, sine_out)
ENGINE_DEFINE_EASE(EaseSineInOut, sine_in_out)
ENGINE_DEFINE_EASE(EaseExponentialIn, expo_in)
ENGINE_DEFINE_EASE(EaseExponentialOut, expo_out)
ENGINE_DEFINE_EASE(EaseExponentialInOut, expo_in_out)
ENGINE_DEFINE_EASE(EaseBackIn, back_in)
ENGINE_DEFINE_EASE(EaseBackOut, back_out)
ENGINE_DEFINE_EASE(EaseBackInOut, back_in_out)

#undef ENGINE_DEFINE_EASE

}  // namespace engine
