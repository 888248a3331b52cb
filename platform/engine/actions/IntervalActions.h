// The plain interval actions: wait, move, rotate, scale, fade, progress and
// the orbit camera. Each takes its start value from the target when it
// starts, and reaches its end value exactly at t = 1. Curves that overshoot
// (the back easings) carry moves, turns and scales past their end values.
// In each By/To pair the two keep the value they were given in the same
// field and differ only in how they read it when they start.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Vec2.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& value);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 m_value;  // the change; MoveTo: the end position
  Vec2 m_delta;  // the change, from the time the action starts
  Vec2 m_start;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
};

// A move by delta in `jumps` hops of `height` above the straight line;
// each hop is a parabola, so the node is back on the line between hops.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  bool init(float duration, const Vec2& value, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 m_value;  // the change; JumpTo: the end position
  Vec2 m_delta;
  Vec2 m_start;
  float m_height = 0;
  int m_jumps = 1;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;
};

// Degrees, positive clockwise.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float deltaAngle);
  bool init(float duration, float value);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float m_value = 0;  // the turn; RotateTo: the end angle
  float m_delta = 0;  // the turn, from the time the action starts
  float m_start = 0;
};

// Turns the short way round: by at most 180 degrees either way.
class RotateTo : public RotateBy {
 public:
  static RotateTo* create(float duration, float angle);
  void startWithTarget(Node* target) override;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float m_valueX = 1, m_valueY = 1;  // the end scale; ScaleBy: the factor
  float m_endX = 1, m_endY = 1;      // the end scale, from the time the action starts
  float m_startX = 1, m_startY = 1;
};

// Multiplies the scale the target has when it starts.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t m_to = 255;
  uint8_t m_from = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
};

// Both act on a progress timer; on another node they do nothing.
class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
  bool init(float duration, float fromPercentage, float toPercentage);
  void update(float t) override;

 protected:
  float m_from = 0;
  float m_to = 100;
};

class ProgressTo : public ProgressFromTo {
 public:
  static ProgressTo* create(float duration, float percentage);
  bool init(float duration, float percentage);
  void startWithTarget(Node* target) override;
};

// A camera turn around the target; nothing is drawn in 3D here, so the
// action records the angles it has reached.
class OrbitCamera : public ActionInterval {
 public:
  static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                             float deltaAngleZ, float angleX, float deltaAngleX);
  bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
            float angleX, float deltaAngleX);
  void update(float t) override;

  float getRadius() const { return m_radius; }
  float getDeltaRadius() const { return m_deltaRadius; }
  float getAngleZ() const { return m_angleZ; }
  float getDeltaAngleZ() const { return m_deltaAngleZ; }
  float getAngleX() const { return m_angleX; }
  float getDeltaAngleX() const { return m_deltaAngleX; }
  float getCurrentAngleZ() const { return m_currentAngleZ; }
  float getCurrentAngleX() const { return m_currentAngleX; }
  float getCurrentRadius() const { return m_currentRadius; }

 private:
  float m_radius = 1, m_deltaRadius = 0;
  float m_angleZ = 0, m_deltaAngleZ = 0;
  float m_angleX = 0, m_deltaAngleX = 0;
  float m_currentAngleZ = 0, m_currentAngleX = 0, m_currentRadius = 1;
};

}  // namespace engine
