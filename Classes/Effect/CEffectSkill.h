// The effect group of one skill, shared by every caster: from the rows of
// the skill's group it builds the cast-start effects on the caster, the
// projectile, the hit at the target, the fall-down effect and the
// critical-hit effect, each an effect item. The two start items of the
// last cast are kept in their slots (one reference each) so that a stop
// ends them. Main thread only.
#pragma once

#include "Effect/CEffectManager.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class CEffectItem;
class Role;
struct stuSkillEffectItem;

class CEffectSkill : public engine::Node {
 public:
  // Autoreleased.
  static CEffectSkill* create(int skillId, bool rider);
  CEffectSkill(int skillId, bool rider) : _bRider(rider), _nSkillID(skillId) {}
  ~CEffectSkill() override;

  // False when the skill, its group or its start row is missing, or the
  // start item cannot be built.
  bool playSkillEffectStart(Role* caster, const engine::Vec2& from, Role* target,
                            const engine::Vec2& to, float speed, bool isTarget);
  void playSkillEffect(Role* caster, const engine::Vec2& from, Role* target, const engine::Vec2& to,
                       float speed, bool isTarget);
  void playEffectFallDown(Role* role, const engine::Vec2& at);
  // False when the group has no critical-hit row.
  bool playEffectCrit(Role* role, const engine::Vec2& at);
  void stopEffect();
  void setRider(bool rider);
  bool isFree() const;

  int getSkillID() const { return _nSkillID; }
  CEffectItem* getSlot(int slot) const { return _pEffect[slot]; }

 private:
  // The row of a slot in the skill's group; none when any link is missing.
  const stuSkillEffectItem* row(int slot) const;
  // A new item of the slot's row, prepared for `role` from `from` to `to`.
  CEffectItem* prepare(int slot, Role* actor, Role* role, const engine::Vec2& from,
                       const engine::Vec2& to) const;
  void keep(int slot, CEffectItem* item);
  bool startItems(Role* caster, const engine::Vec2& from, const engine::Vec2& to, float speed,
                  bool sound, bool kept);

  CEffectItem* _pEffect[SK_MAX] = {};  // one reference each
  bool _bRider = false;
  const int _nSkillID;
};
