// Linear interpolation from the start value to the end value; easings
// reshape t before it reaches these.
#include "platform/engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/nodes/Node.h"
#include "platform/engine/nodes/ProgressTimer.h"

namespace engine {

// Moves a property of the target from a start value to an end value as t goes from 0 to 1. In
// general init keeps the value given, startWithTarget reads the target and works out the change or
// end from it, and update computes the result from the start value, not from the last frame, so
// errors do not add up. The given value is left untouched, so a restarted action measures afresh.
// ProgressFromTo and OrbitCamera take their start values from init instead.
DelayTime* DelayTime::create(float duration) { return engine::create<DelayTime>(duration); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return engine::create<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& value) {
  m_value = value;
  return ActionInterval::init(duration);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
  m_delta = m_value;
}

void MoveBy::update(float t) {
  if (m_target) m_target->setPosition(t == 1 ? m_start + m_delta : m_start + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return engine::create<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Must follow the base call, which reads m_start and sets m_delta to the raw end position. From
  // x = 10 to x = 30 the change becomes 20.
  m_delta = m_value - m_start;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return engine::create<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& value, float height, int jumps) {
  m_value = value;
  m_height = height;
  // With zero jumps the hop count below would stay 0 and the node would slide along the line
  // without rising.
  m_jumps = jumps < 1 ? 1 : jumps;
  return ActionInterval::init(duration);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
  m_delta = m_value;
}

void JumpBy::update(float t) {
  if (!m_target) return;
  if (t == 1) {
    m_target->setPosition(m_start + m_delta);
    return;
  }
  const float hop = t * static_cast<float>(m_jumps);
  // The fraction is the progress inside the current hop. With 2 jumps at t = 0.75, hop is 1.5 and
  // within is 0.5.
  const float within = hop - static_cast<float>(static_cast<int>(hop));
  // The factor 4 makes the peak equal m_height, since within * (1 - within) is at most 0.25, at
  // the middle of a hop.
  const float rise = m_height * 4 * within * (1 - within);
  m_target->setPosition(m_start + m_delta * t + Vec2(0, rise));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return engine::create<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Replaces the end position, which the base start stored as the change, with the distance from
  // the start.
  m_delta = m_value - m_start;
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
  return engine::create<RotateBy>(duration, deltaAngle);
}

bool RotateBy::init(float duration, float value) {
  m_value = value;
  return ActionInterval::init(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getRotation();
  m_delta = m_value;
}

void RotateBy::update(float t) {
  if (m_target) m_target->setRotation(m_start + m_delta * t);
}

RotateTo* RotateTo::create(float duration, float angle) {
  return engine::create<RotateTo>(duration, angle);
}

void RotateTo::startWithTarget(Node* target) {
  RotateBy::startWithTarget(target);
  // fmod keeps the sign of its first argument, so diff lies strictly between -360 and 360 and one
  // correction is enough. From 350 to 10 it is -340, which becomes 20; the node then ends at 370,
  // the same direction as 10 but not the same number. A difference of exactly 180 keeps its sign.
  float diff = std::fmod(m_value - m_start, 360.0f);
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  m_delta = diff;
}

ScaleTo* ScaleTo::create(float duration, float scale) {
  return engine::create<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return engine::create<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  m_valueX = scaleX;
  m_valueY = scaleY;
  return ActionInterval::init(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
  m_endX = m_valueX;
  m_endY = m_valueY;
}

void ScaleTo::update(float t) {
  if (!m_target) return;
  // The end scale is set directly because start + (end - start) can differ from it by float
  // rounding.
  if (t == 1) {
    m_target->setScale(m_endX, m_endY);
    return;
  }
  m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
  return engine::create<ScaleBy>(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return engine::create<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // The base start has put the bare factor in m_endX and m_endY; here it becomes a scale. A factor
  // of 2 on a scale of 1.5 ends at 3.
  m_endX = m_startX * m_valueX;
  m_endY = m_startY * m_valueY;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return engine::create<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
  m_to = opacity;
  return ActionInterval::init(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!m_target) return;
  // Overshooting curves may leave 0..1; opacity stays within its byte.
  float value = m_from + (float(m_to) - float(m_from)) * t;
  // The clamp must come before the cast, as converting a float outside the byte's range is
  // undefined. Fading from 0 to 255 at t = 1.1 gives 280.5, held to 255; fractions are cut off, so
  // 127.5 becomes 127.
  m_target->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

// The fade begins at the opacity the target has when it starts, not at 0, so a node that is
// already opaque shows no change.
FadeIn* FadeIn::create(float duration) { return engine::create<FadeIn>(duration, uint8_t(255)); }

FadeOut* FadeOut::create(float duration) { return engine::create<FadeOut>(duration, uint8_t(0)); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
  return engine::create<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
  m_from = fromPercentage;
  m_to = toPercentage;
  return ActionInterval::init(duration);
}

void ProgressFromTo::update(float t) {
  // The cast also gives null when there is no target, so one check covers both cases.
  auto* timer = dynamic_cast<ProgressTimer*>(m_target);
  if (timer) timer->setPercentage(t == 1 ? m_to : m_from + (m_to - m_from) * t);
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
  return engine::create<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
  // The 0 only fills the start value until startWithTarget reads the real one.
  return ProgressFromTo::init(duration, 0, percentage);
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  auto* timer = dynamic_cast<ProgressTimer*>(target);
  // Read again at each start, so a timer standing at 40 with an end of 100 shows 70 at t = 0.5.
  m_from = timer ? timer->getPercentage() : 0;
}

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
  return engine::create<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX,
                                     deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ,
                       float deltaAngleZ, float angleX, float deltaAngleX) {
  // The current values are set here too, so the getters give the starting orbit before the first
  // update.
  m_radius = m_currentRadius = radius;
  m_deltaRadius = deltaRadius;
  m_angleZ = m_currentAngleZ = angleZ;
  m_deltaAngleZ = deltaAngleZ;
  m_angleX = m_currentAngleX = angleX;
  m_deltaAngleX = deltaAngleX;
  return ActionInterval::init(duration);
}

void OrbitCamera::update(float t) {
  // Only the action's own fields change; the target is not touched, so no check for one is needed.
  m_currentRadius = m_radius + m_deltaRadius * t;
  m_currentAngleZ = m_angleZ + m_deltaAngleZ * t;
  m_currentAngleX = m_angleX + m_deltaAngleX * t;
}

}  // namespace engine
