#include "Effect/CEffectSkill.h"

#include <string>

#include "Base/NeighbourCalls.h"

CEffectSkill* CEffectSkill::create(int id) {
  CEffectSkill* effect = engine::create<CEffectSkill>();
  if (effect) effect->m_id = id;
  return effect;
}

void CEffectSkill::playSkillEffectStart(Role*, const engine::Vec2& fromPos, Role*,
                                        const engine::Vec2& toPos, float, bool) {
  m_phase = Phase::Start;
  m_from = fromPos;
  m_to = toPos;
}

void CEffectSkill::playEffectFallDown(Role*, const engine::Vec2& at) {
  m_phase = Phase::FallDown;
  m_from = at;
  m_to = at;
  noteNeighbourCall("CEffectSkill::playEffectFallDown " + std::to_string(m_id));
}

void CEffectSkill::playEffectCrit(Role*, const engine::Vec2& at) {
  m_phase = Phase::Crit;
  m_from = at;
  m_to = at;
  noteNeighbourCall("CEffectSkill::playEffectCrit " + std::to_string(m_id));
}
