// The protection slots and the talk texts as the scripts set them, written
// to the role's section at once, and the two per-frame services on the
// client clock: a slot's potion used from the bag when its watched value
// falls below the threshold (respecting the slot's delay and the item's
// cooldown), and the enabled talk texts said in turn, one per interval.
// updateProtect also carries out the pending settings write and name
// refresh.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "Base/AutoGameCfg.h"
#include "Base/ClientClock.h"
#include "Base/StringHelpers.h"
#include "Base/TextEncoding.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"

namespace {

std::string numbered(const char* key, int n) { return key + std::to_string(n); }

// The role attributes read (ERA_MaxHP, ERA_HP, ERA_MaxMP, ERA_MP), as the
// roles keep them: 32 bits.
constexpr int kMaxHp = 8;
constexpr int kHp = 9;
constexpr int kMaxMp = 10;
constexpr int kMp = 11;
constexpr uint32_t kNoItem = 0xFFFFFFFF;
constexpr int kNearChannel = 0;
constexpr uint32_t kNoTarget = 0xFFFFFFFF;

struct Points {
  int hp = 0;
  int maxHp = 0;
  int mp = 0;
  int maxMp = 0;
  int hpPercent = 0;
  int mpPercent = 0;
};

int attribute(const ManagerRoles& roles, int id) {
  return static_cast<int32_t>(roles.localAttribute(id).value_or(0));
}

// None without a living local player or with a maximum of 0.
std::optional<Points> localPoints() {
  const ManagerRoles& roles = managerRoles();
  if (!roles.localPlayer() || roles.localPlayerDead()) return std::nullopt;
  Points p;
  p.hp = attribute(roles, kHp);
  p.maxHp = attribute(roles, kMaxHp);
  p.mp = attribute(roles, kMp);
  p.maxMp = attribute(roles, kMaxMp);
  if (p.maxHp == 0 || p.maxMp == 0) return std::nullopt;
  p.mpPercent = p.maxMp < 1 ? 0 : static_cast<int>(int64_t{p.mp} * 100 / p.maxMp);
  // Single precision, truncated: 49.9 % counts as 49.
  const float hpPercent = static_cast<float>(p.hp) / static_cast<float>(p.maxHp) * 100.0f;
  p.hpPercent = std::isfinite(hpPercent) && std::fabs(hpPercent) < 2.0e9f
                    ? static_cast<int>(hpPercent)
                    : (hpPercent < 0 ? INT_MIN : INT_MAX);
  return p;
}

bool slotFires(const BaoHuData& slot, const Points& p) {
  if (slot.iItemTypeID == kNoItem) return false;
  int watched = 0;
  int percent = 0;
  if (slot.iUseType == 0) {
    watched = p.hp;
    percent = p.hpPercent;
  } else if (slot.iUseType == 1) {
    watched = p.mp;
    percent = p.mpPercent;
  } else {
    return false;
  }
  if (slot.iValueType == 0) return watched < slot.iValueNum;
  if (slot.iValueType == 1) return percent < slot.iValuePercent;
  return false;
}

// The slot's potion, unless its cooldown still runs: then the slot waits
// for the cooldown's end. The timers are set even when the bag holds none.
void fire(BaoHuData& slot, int64_t now) {
  ManagerScriptHost& host = managerScriptHost();
  const int cooldownEnd = host.GetItemEndCD(slot.iItemTypeID);
  if (now <= cooldownEnd) {
    slot.tmLastUseTime = cooldownEnd;
    return;
  }
  PackageManager* items = PackageManager::getInstance();
  const int cdTime = items->getItemTypeData(slot.iItemTypeID).cdTime;
  slot.tmLastUseTime = now + std::max(slot.iDelayTime, cdTime);
  host.AddItemCD(slot.iItemTypeID, static_cast<int>(static_cast<uint32_t>(now + cdTime)));
  items->useBagItem(static_cast<unsigned>(slot.iItemTypeID));
}

// The countdown less the frame, in whole milliseconds toward zero.
int countDown(int left, float dt) {
  const float next = static_cast<float>(left) + dt * -1000.0f;
  if (!std::isfinite(next)) return 0;
  if (next >= 2.0e9f) return INT_MAX;
  if (next <= -2.0e9f) return INT_MIN;
  return static_cast<int>(next);
}

}  // namespace

void AutoGameSetMgr::updateProtect(float) {
  if (m_nNeedSvaeCfg) {
    m_nNeedSvaeCfg = false;
    cfg().flush();
  }
  if (m_nNeedUpdateName) {
    m_nNeedUpdateName = false;
    GroundItemManager::getInstance()->updateShowName();
  }
  const std::optional<Points> points = localPoints();
  if (!points) return;
  const int64_t now = clientClockMillis();
  for (BaoHuData& slot : m_vecBaoHuData) {
    if (slot.iStartUp == 0 || slot.iItemTypeID == 0 || now <= slot.tmLastUseTime) continue;
    if (slotFires(slot, *points)) fire(slot, now);
  }
}

// One text per interval; an interval whose remaining texts are all off or
// empty says nothing and starts the rotation again at text 0.
void AutoGameSetMgr::updateTalk(float dt) {
  if (GetAutoGameFunEvent(EAutoGame_TalkBegin) != 1) {
    m_iCurTalkLeftTime = 0;
    m_iCutTalkIndex = 0;
    return;
  }
  if (m_iCurTalkLeftTime < 1) m_iCurTalkLeftTime = GetAutoGameFunEvent(EAutoGame_TalkBeginTime);
  m_iCurTalkLeftTime = countDown(m_iCurTalkLeftTime, dt);
  if (m_iCurTalkLeftTime >= 1) return;
  if (m_iCutTalkIndex >= 3) m_iCutTalkIndex = 0;
  for (int i = std::max(m_iCutTalkIndex, 0); i < 3; ++i) {
    const auto enabled = static_cast<EAutoGameFnc>(EAutoGame_TalkOneBegin1 + i);
    if (GetAutoGameFunEvent(enabled) == 0 || m_Talk_OneInfo[i].empty()) continue;
    managerChat().Send_Chat(m_Talk_OneInfo[i], kNearChannel, kNoTarget);
    m_iCutTalkIndex = i + 1;
    return;
  }
  m_iCutTalkIndex = 0;
}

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
