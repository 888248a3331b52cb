// The role manager's server messages about roles in view: looks and
// fashion, state bits, PK value and mode, team rating, buffs, states,
// speech, the server's progress bar and the carried weight; and the
// requests and script callbacks that go with them. Every handler reads its
// message through the checked view; the mount handlers are in
// RoleManagerRide.cpp.
#include <cstring>
#include <string>
#include <string_view>

#include "Base/message_id.h"
#include "Base/utf_text.h"
#include "DB/stuDBBuffer.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/TeamMgr.h"
#include "GameUI/MyProgressUi.h"
#include "Proto/RoleManagerMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Script/LuaControl.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

// Ties onReadProgress, which adds the bar under this tag, to runningBar, which finds it again by
// the tag; the manager keeps no pointer to the bar.
constexpr int kProgressTag = 999;
constexpr int kProgressDepth = 10003;
// One UTF-16 unit becomes at most three bytes of UTF-8, so 512 bytes hold any 170 units (510
// bytes) and the closing zero.
constexpr int kSayBytes = 512;

using Handler = unsigned int (RoleManager::*)(s_net_cmd*);

// One row serves both registerMsg and unregisterMsg, so a handler added to the table is also taken
// off again. Two names may share a handler, which then tells them apart by the message id.
struct Binding {
  const char* name;
  Handler handler;
};

// The messages in the order they are bound and unbound.
const Binding kBindings[] = {
    {"NET_SIS_avatar_equip_change", &RoleManager::onRoleEquipChange},
    {"NET_SIS_set_role_state", &RoleManager::onSetRoleState},
    {"NET_SIS_unset_role_state", &RoleManager::onUnsetRoleState},
    {"NET_SIS_practice_to_all", &RoleManager::onSetPractice},
    {"NET_SIS_get_diaoxiang_name", &RoleManager::onDiaoXiangName},
    {"NET_SIS_change_pk_value", &RoleManager::onPkValueChanged},
    {"NET_SIS_Team_Equip_Info", &RoleManager::onTeamEquipInfo},
    {"NET_SIS_avatar_equip", &RoleManager::onRoleFashionChanged},
    {"NET_SIS_add_role_buffer", &RoleManager::onAddRoleBuff},
    {"NET_SIS_add_role_buffer_ex", &RoleManager::onAddRoleBuff},
    {"NET_SIS_update_role_buffer", &RoleManager::onUpdateRoleBuff},
    {"NET_SIS_update_role_buffer_ex", &RoleManager::onUpdateRoleBuff},
    {"NET_SIS_remove_role_buffer", &RoleManager::onRemoveRoleBuff},
    {"NET_SIS_set_state", &RoleManager::onRoleSetState},
    {"NET_SIS_unset_state", &RoleManager::onRoleUnSetState},
    {"NET_SIS_PullProgressBar", &RoleManager::onReadProgress},
    {"NET_SIS_Up_ride", &RoleManager::onRoleRide},
    {"NET_SIS_Down_ride", &RoleManager::onRoleUnRide},
    {"NET_SIS_tog_ride", &RoleManager::onTogRide},
    {"NET_SIS_get_raid_att", &RoleManager::onSyncRideData},
    {"NET_SIS_change_pk_state", &RoleManager::onBattleMode},
    {"NET_SIS_monster_say", &RoleManager::onRoleSay},
    {"NET_SIS_move_loading", &RoleManager::onMoveloading},
};

// The one is 64 bits wide before the shift, so n may run from 0 to 63; bit(10) is 1024. The role
// state handlers use the result both to test the mask and as the attribute's value.
constexpr uint64_t bit(int n) { return uint64_t{1} << n; }

LuaControl* lua() { return LuaControl::GetInstance(); }

// The progress bar of the world scene, when one runs.
MyProgressUi* runningBar() {
  engine::Node* scene = roleWorld().getScene();
  // The cast also answers null for a child of another class that happens to carry the tag, so
  // callers need only one null check.
  return scene ? dynamic_cast<MyProgressUi*>(scene->getChildByTag(kProgressTag)) : nullptr;
}

}  // namespace

// Bound once: a second init before destory would run every handler twice.
void RoleManager::registerMsg() {
  if (_msgRegistered) return;
  _msgRegistered = true;
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) client.register_net_cmd(b.name, this, b.handler);
  // Guild names arrive by a signal and not by a server message of the table, so this connection
  // needs its own line here and in unregisterMsg.
  NameMgr2::getInstance()->_sigGetGuildName.connect(this, &RoleManager::onGetGuildName);
}

// The client and the name signal hold this manager's address, so this must run before the manager
// dies. A call without a binding returns at once, so calling it twice does no harm.
void RoleManager::unregisterMsg() {
  if (!_msgRegistered) return;
  _msgRegistered = false;
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) client.unregister_net_cmd(b.name, this, b.handler);
  NameMgr2::getInstance()->_sigGetGuildName.disconnect(this, &RoleManager::onGetGuildName);
}

// Only asks the server: the local player's ERA_PK_MODE stays as it is until onBattleMode receives
// an answer without an error.
void RoleManager::SetBattleMode(int mode) {
  auto msg = net_cmd_of<NET_SIC_change_pk_value>("NET_SIC_change_pk_value");
  msg.eState = mode;
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_CRITICAL, false);
}

void RoleManager::showFashion(bool show, int type) {
  if (!_localPlayer) return;
  auto msg = net_cmd_of<NET_SIC_fashion>("NET_SIC_fashion");
  // The message carries both flags, so the one not asked about is filled in from the player. With
  // clothes on and the weapon off, show = true and type 1 sends true and true. The player's own
  // flags are left alone here; onRoleFashionChanged sets them.
  if (type == 0 && show != _localPlayer->_isFashion) {
    msg.bFashion = show;
    msg.bFashionWeapon = _localPlayer->_isFashionWeapon;
  } else if (type == 1 && show != _localPlayer->_isFashionWeapon) {
    msg.bFashion = _localPlayer->_isFashion;
    msg.bFashionWeapon = show;
  } else {
    // Reached when the flag already has the wanted value, and for a type other than 0 and 1.
    return;
  }
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_INSIGNIFICANT, true);
}

void RoleManager::StopReadProgress() {
  // Without a bar nothing happens, so onReadProgress can call this before every new bar.
  if (MyProgressUi* bar = runningBar()) bar->Stop();
}

std::string RoleManager::getSayRecode(uint32_t id) {
  auto found = _mapSayRecode.find(id);
  if (found == _mapSayRecode.end()) return {};
  // The text is moved out before the erase destroys its entry; a second call for the same id finds
  // nothing and answers an empty string.
  std::string text = std::move(found->second);
  _mapSayRecode.erase(found);
  return text;
}

void RoleManager::SetMovePosLuaFunc(const std::string& func) {
  // The name is stored in the player and not in the manager, so it has to be set once a local
  // player exists; an earlier call leaves nothing behind.
  if (_localPlayer) _localPlayer->_movePosLuaFunc = func;
}

unsigned int RoleManager::onRoleEquipChange(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_avatar_equip_change>(cmd, "NET_SIS_avatar_equip_change");
  if (!m) return 0;
  // The false keeps an unknown id from being queued for a state request, so its message is simply
  // dropped. The answer may be a placeholder, which is why the kind is checked before the looks
  // are applied.
  Role* role = findRole(m->dw_role_id, false, true);
  if (!role || role->_creatureType != CT_PLAYER) return 0;
  role->setDisplayAttr(m->EquipDisplay);
  role->loadAnimate(false);
  if (role == _localPlayer) PackageManager::getInstance()->UpdateLuaEquip();
  return 0;
}

unsigned int RoleManager::onSetRoleState(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_set_role_state>(cmd, "NET_SIS_set_role_state");
  if (!m) return 0;
  auto* player = dynamic_cast<Player*>(findRole(m->dw_role_id, false, true));
  if (!player) return 0;
  // The state is a mask, and one message may set several bits: 1536 is bits 9 and 10, so the
  // player enters the stall and ERA_Exchange becomes 512. A clear bit means no change; clearing is
  // left to onUnsetRoleState. Bits without a branch are ignored.
  const uint64_t state = m->eState;
  if (state & bit(10)) {
    player->setAttribute(ERA_Stall, bit(10));
    // The stall is entered only if the attribute reads back as non-zero; bits 19 and 27 enter
    // their states without asking.
    if (player->getAttribute(ERA_Stall) != 0) player->enterStallState();
  }
  if (state & bit(19)) {
    player->setAttribute(ERA_Kongfu, bit(19));
    player->enterXiulian();
  }
  // The local player is left out here and in onUnsetRoleState alike. The two tests must stay the
  // same, or the player would enter a state without leaving it, or the reverse.
  if ((state & bit(27)) && player != _localPlayer) {
    player->setAttribute(ERA_Collect, bit(27));
    player->enterCollect();
  }
  if (state & bit(9)) player->setAttribute(ERA_Exchange, bit(9));
  if (state & bit(1)) player->setAttribute(ERA_BattleMode, bit(1));
  return 0;
}

unsigned int RoleManager::onUnsetRoleState(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_unset_role_state>(cmd, "NET_SIS_unset_role_state");
  if (!m) return 0;
  auto* player = dynamic_cast<Player*>(findRole(m->dw_role_id, false, true));
  if (!player) return 0;
  // Here a set bit means that the state ends. Each attribute is cleared before its exit call, so
  // code run by that call already reads the new value.
  const uint64_t state = m->eState;
  if (state & bit(10)) {
    player->setAttribute(ERA_Stall, 0);
    player->exitStallState();
  }
  // Bit 24 has no branch in onSetRoleState: this state is entered through onSetPractice, which
  // names two roles, while this message ends it for one role.
  if (state & bit(24)) {
    player->setAttribute(ERA_ShuangXiu, 0);
    player->exitShuangxiuState();
  }
  if (state & bit(9)) player->setAttribute(ERA_Exchange, 0);
  if (state & bit(1)) player->setAttribute(ERA_BattleMode, 0);
  if (state & bit(19)) {
    player->setAttribute(ERA_Kongfu, 0);
    player->exitXiulian();
  }
  if ((state & bit(27)) && player != _localPlayer) {
    player->setAttribute(ERA_Collect, 0);
    player->exitCollect();
  }
  return 0;
}

unsigned int RoleManager::onSetPractice(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_practice_to_all>(cmd, "NET_SIS_practice_to_all");
  if (!m) return 0;
  for (uint32_t id : {m->dwSrcRoleID, m->dwDesRoleID}) {
    auto* player = dynamic_cast<Player*>(findRole(id, false, true));
    // Either partner may be out of view; skipping that one still lets the other enter the state.
    if (!player) continue;
    player->setAttribute(ERA_ShuangXiu, 1);
    player->enterShuangxiuState();
  }
  return 0;
}

unsigned int RoleManager::onDiaoXiangName(s_net_cmd*) { return 0; }

unsigned int RoleManager::onPkValueChanged(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_change_pk_value>(cmd, "NET_SIS_change_pk_value");
  if (!m) return 0;
  Role* role = findRole(m->dw_role_id, false, true);
  if (!role) return 0;
  // There is no check of the kind, so any role that findRole answers takes the value, a
  // placeholder included. The world is told only about the local player.
  role->setAttribute(ERA_PKVALUE, m->iPKValue);
  if (role == _localPlayer) roleWorld().UpDataRoleAttType(ERA_PKVALUE);
  return 0;
}

unsigned int RoleManager::onTeamEquipInfo(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_Team_Equip_Info>(cmd, "NET_SIS_Team_Equip_Info");
  if (!m) return 0;
  // The rating is kept as the role's ERA_BATTLE_POINT; an id that is not found is dropped without
  // a request.
  if (Role* role = findRole(m->dw_RoleID, false, true))
    role->setAttribute(ERA_BATTLE_POINT, m->st_EquipTeamInfo.n32_Rating);
  return 0;
}

unsigned int RoleManager::onRoleFashionChanged(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_avatar_equip>(cmd, "NET_SIS_avatar_equip");
  if (!m) return 0;
  auto* player = dynamic_cast<Player*>(findRole(m->dw_role_id, false, true));
  if (!player) return 0;
  // These flags are what showFashion compares with, so for the local player its next request
  // depends on this answer having arrived.
  player->_isFashion = m->bFashion != 0;
  player->_isFashionWeapon = m->bFashionWeapon != 0;
  for (const tagEquipDisplay& display : m->sAvatarEquip.EquipDisplay)
    player->setDisplayAttr(display);
  // One reload after the loop covers all the display entries; inside the loop it would load once
  // per entry.
  player->loadAnimate(false);
  if (player == _localPlayer) PackageManager::getInstance()->UpdateLuaEquip();
  // The callback runs for a change of any player found, not just the local one, and gets the two
  // flags as sent, without a role id.
  if (!luaFashionCB.empty()) lua()->CallFunc(luaFashionCB, "%i%i", m->bFashion, m->bFashionWeapon);
  return 0;
}

// The 64-bit times of the _ex layouts go on as their low 32 bits.
template <class M>
void RoleManager::onAddRoleBuff_Impl(const M& msg) {
  const uint32_t roleId = msg.dw_role_id;
  const uint32_t buffId = msg.Buff.dwBuffTypeID;
  // Going through the unsigned type keeps the low 32 bits and then reads them as signed:
  // 4294968296 becomes 1000, and -1 stays -1.
  const auto timeLeft = static_cast<int32_t>(static_cast<uint32_t>(msg.Buff.nPersistTimeLeft));
  const auto maxTime = static_cast<int32_t>(static_cast<uint32_t>(msg.Buff.nMaxPersistTime));
  const stuDBBuffer* row = roleMap().getBufferForDB(static_cast<int>(buffId));
  // The comparison is by id and no role is looked up, so a buff on a role out of view still
  // reaches the team data and the scripts.
  const bool local = _localPlayer && roleId == _localPlayer->_id;
  if (local) {
    _localPlayer->addBufferId(static_cast<int>(buffId));
    if (row) _localPlayer->AddFlameBlade(row->skillid);
  }
  TeamMgr* team = TeamMgr::getInstance();
  // Recorded before the test of nShow, so the team data also holds buffs that are not shown. The
  // scripts run later and find the data up to date.
  team->AddBuffData(roleId, static_cast<int>(buffId), timeLeft, maxTime);
  // A buff without a table row, or with nShow 0, ends here: it is recorded, but no script hears of
  // it.
  if (!row || row->nShow == 0) return;
  const int id = static_cast<int>(roleId);
  const int buff = static_cast<int>(buffId);
  if (local) lua()->CallFunc("RoleHead.AddMyBuff", "%i%i%i%i", id, buff, timeLeft, maxTime);
  // The script gets no arguments, only the news that the selected role's buffs changed; it has to
  // fetch them itself.
  if (roleId == _currentSelected && !_luaSelRoleBuffCB.empty())
    lua()->CallFunc(_luaSelRoleBuffCB, "");
  if (team->IsChangeInShowRoleID(roleId))
    lua()->CallFunc("TeamHead.TeamNumberAddBuff", "%i%i%i%i", id, buff, timeLeft, maxTime);
}

unsigned int RoleManager::onAddRoleBuff(s_net_cmd* cmd) {
  // The two layouts differ in the width of their times, so the id must choose the layout before
  // the message is viewed. It is read straight from the command, which therefore must not be null.
  if (cmd->id == message_id_crc("NET_SIS_add_role_buffer_ex")) {
    if (auto* m = net_view<NET_SIS_add_role_buffer_ex>(cmd, "NET_SIS_add_role_buffer_ex"))
      onAddRoleBuff_Impl(*m);
  } else if (auto* m = net_view<NET_SIS_add_role_buffer>(cmd, "NET_SIS_add_role_buffer")) {
    onAddRoleBuff_Impl(*m);
  }
  return 0;
}

// An update takes the same path as an addition, so addBufferId, AddFlameBlade and AddBuffData must
// accept a buff that is already held.
unsigned int RoleManager::onUpdateRoleBuff(s_net_cmd* cmd) {
  if (cmd->id == message_id_crc("NET_SIS_update_role_buffer_ex")) {
    if (auto* m = net_view<NET_SIS_update_role_buffer_ex>(cmd, "NET_SIS_update_role_buffer_ex"))
      onAddRoleBuff_Impl(*m);
  } else if (auto* m = net_view<NET_SIS_update_role_buffer>(cmd, "NET_SIS_update_role_buffer")) {
    onAddRoleBuff_Impl(*m);
  }
  return 0;
}

unsigned int RoleManager::onRemoveRoleBuff(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_remove_role_buffer>(cmd, "NET_SIS_remove_role_buffer");
  if (!m) return 0;
  const uint32_t roleId = m->dw_role_id;
  const uint32_t buffId = m->dwBuffTypeID;
  const bool local = _localPlayer && roleId == _localPlayer->_id;
  SkillAnimManager::getInstance()->stopBuffer(roleId, buffId);
  if (local) _localPlayer->removeBufferId(static_cast<int>(buffId));
  TeamMgr* team = TeamMgr::getInstance();
  // The record goes before the scripts are called, so one that reads the team data no longer finds
  // the buff. Unlike the addition, nShow is not asked, so scripts may hear of the removal of a
  // buff they were never told about.
  team->RemoveBuffData(roleId, static_cast<int>(buffId));
  const int id = static_cast<int>(roleId);
  const int buff = static_cast<int>(buffId);
  if (local) lua()->CallFunc("RoleHead.RemoveMyBuff", "%i%i", id, buff);
  if (roleId == _currentSelected && !_luaSelRoleBuffCB.empty())
    lua()->CallFunc(_luaSelRoleBuffCB, "");
  if (team->IsChangeInShowRoleID(roleId))
    lua()->CallFunc("TeamHead.TeamNumberRemoveBuff", "%i%i", id, buff);
  return 0;
}

namespace {

// States outside the role's 32 bits change nothing.
void applyRoleState(Role* role, int32_t state, bool on) {
  // The state is a bit's number here, not a mask as in onSetRoleState: 31 is the last one taken,
  // while 32 and -1 are dropped. The null test lets both callers pass on findRole's answer
  // unchecked.
  if (role && state >= 0 && state < 32) role->setRoleState(static_cast<EState>(state), on);
}

}  // namespace

unsigned int RoleManager::onRoleSetState(s_net_cmd* cmd) {
  if (const auto* m = net_view<NET_SIS_set_state>(cmd, "NET_SIS_set_state"))
    applyRoleState(findRole(m->dw_role_id, false, true), m->eState, true);
  return 0;
}

unsigned int RoleManager::onRoleUnSetState(s_net_cmd* cmd) {
  if (const auto* m = net_view<NET_SIS_unset_state>(cmd, "NET_SIS_unset_state"))
    applyRoleState(findRole(m->dw_role_id, false, true), m->eState, false);
  return 0;
}

// The server's time counts in whole seconds: 1999 ms is a bar of 1 s.
unsigned int RoleManager::onReadProgress(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_PullProgressBar>(cmd, "NET_SIS_PullProgressBar");
  if (!m || !_localPlayer || m->RoleId != _localPlayer->_id) return 0;
  engine::Node* scene = roleWorld().getScene();
  if (!scene) return 0;
  // The running bar is stopped while the tag still leads to it; once the new bar is added under
  // the same tag, the lookup could no longer tell the two apart.
  StopReadProgress();
  MyProgressUi* bar = MyProgressUi::create();
  if (!bar) return 0;
  // The text may fill its whole array without a closing zero, so the length is capped at the
  // array's size.
  bar->setParameter(std::string(m->szParameter, strnlen(m->szParameter, sizeof m->szParameter)));
  // The division is done in whole numbers before the cast, so anything under 1000 ms starts a bar
  // of 0 s.
  bar->Start(static_cast<float>(m->ElapsedTime / 1000));
  scene->addChild(bar, kProgressDepth, kProgressTag);
  return 0;
}

unsigned int RoleManager::onTogRide(s_net_cmd*) { return 0; }

// The mode applies to the local player whatever role id the answer names.
unsigned int RoleManager::onBattleMode(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_change_pk_state>(cmd, "NET_SIS_change_pk_state");
  // An answer with an error leaves the old mode in place, and the script is not called.
  if (!m || m->dwError != 0 || !_localPlayer) return 0;
  _localPlayer->setAttribute(ERA_PK_MODE, m->ePKState);
  if (!luaCallFunc.empty()) lua()->CallFunc(luaCallFunc, "%i", m->ePKState);
  return 0;
}

unsigned int RoleManager::onRoleSay(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_monster_say>(cmd, "NET_SIS_monster_say");
  if (!m) return 0;
  WCHAR units[kRoleSayUnits];
  // Copies all kRoleSayUnits units whatever the length of the speech, so the message's field must
  // be at least that long.
  std::memcpy(units, m->msg, sizeof units);
  char text[kSayBytes];
  Utf16ToUtf8(std::u16string_view(units, kRoleSayUnits), text, kSayBytes);
  // Placeholders are not searched, so speech for one is kept like that of an unknown role. Only
  // the latest line per id is kept: after two lines getSayRecode answers the second, then an empty
  // string.
  if (Role* role = findRoleOny(m->dw_role_id))
    role->addSay(text);
  else
    _mapSayRecode[m->dw_role_id] = text;
  return 0;
}

unsigned int RoleManager::onMoveloading(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_move_loading>(cmd, "NET_SIS_move_loading");
  // A weight message that names another role is ignored, even if that role is in view.
  if (m && _localPlayer && m->dw_role_id == _localPlayer->_id)
    _localPlayer->setRoleWeight(m->load, m->itemsWeight);
  return 0;
}
