// A skill effect, as far as the roles and the world play it so far: its
// id, and which of its phases was asked for last, from where and toward
// where. It draws nothing yet: the values are kept, and a fall or a
// critical hit is noted for the tests.
#pragma once

#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class Role;

class CEffectSkill : public engine::Node {
 public:
  enum class Phase { Created, Start, FallDown, Crit, Stopped };

  // Autoreleased.
  static CEffectSkill* create(int id);

  // The start phase from a role and point toward a role (or none) and point.
  void playSkillEffectStart(Role* from, const engine::Vec2& fromPos, Role* to,
                            const engine::Vec2& toPos, float speed, bool);
  // The effect falling from above onto a role at a point.
  void playEffectFallDown(Role* on, const engine::Vec2& at);
  // The effect as a critical hit on a role at a point.
  void playEffectCrit(Role* on, const engine::Vec2& at);
  void stopEffect() { m_phase = Phase::Stopped; }

  int getEffectID() const { return m_id; }
  Phase getPhase() const { return m_phase; }
  const engine::Vec2& getFromPos() const { return m_from; }
  const engine::Vec2& getToPos() const { return m_to; }

 private:
  int m_id = 0;
  Phase m_phase = Phase::Created;
  engine::Vec2 m_from;
  engine::Vec2 m_to;
};
