#include "Effect/CEffectItem.h"

CEffectItem* CEffectItem::create(uint32_t effectId) {
  CEffectItem* item = engine::create<CEffectItem>();
  if (item) item->m_id = effectId;
  return item;
}
