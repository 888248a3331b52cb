#include "Effect/CEffectItem.h"

#include <string>

#include "Base/NeighbourCalls.h"
#include "Effect/CEffectManager.h"

CEffectItem* CEffectItem::create(uint32_t effectId) {
  CEffectItem* item = engine::create<CEffectItem>();
  if (item) item->m_id = effectId;
  return item;
}

CEffectItem* CEffectItem::create(const EffectTableItem& item, bool, int kind, bool, engine::Node*,
                                 const engine::Vec2&, const engine::Vec2&) {
  noteNeighbourCall("CEffectItem::create " + item.name + " " + std::to_string(kind));
  return engine::create<CEffectItem>();
}

void CEffectItem::loadEffect() { noteNeighbourCall("CEffectItem::loadEffect"); }
void CEffectItem::playBullet() { noteNeighbourCall("CEffectItem::playBullet"); }
void CEffectItem::playSkillTarget() { noteNeighbourCall("CEffectItem::playSkillTarget"); }
void CEffectItem::clearEndEffects() { noteNeighbourCall("CEffectItem::clearEndEffects"); }
void CEffectItem::setEndEffect(CEffectItem*) { noteNeighbourCall("CEffectItem::setEndEffect"); }
