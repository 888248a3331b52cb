// The world's handlers of deaths, revives and corpses, and the revive
// question: the script window "RelifeAskBox" that names the killer. A
// killer whose name is not cached yet is waited for (the name delegate
// reopens the question). Corpse messages that arrive during a map change
// are copied and replayed, in arrival order, once the new map is ready.
#include <cstdlib>
#include <cstring>
#include <string>

#include "Base/TextEncoding.h"
#include "Framework/World.h"
#include "Framework/WorldRoles.h"
#include "Framework/WorldSend.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/SelectRoleMsg.h"
#include "Proto/WorldMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/Monster.h"
#include "Role/RoleSources.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Socket/net_view.h"
#include "ZrExtend/ZrLayer.h"

using namespace world;

namespace {

// Marks a death without a killer role; onGetName puts the same value back into _killRoleID once
// the awaited name has come.
constexpr uint32_t kNoRole = 0xFFFFFFFF;

void sendRevive(ERoleReviveType type) {
  auto msg = net_cmd_of<NET_SIC_role_revive>("NET_SIC_role_revive");
  msg.eType = type;
  msg.n64ItemID = 0;
  msg.dw_safe_code = 0;
  sendToServer(msg, NP_CRITICAL);
}

}  // namespace

void World::ShowReviveTips(const std::string& text) {
  LuaControl* lua = LuaControl::GetInstance();
  // Running the script first puts the window's functions in place before OpenAsk is called. The
  // text goes in as a "%s" argument, so a percent sign in a name is not read as a format.
  lua->ToExeFile("Script/RelifeAsk.lua");
  lua->CallFunc("RelifeAskBox.OpenAsk", "%s", UTF8ToGBK(text).c_str());
}

void World::CloseReviveTips() {
  if (ZrLayer* layer = CppLua::getInstance()->GetUsedLayer("RelifeAskBox"))
    DoDeleteLayer(layer, true);
}

// Both answers only ask the server; the local player is brought back when onRevive reports
// success.
void World::slotReviveOk() { sendRevive(ERRT_Perfection); }

void World::slotReviveCancel() { sendRevive(ERRT_ReturnCity); }

unsigned int World::onRoleDead(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_role_dead>(cmd, "NET_SIS_role_dead");
  if (!msg) return 0;
  if (LocalPlayer* player = localPlayer(); player && player->_id == msg->dw_role_id) {
    dispatch(player, M_DEAD);
    std::string killer;
    if (msg->dwSrcRoleID != kNoRole) {
      // With bHitFly at -1 the killer is looked up by role id; any other value selects a
      // creature's info, so 37 takes the name of creature 37. On a cache miss the window opens
      // with an empty name, and the stored pair lets onGetName fill it in later.
      if (msg->bHitFly == -1) {
        if (!NameMgr2::getInstance()->queryName(msg->dwSrcRoleID, killer)) {
          _bDeadName = true;
          _killRoleID = msg->dwSrcRoleID;
        }
      } else {
        killer = roles()->getCreatureInfo(static_cast<unsigned>(msg->bHitFly)).creatureName;
      }
    }
    ShowReviveTips(killer);
    player->setAttribute(ERA_DEAD, 1);
    player->setExitAttackState();
    return 0;
  }
  if (LocalPlayer* player = localPlayer();
      player && SkillManager::getInstance()->getHangUp() && player->IsSearchAim(msg->dw_role_id))
    player->ClearSearchAim();
  if (Role* role = roles()->findRole(msg->dw_role_id, false, true)) role->doDead();
  return 0;
}

unsigned int World::onRevive(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_role_revive>(cmd, "NET_SIS_role_revive");
  if (!msg) return 0;
  const bool local = isLocal(msg->dw_role_id);
  if (msg->dw_error_code == 0) {
    Role* role = local ? localPlayer() : roles()->findRole(msg->dw_role_id, false, true);
    if (!role) return 0;
    role->setAttribute(ERA_DEAD, 0);
    dispatch(role, M_LIVE);
    return 0;
  }
  if (!local) return 0;
  // The question reopens with the reason in place of the killer's name: code 56 gives text 2130,
  // 59 gives 2129, any other 2131.
  const int reason = msg->dw_error_code == 56 ? 2130 : msg->dw_error_code == 59 ? 2129 : 2131;
  ShowReviveTips(StringMgr::getInstance()->getString(reason));
  return 0;
}

unsigned int World::onCreatureBobyDeath(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_Creature_Boby>(cmd, "NET_SIS_Creature_Boby");
  if (!msg) return 0;
  if (_gotoNewMap) {
    // The bytes are copied, not the pointer, so the replay does not depend on the receive buffer.
    const auto* bytes = reinterpret_cast<const unsigned char*>(msg);
    _vecNewMapMsg.emplace_back(bytes, bytes + sizeof(NET_SIS_Creature_Boby));
    return 0;
  }
  Role* role = roles()->findRole(msg->dwID, false, false);
  if (role) {
    // A nonzero dwCount turns a living role into a corpse and leaves a dead one alone; zero frees
    // the role only if it is a corpse.
    if (msg->dwCount != 0 && !role->isDead())
      role->playDeadBodyAni();
    else if (msg->dwCount == 0 && !role->isNotDeadBody())
      roles()->freeRole(msg->dwID);
    return 0;
  }
  if (msg->dwCount == 0) return 0;
  Monster* monster = roles()->newMonster();
  monster->_isNewMap = false;
  monster->_typeID = msg->dwTypeID;
  monster->initBloodUi();
  monster->initFsm();
  monster->addToMap();
  monster->_id = msg->dwID;
  monster->setPosition(mapPoint(msg->vtPos[0], msg->vtPos[2]));
  monster->loadAnimate(msg->dwTypeID);
  // A corpse counts as dead, so that its disappearance removes it.
  monster->setAttribute(ERA_DEAD, 1);
  monster->setDeathBody(true);
  monster->playDeadBodyAni();
  const engine::Size tile = roleMap().getTileSize();
  // With a tile of 48 by 32 the choices are -48, -32, 0, 32 and 48, drawn separately for x and y.
  const float turns[5] = {-tile.width, -tile.height, 0, tile.height, tile.width};
  // The process's own draw, as every random facing of a corpse takes it.
  const float x = turns[std::rand() % 5];  // NOLINT(cert-msc50-cpp)
  const float y = turns[std::rand() % 5];  // NOLINT(cert-msc50-cpp)
  monster->setDirection(engine::Vec2(x, y));
  // Joining the list last means it receives the monster with its id, place and corpse state
  // already set.
  roles()->AddRole(monster);
  return 0;
}

unsigned int World::onBobyDisappear(s_net_cmd* cmd) {
  const auto* msg =
      net_view<NET_SIS_Creature_Boby_Disappear>(cmd, "NET_SIS_Creature_Boby_Disappear");
  if (!msg) return 0;
  Role* role = roles()->findRole(msg->dwID, false, true);
  if (!role || !role->isDead()) return 0;
  role->doSkeleton();
  role->stopAni();
  role->removeFromMap();
  // Comes last because the role pointer must not be used once the role is freed.
  roles()->freeRole(msg->dwID);
  return 0;
}

void World::replayBodies() {
  std::vector<std::vector<unsigned char>> held;
  // _gotoNewMap must be false by now, or each message would be held again instead of handled. The
  // swap keeps such additions out of the list being walked.
  held.swap(_vecNewMapMsg);
  for (std::vector<unsigned char>& copy : held)
    onCreatureBobyDeath(reinterpret_cast<s_net_cmd*>(copy.data()));
}
