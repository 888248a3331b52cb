// Gathering with a tool in the right hand, collecting a corpse or a
// pointed role with the collect skill's repeated casts, and the robbed
// role's watch. Every cast is a NET_SIC_skill; the server decides what it
// yields.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Base/ItemDefine.h"
#include "Base/message_id.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/LocalPlayerMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/LocalPlayerWire.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Social/ChatMgr.h"
#include "Socket/c_tcp_client.h"

namespace {

using localwire::position;
using localwire::send;

constexpr uint32_t kCollectSkill = 90400;
constexpr int kNoToolText = 13660;
constexpr int kMountedText = 13661;
constexpr int kWornToolText = 2053;
// A collect target of 1 is the corpse in front of the player.
constexpr uint32_t kBodyInFront = 1;
// A pointed role is collected only this many tiles away at most.
constexpr int kPointReach = 3;

void sendCast(uint32_t skillId, uint32_t targetId, const engine::Vec2& from,
              const engine::Vec2& to) {
  send(localwire::skillMessage(playerMap().getCurMapId(), from, targetId, skillId, 0, to));
}

void redNotice(const std::string& text) { ChatMgr::DoLuaAddTempMsg(text, 255, 0, 0, 2); }

// Seconds to the next collect cast: the skill's ready time, at least a
// second, or 3 without its type data.
float collectPause() {
  const SkillTypeData* type = SkillManager::getInstance()->GetSkillTypeData(kCollectSkill);
  if (!type) return 3.0f;
  return std::max(1.0f, static_cast<float>(type->iReadyTime) / 1000.0f);
}

// The search resumes behind the inserted value, so a value that contains the token itself cannot
// loop for ever. The token must not be empty, since an empty one matches at every place.
std::string replaceToken(std::string text, const std::string& token, const std::string& value) {
  for (size_t at = text.find(token); at != std::string::npos;
       at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

}  // namespace

void LocalPlayer::SetClickGather(bool on, const engine::Vec2& direction) {
  _bClickGather = on;
  _ptClickFace = on ? direction : engine::Vec2{};
}

void LocalPlayer::StopGather() {
  if (!_bClickGather) return;
  _bClickGather = false;
  _ptClickFace = {0, 0};
}

// Checks the tool, the mount and the wear in this order and shows one notice for the first that
// fails. It sends nothing; ToGather calls it before each DoGather.
bool LocalPlayer::ClickGather() {
  PackageManager* items = PackageManager::getInstance();
  StringMgr* texts = StringMgr::getInstance();
  const tagStallGoodsInfo* tool = items->getItem(EICT_Equip, int16_t{EEP_RightHand});
  if (!tool || tool->eGoodsType != GoodsType_Equip ||
      !items->isGatherItem(static_cast<int>(tool->typeID))) {
    redNotice(texts->getString(kNoToolText));
    return false;
  }
  if (isRider()) {
    redNotice(texts->getString(kMountedText));
    return false;
  }
  const EquipTypeData& type = items->getEquipTypeData(tool->typeID);
  const int uses = std::max(0, tool->m_iUseTimes);
  // With 250 uses and 100 uses per point of durability, 2 points are spent, so a tool of
  // durability 3 still works; at 300 uses it is refused. A zero divisor counts as no wear.
  const int spent = type.iNewnessUseTimes == 0 ? 0 : uses / type.iNewnessUseTimes;
  if (spent >= type.durability) {
    redNotice(replaceToken(texts->getString(kWornToolText), "**", type.name));
    return false;
  }
  return true;
}

bool LocalPlayer::DoGather() {
  // The type is the skill id without its last two digits. Without the learned skill the tap is
  // dropped, so ToGather does not try again on the next frame.
  if (!SkillManager::getInstance()->getSkillDataByType(gGatherSkillId / 100)) {
    _bClickGather = false;
    _ptClickFace = {0, 0};
    return false;
  }
  // Still moving or in another act: the tap stays switched on and a later call casts.
  if (_bMoveRun || _eRoleAct != RA_STAND) return true;
  // A zero face has no direction: the facing stays and nothing is told.
  if (_ptClickFace.x != 0 || _ptClickFace.y != 0) {
    const engine::Vec2 before = getDirection();
    setDirection(_ptClickFace);
    const engine::Vec2 after = getDirection();
    // The facing is read back after setDirection, so a tap that leaves it as it was sends no
    // message.
    if (after.x != before.x || after.y != before.y) SendChangeFace(_ptClickFace);
  }
  playAttackAni(gGatherSkillId);
  SndGatherSkill(gGatherSkillId);
  return true;
}

void LocalPlayer::SndGatherSkill(int skillId) {
  sendCast(static_cast<uint32_t>(skillId), 0, getPosition(), getPosition());
}

// A role id is only noted and faced here; the casts at it come from StealRole's timer. Zero ends
// the collecting, and outside RA_COLLECT it sends no interrupt.
void LocalPlayer::DoCollect(unsigned roleId) {
  _nToCollectRoleID = roleId;
  if (roleId != 0) {
    if (Role* role = RoleManager::getInstance()->findRoleOny(roleId))
      TurnDirToPos(role->getPosition());
    return;
  }
  if (_eRoleAct != RA_COLLECT) return;
  sendSkillInterrupt();
  playStandAni();
}

void LocalPlayer::Collected(bool bCollect) {
  if (!bCollect) {
    if (_eRoleAct != RA_COLLECT) return;
    sendSkillInterrupt();
    playStandAni();
    return;
  }
  // Starts from standing only, so a second call during the collecting neither casts again nor
  // restarts the timer.
  if (_eRoleAct != RA_STAND) return;
  playCollect();
  sendCast(kCollectSkill, 0, getPosition(), PosForDir(getPosition(), getRoleDir()));
  _fStealTime = collectPause();
}

void LocalPlayer::onExitRoleAct(eRoleAct act) {
  Player::onExitRoleAct(act);
  if (act != RA_COLLECT) return;
  _nToCollectRoleID = 0;
  // If the role is already in another act, no interrupt goes out and no stand animation replaces
  // the new one.
  if (_eRoleAct != RA_COLLECT) return;
  sendSkillInterrupt();
  playStandAni();
}

// Returns true while the collecting goes on. Outside it, the call only keeps watch over
// _pStealRoleID.
bool LocalPlayer::StealRole(float dt) {
  if (isStiffTime()) return false;
  RoleManager* roles = RoleManager::getInstance();
  if (_eRoleAct == RA_COLLECT) {
    // A direction being given breaks off the collecting of a chosen target.
    if (_nToCollectRoleID != 0 && _eOctDir != OD_Num) {
      _nToCollectRoleID = 0;
      sendSkillInterrupt();
      playStandAni();
      return false;
    }
    // With a pause of 3 s and a dt of 0.5, the sixth call reaches 0 and still waits; the seventh
    // casts.
    _fStealTime -= dt;
    if (_fStealTime >= 0) return true;
    uint32_t target = 0;
    if (_nToCollectRoleID == kBodyInFront) {
      target = roles->findDeathBodyForDir(getMapTitlePoint(), getRoleDir());
    } else {
      const engine::Vec2 point = playerMap().getMousePointForMap();
      const CCMapPoint pointed = playerMap().getTitleForMap(point);
      const CCMapPoint own = getMapTitlePoint();
      // The reach is a square, not a circle: from (10,10) the tile (13,7) is accepted and (14,10)
      // is not.
      if (std::abs(pointed._X - own._X) <= kPointReach &&
          std::abs(pointed._Y - own._Y) <= kPointReach)
        target = roles->clickRole(point, false, false, true);
    }
    if (target != 0) SndStealSkill(static_cast<int>(target));
    // Restarted even when no target was found, so the lookup is not repeated on every frame.
    _fStealTime = collectPause();
    return true;
  }
  if (_pStealRoleID != 0) {
    const Role* robbed = roles->findRoleOny(_pStealRoleID);
    // The watch ends when the player dies, or when the robbed role is gone or alive again.
    if (isDead() || !robbed || !robbed->isDead()) _pStealRoleID = 0;
  }
  return false;
}

void LocalPlayer::SndStealSkill(int roleId) {
  const auto id = static_cast<uint32_t>(roleId);
  const Role* role = RoleManager::getInstance()->findRoleOny(id);
  // A role that cannot be found still has its id sent, with the point ahead of the player as the
  // aim.
  const engine::Vec2 to = role ? role->getPosition() : PosForDir(getPosition(), getRoleDir());
  sendCast(kCollectSkill, id, getPosition(), to);
}
