#include "GameLogic/AutoGameSetMgr.h"

#include "Base/NeighbourCalls.h"

AutoGameSetMgr* AutoGameSetMgr::getInstance() {
  static AutoGameSetMgr instance;
  return &instance;
}

void AutoGameSetMgr::Init() { noteNeighbourCall("AutoGameSetMgr::Init"); }

void AutoGameSetMgr::Destroy() { noteNeighbourCall("AutoGameSetMgr::Destroy"); }

void AutoGameSetMgr::Reset() { noteNeighbourCall("AutoGameSetMgr::Reset"); }

int AutoGameSetMgr::GetAutoGameFunEvent(EAutoGameFnc fn) const {
  auto it = m_values.find(fn);
  return it == m_values.end() ? 0 : it->second;
}

bool AutoGameSetMgr::GetAutoFightAutoSkillIDEx(int type) const {
  for (int slot = EAutoGame_AutokillData; slot < EAutoGame_AutokillData + 6; ++slot)
    if (GetAutoGameFunEvent(static_cast<EAutoGameFnc>(slot)) == type) return true;
  return false;
}
