// One effect item, as far as a role that it follows and the world's skill
// effects use it so far: its effect id, or the table row it is made from.
// Items are not loaded, played or freed yet; each such call is noted.
#pragma once

#include <cstdint>

#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

struct EffectTableItem;

class CEffectItem : public engine::Node {
 public:
  // Autoreleased.
  static CEffectItem* create(uint32_t effectId);
  // Autoreleased: the row's item, with or without its sound, of a kind, for
  // a rider or not, following the node from start to end.
  static CEffectItem* create(const EffectTableItem& item, bool sound, int kind, bool rider,
                             engine::Node* follow, const engine::Vec2& start,
                             const engine::Vec2& end);

  uint32_t getEffectID() const { return m_id; }

  void loadEffect();
  void playBullet();
  void playSkillTarget();
  void clearEndEffects();
  // The item that plays where this one ends.
  void setEndEffect(CEffectItem* item);

 private:
  uint32_t m_id = 0;
};
