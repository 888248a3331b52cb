#include "GameLogic/AutoGameSetMgr.h"

#include "Base/AutoGameCfg.h"
#include "Base/NeighbourCalls.h"

AutoGameSetMgr* AutoGameSetMgr::getInstance() {
  static AutoGameSetMgr instance;
  return &instance;
}

AutoGameSetMgr::AutoGameSetMgr() { Reset(); }

AutoGameCfg& AutoGameSetMgr::cfg() const { return m_cfg ? *m_cfg : *AutoGameCfg::getInstance(); }

void AutoGameSetMgr::Init() { noteNeighbourCall("AutoGameSetMgr::Init"); }
void AutoGameSetMgr::ReadData() {}
void AutoGameSetMgr::Destroy() { noteNeighbourCall("AutoGameSetMgr::Destroy"); }
void AutoGameSetMgr::Reset() { noteNeighbourCall("AutoGameSetMgr::Reset"); }
void AutoGameSetMgr::updateProtect(float) { ++m_protectSteps; }
void AutoGameSetMgr::updateTalk(float) { ++m_talkSteps; }

void AutoGameSetMgr::SetAutoGameFunEvent(EAutoGameFnc eFunc, int iEvent) {
  m_mapFunEvent[eFunc] = iEvent;
}

int AutoGameSetMgr::GetAutoGameFunEvent(EAutoGameFnc eFunc) { return m_mapFunEvent[eFunc]; }

void AutoGameSetMgr::SetAutoSkill(int skillType, int eFunc) {
  m_mapAutoSkill[skillType] = eFunc;
  m_mapFunEvent[eFunc] = 1;
}

bool AutoGameSetMgr::IsAutoSkill(int skillType) {
  const auto found = m_mapAutoSkill.find(skillType);
  return found != m_mapAutoSkill.end() &&
         GetAutoGameFunEvent(static_cast<EAutoGameFnc>(found->second)) != 0;
}

bool AutoGameSetMgr::GetAutoFightAutoSkillIDEx(int type) {
  for (int slot = EAutoGame_AutokillData; slot < EAutoGame_AutokillData_End; ++slot)
    if (GetAutoGameFunEvent(static_cast<EAutoGameFnc>(slot)) == type) return true;
  return false;
}

void AutoGameSetMgr::UseSkill(SkillData*) {}
void AutoGameSetMgr::DoAutoSkill_Rampage() {}
void AutoGameSetMgr::DoAutoSkill_Blaze() {}
void AutoGameSetMgr::DoAutoSkill_WangDao() {}
void AutoGameSetMgr::DoAutoSkill_HuDun() {}
void AutoGameSetMgr::DoAutoSkill_YinShen() {}
void AutoGameSetMgr::DoAutoSkill_DualPoison() {}
void AutoGameSetMgr::SetAutoKey(int, int) {}
void AutoGameSetMgr::GetAutoKey(int& iKey, int& iState) const {
  iKey = m_iAutoSkillKey;
  iState = m_iAutoState;
}
void AutoGameSetMgr::SetSpecialWord(const std::string&, const std::string&) {}
void AutoGameSetMgr::SetBaoHuStartUp(int, int) {}
void AutoGameSetMgr::SetBaoHuValue(int, int) {}
void AutoGameSetMgr::SetBaoHuDelay(int, int) {}
void AutoGameSetMgr::SetBaoHuItem(int, unsigned int) {}
void AutoGameSetMgr::SetBaoHuValueType(int) {}
BaoHuData* AutoGameSetMgr::getOneBaoHuData(int) { return nullptr; }
void AutoGameSetMgr::SetTalk_OneInfo(int, const std::string&) {}
void AutoGameSetMgr::SetTalk_BackStrInfo(const std::string&) {}
std::string AutoGameSetMgr::GetTalk_OneInfo(int) const { return {}; }
void AutoGameSetMgr::ReadItemData() {}
AutoItemData* AutoGameSetMgr::GetAutoItemData(unsigned int) { return nullptr; }
bool AutoGameSetMgr::IsAutoItemShowName(unsigned int) { return false; }
bool AutoGameSetMgr::IsAutoItemTakeUp(unsigned int typeId) { return m_takeUp.contains(typeId); }
bool AutoGameSetMgr::IsAutoItemShowBest(unsigned int) { return false; }
void AutoGameSetMgr::SetAutoItemShowName(unsigned int, int, bool) {}
void AutoGameSetMgr::SetAutoItemTakeUp(unsigned int, int, bool) {}
void AutoGameSetMgr::SetAutoItemShowBest(unsigned int, int) {}
void AutoGameSetMgr::SetAutoFightPick(int, int) {}
int AutoGameSetMgr::GetAutoFightPick(int) { return 0; }
void AutoGameSetMgr::InitBindFunc() {}
