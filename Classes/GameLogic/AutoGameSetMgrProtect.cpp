// The protection slots and the talk texts as the scripts set them, written
// to the role's section at once. Not yet done per frame: using a potion
// below a slot's threshold and saying the talk texts (both steps are only
// counted, m_protectSteps and m_talkSteps); updateProtect carries out the
// pending settings write and name refresh already.
#include <string>

#include "Base/AutoGameCfg.h"
#include "Base/StringHelpers.h"
#include "Base/TextEncoding.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"

namespace {

std::string numbered(const char* key, int n) { return key + std::to_string(n); }

}  // namespace

void AutoGameSetMgr::updateProtect(float) {
  ++m_protectSteps;
  if (m_nNeedSvaeCfg) {
    m_nNeedSvaeCfg = false;
    cfg().flush();
  }
  if (m_nNeedUpdateName) {
    m_nNeedUpdateName = false;
    GroundItemManager::getInstance()->updateShowName();
  }
}

void AutoGameSetMgr::updateTalk(float) { ++m_talkSteps; }

BaoHuData* AutoGameSetMgr::getOneBaoHuData(int iIndex) {
  if (iIndex < 0 || iIndex >= static_cast<int>(m_vecBaoHuData.size())) return nullptr;
  return &m_vecBaoHuData[iIndex];
}

void AutoGameSetMgr::SetBaoHuStartUp(int iIndex, int iUse) {
  BaoHuData* slot = getOneBaoHuData(iIndex);
  if (!slot) return;
  slot->iStartUp = iUse;
  saveInt(numbered("iStartUp_", iIndex), iUse);
  saveInt(numbered("iUseType_", iIndex), slot->iUseType);
  cfg().flush();
}

void AutoGameSetMgr::SetBaoHuValue(int iIndex, int iValue) {
  BaoHuData* slot = getOneBaoHuData(iIndex);
  if (!slot) return;
  if (slot->iValueType != 0) {
    slot->iValuePercent = iValue;
    saveInt(numbered("iValuePercent_", iIndex), iValue);
  } else {
    slot->iValueNum = iValue;
    saveInt(numbered("iValueNum_", iIndex), iValue);
  }
  cfg().flush();
}

void AutoGameSetMgr::SetBaoHuDelay(int iIndex, int iDelay) {
  BaoHuData* slot = getOneBaoHuData(iIndex);
  if (!slot) return;
  slot->iDelayTime = iDelay;
  saveInt(numbered("iDelayTime_", iIndex), iDelay);
  cfg().flush();
}

// Stored as the file's int: all ones reads back as all ones.
void AutoGameSetMgr::SetBaoHuItem(int iIndex, unsigned int uItemTypeID) {
  BaoHuData* slot = getOneBaoHuData(iIndex);
  if (!slot) return;
  slot->iItemTypeID = uItemTypeID;
  saveInt(numbered("iItemTypeID_", iIndex), static_cast<int>(uItemTypeID));
  cfg().flush();
}

void AutoGameSetMgr::SetBaoHuValueType(int iType) {
  for (int i = 0; i < static_cast<int>(m_vecBaoHuData.size()); ++i) {
    m_vecBaoHuData[i].iValueType = iType;
    saveInt(numbered("iValueType_", i), iType);
  }
  SetAutoGameFunEvent(EAutoGame_BaoHuValueType, iType);
}

// A text holding a line break is refused by the store: it is kept in
// memory, and the file keeps what it held.
void AutoGameSetMgr::SetTalk_OneInfo(int iIndex, const std::string& strValue) {
  if (iIndex < 0 || iIndex >= 3) return;
  m_Talk_OneInfo[iIndex] = strValue;
  std::string written = strValue;
  replace_str(written, "Image=", "Image|");
  cfg().setString(m_strPlayerTitle, numbered("m_Talk_OneInfo_", iIndex), written);
  cfg().flush();
}

void AutoGameSetMgr::SetTalk_BackStrInfo(const std::string& strValue) {
  m_Talk_BackStrInfo = strValue;
  cfg().setString(m_strPlayerTitle, "m_Talk_BackStrInfo", strValue);
  cfg().flush();
}

std::string AutoGameSetMgr::GetTalk_OneInfo(int iIndex) const {
  if (iIndex < 0 || iIndex >= 3) return {};
  return GBKToUTF8(m_Talk_OneInfo[iIndex]);
}
