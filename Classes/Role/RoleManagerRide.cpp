// The mounts and the guild names of the role manager: the local player's
// mount requests behind their half-second bar, the server's answers for
// every player with the mount level notices, and the roles that wait for a
// guild's name to be labelled.
#include <algorithm>
#include <string>

#include "Base/StringHelpers.h"
#include "GameLogic/InstanceMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/StringMgr.h"
#include "GameUI/MyProgressUi.h"
#include "GameUI/ToolTip.h"
#include "Proto/RoleManagerMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Script/LuaControl.h"
#include "Script/LuaEvent.h"
#include "Script/LuaEventManage.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

// Sends the local player's mount, dismount and mount-change requests as network commands and
// applies the server's answers. A mount starts in sendRideMsg, whose progress bar calls
// BeginSendRideMsg at its end; the answer reaches onRoleRide, which changes the player's state and
// raises a Lua event. Mount levels come separately, through onSyncRideData. For guild names,
// getGuildName parks a role in _guildNameTmp when the name is not known yet, and onGetGuildName
// takes it out again and sets its guild once more.
constexpr int kProgressTag = 999;
constexpr int kProgressDepth = 10003;
constexpr float kMountBarSeconds = 0.5f;
constexpr uint32_t kRefusedMount = 26;
constexpr int kMaxRideLevel = 120;
constexpr int kMaxModeChanges = 30;

enum MountText {
  kTextPractisingOrStall = 2199,
  kTextInInstance = 2200,
  kTextModeChanges = 2187,
  kTextRideLevel = 2197,
  kTextMountRefused = 2210,
  kTextRideGrade = 2196,
};

void notice(int textId) {
  ToolTip::getInstance()->push(StringMgr::getInstance()->getString(textId), 2);
}

template <class M>
void sendMount(const char* name, bool flag) {
  auto msg = net_cmd_of<M>(name);
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, flag);
}

// The local player may ask to mount; otherwise the notice says why not.
bool mayMount(const LocalPlayer& player) {
  if (player.isInRoleStateAny(ERA_ShuangXiu) || player.isInRoleStateAny(ERA_Stall)) {
    notice(kTextPractisingOrStall);
    return false;
  }
  if (InstanceMgr::getInstance()->IsPlayerInInstanceMap()) {
    notice(kTextInInstance);
    return false;
  }
  return true;
}

// The value is 1 after a mount and 0 after a dismount, passed to each Lua function registered for
// the event.
void raiseRideState(int riding) {
  LuaEventManage::getInstance()->Dispatch(
      LuaEvent::UPDATE_RIDE_STATE,
      [riding](const std::string& f) { LuaControl::GetInstance()->CallFunc(f, "%i", riding); });
}

// A mount level's index: levels below 1 count as 1, above 120 as 120.
int rideIndex(int64_t level) {
  // The clamp works on 64 bits before the narrowing to int, so a huge level cannot wrap. Level 25
  // gives index 24, which is step 2 and grade 4.
  return static_cast<int>(std::clamp<int64_t>(level, 1, kMaxRideLevel)) - 1;
}

}  // namespace

void RoleManager::sendRideMsg() {
  if (!_localPlayer || !_localPlayer->isStandStatus() || !mayMount(*_localPlayer)) return;
  engine::Node* scene = roleWorld().getScene();
  // A child already under this tag is a bar still running, so a second request starts no other.
  if (!scene || scene->getChildByTag(kProgressTag)) return;
  MyProgressUi* bar = MyProgressUi::create();
  if (!bar) return;
  // The manager in charge when the bar completes, not this one.
  bar->setOKCallBack2([] { RoleManager::getInstance()->BeginSendRideMsg(); });
  bar->Start(kMountBarSeconds);
  scene->addChild(bar, kProgressDepth, kProgressTag);
}

void RoleManager::BeginSendRideMsg() {
  // The checks run a second time because the player may have opened a stall or entered an instance
  // while the bar ran.
  if (!_localPlayer || !mayMount(*_localPlayer)) return;
  sendMount<NET_SIC_Up_Mount>("NET_SIC_Up_Mount", false);
}

void RoleManager::sendUnRideMsg() {
  if (_localPlayer && _localPlayer->isStandStatus())
    sendMount<NET_SIC_Down_Mount>("NET_SIC_Down_Mount", false);
}

void RoleManager::syncRideData() { sendMount<NET_SIC_get_raid_att>("NET_SIC_get_raid_att", true); }

void RoleManager::togRide(int mode) {
  if (!_localPlayer) return;
  // The day's change count is tested before the level, so a player at both limits sees only the
  // first notice.
  if (_localPlayer->getRoleDayClearInfo(6) >= kMaxModeChanges) {
    notice(kTextModeChanges);
  } else if (_localPlayer->_rideLv >= static_cast<uint32_t>(kMaxRideLevel)) {
    notice(kTextRideLevel);
  } else {
    auto msg = net_cmd_of<NET_SIC_tog_ride>("NET_SIC_tog_ride");
    msg.byType = static_cast<uint8_t>(mode);
    c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
  }
}

// The event is raised even for a player out of view.
unsigned int RoleManager::onRoleRide(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_Up_ride>(cmd, "NET_SIS_Up_ride");
  if (!m) return 0;
  if (m->dwError == 0) {
    if (auto* player = dynamic_cast<Player*>(findRole(m->dwRoleID, false, true)))
      player->enterRideState(0);
    raiseRideState(1);
  } else if (m->dwError == kRefusedMount && _localPlayer && _localPlayer->_bRideButton) {
    notice(kTextMountRefused);
    // Clearing the flag keeps further refusals silent until it is set again.
    _localPlayer->_bRideButton = false;
  }
  return 0;
}

unsigned int RoleManager::onRoleUnRide(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_Down_ride>(cmd, "NET_SIS_Down_ride");
  // A refused dismount changes no state, raises no event and shows no notice.
  if (!m || m->dwError != 0) return 0;
  if (auto* player = dynamic_cast<Player*>(findRole(m->dwRoleID, false, true)))
    player->exitRideState();
  raiseRideState(0);
  return 0;
}

// A notice when the mount's step (index / 10) or grade (index % 10)
// changed, never for the first data after the player was built.
unsigned int RoleManager::onSyncRideData(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_raid_att>(cmd, "NET_SIS_get_raid_att");
  if (!m || !_localPlayer) return 0;
  // Taken before setRideLv below replaces the level, or there would be nothing to compare with.
  const int before = rideIndex(_localPlayer->_rideLv);
  _localPlayer->_rideCurExp = static_cast<uint32_t>(m->nCurExp);
  _localPlayer->setRideId(m->dwType);
  _localPlayer->setRideLv(m->nLevel);
  if (!_localPlayer->_bRideInit) {
    _localPlayer->_bRideInit = true;
    return 0;
  }
  const int after = rideIndex(_localPlayer->_rideLv);
  // Levels 0 and 1 share index 0, so a move between them gives no notice.
  if (before / 10 == after / 10 && before % 10 == after % 10) return 0;
  std::string text = StringMgr::getInstance()->getString(kTextRideGrade);
  // The double star must go first, since replacing "*" first would also hit its two characters.
  // Level 25 shows 2 and 5, level 120 shows 11 and 10.
  text = replaceStr(text, "**", std::to_string(after / 10));
  text = replaceStr(text, "*", std::to_string(after % 10 + 1));
  ToolTip::getInstance()->push(text, 2);
  return 0;
}

// An empty result means the name is still awaited. The role id goes into a set, so repeated calls
// leave it there once.
std::string RoleManager::getGuildName(uint32_t roleId, uint32_t guildId) {
  std::string name;
  if (NameMgr2::getInstance()->queryGuildName(guildId, name)) return name;
  _guildNameTmp[guildId].insert(roleId);
  return {};
}

void RoleManager::onGetGuildName(unsigned int guildId, const std::string&) {
  auto waiting = _guildNameTmp.find(guildId);
  if (waiting == _guildNameTmp.end()) return;
  // The set is moved out and its entry erased before the loop, so a role registered again during
  // setGuild cannot alter the set being walked.
  const std::set<uint32_t> roles = std::move(waiting->second);
  _guildNameTmp.erase(waiting);
  for (uint32_t id : roles)
    if (Role* role = findRole(id, false, true)) role->setGuild(guildId);
}

// Sets the guild id each player already has, which refreshes the label without changing the guild.
void RoleManager::updateRoleGuildName() {
  for (auto& [id, role] : _remoteRole)
    if (role->_creatureType == CT_PLAYER) role->setGuild(role->_guildID);
  if (_localPlayer) _localPlayer->setGuild(_localPlayer->_guildID);
}
