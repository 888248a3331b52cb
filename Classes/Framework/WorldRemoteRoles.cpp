// The world's handlers of other roles in view: state records make players
// and creatures (in place of the placeholder that stood for an unknown id),
// moves become state-machine messages, and removals free the roles. Buff
// counts are bounded by the records the message holds: a negative count
// gives none.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "Base/message_id.h"
#include "Base/utf_text.h"
#include "Effect/CEffectManager.h"
#include "Effect/CEffectSkill.h"
#include "Framework/World.h"
#include "Framework/WorldRoles.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/TeamMgr.h"
#include "Map/MapManager.h"
#include "Proto/WorldMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/Gather.h"
#include "Role/Monster.h"
#include "Role/NPC.h"
#include "Role/Player.h"
#include "Role/RoleProxy.h"
#include "Role/RoleSources.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"

using namespace world;

namespace {

// The shift is done on an int64_t because bit 34 lies past a 32-bit int, where shifting a plain 1
// that far is undefined. It is tested against n64RoleState to fill ERA_RideState.
constexpr int64_t kRideBit = int64_t{1} << 34;

// The buffs a state message holds: the announced count, never below 0 nor
// past the records that follow.
template <class Msg>
uint32_t boundedBuffs(const net_tail<Msg, std::remove_extent_t<decltype(Msg::Buff)>>& view,
                      int32_t announced) {
  // The sign test has to come before the cast: an announced -1 would turn into 4294967295, and
  // std::min would then return every record in the tail instead of none.
  if (announced <= 0) return 0;
  return std::min(static_cast<uint32_t>(announced), view.size());
}

// Scales gRoleBaseSpeed by xz in ten-thousandths: 10000 gives the base speed itself, 15000 one and
// a half times it. Multiplying comes first because 5000 / 10000 in integers would already be 0,
// and the cast to 64 bits leaves room for the product.
template <class Att>
int64_t baseSpeed(Att xz) {
  return static_cast<int64_t>(xz) * Role::gRoleBaseSpeed / 10000;
}

// Writes the indices 0 to kRemoteRoleAttributes - 1 straight from the record. A derived attribute
// whose index falls in that range has to be set after this call, or the raw value replaces it.
template <class Data>
void setAttributes(Role* role, const Data& data) {
  for (int i = 0; i < kRemoteRoleAttributes; ++i) role->setAttribute(i, data.nAtt[i]);
}

}  // namespace

// Builds a Player from any of the three player state layouts. The buffs arrive as raw bytes
// because their record type differs by message; the cast to Msg::Buff near the end restores it, so
// buffCount must already be bounded by the caller.
template <class Msg>
void World::addRemoteRoleState(const Msg* msg, const unsigned char* buffs, uint32_t buffCount) {
  const auto& data = msg->RoleData;
  const uint32_t id = data.dwID;
  // Done before the early returns, so the pending request for this id is withdrawn even when the
  // record itself is dropped.
  roles()->cancelRoleRequest(id);
  Role* known = roles()->findRole(id, false, true);
  // Only an unknown id or a placeholder goes on. A role that is already real keeps its present
  // state and the record is ignored, whereas addRemoteCreatureState refreshes a known creature.
  if (known && !known->isRoleProxy()) return;
  if (isLocal(id)) return;
  Player* player = roles()->newPlayer();
  // The flag is taken over from the placeholder here, while it still exists; it is released
  // further down.
  player->_isNewMap = known && known->_isNewMap;
  player->initBloodUi();
  player->_id = id;
  player->initFsm();
  setAttributes(player, data);
  // True for the two _pricitce layouts. It is settled at compile time, so fields read inside the
  // if constexpr blocks need not exist in RemoteRoleStateView.
  constexpr bool practising = !std::is_same_v<Msg, RemoteRoleStateView>;
  if constexpr (practising) {
    player->setAttribute(ERA_POSX, toInt(data.fPos[0]));
    player->setAttribute(ERA_POSY, toInt(data.fPos[2]));
    player->setAttribute(ERA_DIRX, toInt(data.fFaceTo[0]));
    player->setAttribute(ERA_DIRY, toInt(data.fFaceTo[2]));
  }
  player->setAttribute(ERA_PKVALUE, data.iPKValue);
  player->setAttribute(ERA_RideState, (data.n64RoleState & kRideBit) ? 1 : 0);
  player->setAttribute(ERA_ROLETYPE, data.eClassType);
  player->setAttribute(ERA_SEX, data.Avatar.bySex);
  player->setAttribute(ERA_DEAD, data.dwState & 1);
  player->setAttribute(ERA_Speed, baseSpeed(data.nAtt[ERA_Speed_XZ]));
  player->setAttribute(ERA_Hair, data.Avatar.wHairMdlID);
  // This and the flags like it pass on the masked bit itself, not 1: a set 0x400 arrives as 1024.
  // Readers should test for non-zero. ERA_RideState and ERA_DEAD, by contrast, are reduced to 0 or
  // 1.
  player->setAttribute(ERA_Stall, data.n64RoleState & 0x400);
  player->setAttribute(ERA_ShuangXiu, data.n64RoleState & 0x1000000);
  if constexpr (practising) {
    player->setAttribute(ERA_Kongfu, data.n64RoleState & 0x80000);
    player->setAttribute(ERA_Collect, data.n64RoleState & 0x8000000);
  }
  player->setRideId(data.dwMountRideTypeID);
  player->setRideLv(data.bySolidateLevel);
  player->_teamID = data.dwTeamID;
  player->_bLeader = data.byLeader != 0;
  player->setLevel(data.nLevel, false);
  player->setGuild(data.dwGuildID);
  player->setVIPLevel(data.nVIPLevel);
  player->_bRedZui = data.dwRedZuiFlag == 1;
  player->setRedLip(player->_bRedZui);
  std::string name;
  // Without a name from queryName, setName is skipped and the player is still created.
  if (NameMgr2::getInstance()->queryName(id, name)) player->setName(name.c_str());
  player->ClearTitleUi();
  player->setCurTilleData(0, data.u16CurActTitleID, true);
  player->updateTitleUi();
  player->_isFashion = data.sDisplaySet.bFashionDisplay;
  player->_isFashionWeapon = data.sDisplaySet.bFashionWeapon;
  for (const tagEquipDisplay& display : data.AvatarEquip.EquipDisplay)
    player->setDisplayAttr(display);
  player->setMagicItem(0);
  // During a map change the player is only registered, and is hidden at the end of this method.
  // The last step of gotoNewMapUpdate calls addNewMapRole once the new map is open.
  if (!_gotoNewMap) player->addToMap();
  player->loadAnimate(0);
  player->setPosition(mapPoint(data.fPos[0], data.fPos[2]));
  player->setDirection(mapPoint(data.fFaceTo[0], data.fFaceTo[2]));
  // The placeholder goes before the player is added under the same id, so the two are not
  // registered side by side. Don't use known after this point.
  if (known) roles()->releaseProxy(id);
  roles()->AddRole(player);
  using Buff = std::remove_extent_t<decltype(Msg::Buff)>;
  TeamMgr::getInstance()->InitBuffData(id, static_cast<int>(buffCount),
                                       reinterpret_cast<const Buff*>(buffs));
  player->setAttribute(ERA_PKVALUE, data.iPKValue);
  if (_gotoNewMap) player->setVisiable(false);
}

unsigned int World::onGetRemoteRoleState(s_net_cmd* cmd) {
  const auto view = net_view_tail(cmd, "NET_SIS_get_remote_role_state", &RemoteRoleStateView::Buff);
  if (!view) return 0;
  addRemoteRoleState(view.operator->(), view.bytes(), boundedBuffs(view, view->RoleData.nBuffNum));
  return 0;
}

// Serves two messages whose buff records differ. The id picks the layout, and Msg carries the
// matching buff type into addRemoteRoleState; any other id is ignored.
unsigned int World::onGetRemoteRoleStateEx(s_net_cmd* cmd) {
  if (cmd->id == message_id_crc("NET_SIS_get_remote_role_state_pricitce")) {
    using Msg = NET_SIS_get_remote_role_state_pricitce;
    const auto view = net_view_tail(cmd, "NET_SIS_get_remote_role_state_pricitce", &Msg::Buff);
    if (view)
      addRemoteRoleState(view.operator->(), view.bytes(),
                         boundedBuffs(view, view->RoleData.nBuffNum));
  } else if (cmd->id == message_id_crc("NET_SIS_get_remote_role_state_pricitce_ex")) {
    using Msg = NET_SIS_get_remote_role_state_pricitce_ex;
    const auto view = net_view_tail(cmd, "NET_SIS_get_remote_role_state_pricitce_ex", &Msg::Buff);
    if (view)
      addRemoteRoleState(view.operator->(), view.bytes(),
                         boundedBuffs(view, view->RoleData.nBuffNum));
  }
  return 0;
}

// Creates or refreshes a creature. A null look means a plain creature; otherwise it holds the
// avatar data of a monster that is drawn like a player. Returns false only when a role that was
// already real has been refreshed, and true in every other case, even if the kind is unknown and
// nothing was made.
template <class Data, class Look, class BuffT>
bool World::addRemoteCreatureState(const Data& data, const Look* look, const BuffT* buffs,
                                   uint32_t buffCount) {
  const uint32_t id = data.dwID;
  const uint32_t type = data.dw_data_id;
  roles()->cancelRoleRequest(id);
  Role* known = roles()->findRole(id, false, true);
  // Holds what a refresh and a creation share. Position, direction and buffs are left out, so a
  // refresh does not move the creature. ERA_TransBody receives the masked bit, 256 or 0.
  auto common = [&](Role* role) {
    role->_id = id;
    role->_typeID = type;
    setAttributes(role, data);
    role->setAttribute(ERA_Speed, baseSpeed(data.nAtt[ERA_Speed_XZ]));
    role->setAttribute(ERA_DEAD, data.dwState & 1);
    role->setAttribute(ERA_TransBody, data.dwState & 0x100);
    role->setLevel(data.nLevel, false);
    role->setOwnerID(data.dwTargetID);
  };
  if (known && !known->isRoleProxy()) {
    common(known);
    return false;
  }
  // Read now because the placeholder is released before the method ends.
  const bool newMap = known && known->_isNewMap;
  if (isLocal(id))
    android::log_print(android::LogPriority::Error, "World",
                       "assert: creature id %u is the local player's", id);
  Role* role = nullptr;
  switch (data.eCreType) {
    case 1: {
      Monster* monster = roles()->newMonster();
      monster->_isNewMap = newMap;
      monster->_realDelete = data.bDynamic != 0;
      monster->SetFirstHurtId(data.dwFirstHurtId);
      // Set ahead of common because initBloodUi, initFsm and addToMap run on the new role before
      // common does.
      monster->_typeID = type;
      // A monster with a look gets a player's equipment, sex, hair, class and mount state, and
      // takes its name from the message.
      if (look) {
        monster->_bAvatarDisplay = true;
        monster->initBloodUi();
        for (const tagEquipDisplay& display : look->AvatarEquip.EquipDisplay)
          monster->setDisplayAttr(display);
        setAttributes(monster, data);
        monster->setRoleAttSpeed(static_cast<int>(data.nAtt[ERA_Speed_XZ]));
        monster->setAttribute(ERA_RideState, (look->n64RoleState & kRideBit) ? 1 : 0);
        monster->setAttribute(ERA_ROLETYPE, look->eClassType);
        monster->setAttribute(ERA_SEX, look->Avatar.bySex);
        monster->setAttribute(ERA_RideSpeed, baseSpeed(data.nAtt[ERA_Speed_Mount]));
        monster->setAttribute(ERA_Hair, look->Avatar.wHairMdlID);
        char16_t units[128];  // copied out: the packed field may sit at an odd offset
        std::memcpy(units, look->Name, sizeof units);
        // 128 UTF-16 units need at most 3 bytes each in UTF-8, 384 in all, so 512 bytes hold any
        // name, and the zero fill leaves a terminator after it.
        char utf8[512] = {};
        Utf16ToUtf8(std::u16string_view(units, 128), utf8, sizeof utf8);
        monster->setName(utf8);
      }
      if (type == 2103015)
        android::log_write(android::LogPriority::Debug, "World", "---create huo qiang monster---");
      role = monster;
      break;
    }
    case 2: {
      Gather* gather = roles()->newGather();
      gather->_isNewMap = newMap;
      gather->_creatureType = CT_Gather;
      gather->_realDelete = data.bDynamic != 0;
      gather->_typeID = type;
      android::log_print(android::LogPriority::Debug, "World", "Gather create id is:%d",
                         static_cast<int>(id));
      role = gather;
      break;
    }
    case 3: {
      // An NPC of the same type already waiting on this tile in _roleNPCTest is taken over instead
      // of creating a second one. Only a newly made NPC receives the newMap flag.
      NPC* npc = searchTestNPC(static_cast<int>(type), mapPoint(data.fPos[0], data.fPos[2]));
      if (!npc) {
        npc = roles()->newNPC();
        npc->_isNewMap = newMap;
      }
      npc->setPosition(mapPoint(data.fPos[0], data.fPos[2]));
      npc->_typeID = type;
      if (id == 2000000013u)
        android::log_print(android::LogPriority::Debug, "World", "create chun zhang id:%d",
                           static_cast<int>(id));
      role = npc;
      break;
    }
    // An unknown kind leaves before releaseProxy, so a placeholder for this id stays in view.
    default:
      return true;
  }
  if (type == 1850001)
    android::log_write(android::LogPriority::Debug, "World", "zhe shi yi kuang shi");
  role->initBloodUi();
  role->initFsm();
  role->addToMap();
  common(role);
  // Takes over what the placeholder gathered, so it must come before releaseProxy.
  if (known) role->switchBuffer(known);
  role->setPosition(mapPoint(data.fPos[0], data.fPos[2]));
  role->setDirection(mapPoint(data.fFaceTo[0], data.fFaceTo[2]));
  if (known) roles()->releaseProxy(id);
  roles()->AddRole(role);
  TeamMgr::getInstance()->InitBuffData(id, static_cast<int>(buffCount), buffs);
  role->loadAnimate(type);
  role->doBorn();
  // Only a creature marked as just created gets an appearance effect. The ranges include their
  // start and exclude their end: type 2211099 gives 1030501, 2211100 gives none. An effect of 0
  // means the creature simply appears.
  if (data.bNewCreate != 0) {
    int effect = 0;
    if (type == 2103019)
      effect = 1031401;
    else if (type >= 2211000 && type < 2211100)
      effect = 1030501;
    else if (type >= 2203000 && type < 2203100)
      effect = 1030301;
    if (effect != 0) {
      role->setKuLouAppear();
      // createEffect can give null; the role then keeps its setKuLouAppear state without the
      // falling effect.
      if (CEffectSkill* fall = CEffectManager::getInsatance()->createEffect(effect))
        fall->playEffectFallDown(role, role->getPosition());
    }
  }
  return true;
}

// The two messages differ in their buff record, and the cast hands InitBuffData the matching
// pointer type. Neither carries a look, hence the typed null pointer, which the template needs to
// deduce Look.
unsigned int World::onGetRemoteCreatureState(s_net_cmd* cmd) {
  if (cmd->id == message_id_crc("NET_SIS_get_remote_creature_state")) {
    using Msg = NET_SIS_get_remote_creature_state;
    const auto view = net_view_tail(cmd, "NET_SIS_get_remote_creature_state", &Msg::Buff);
    if (!view) return 0;
    const auto& data = view->RoleData;
    Role* owner = roles()->findRole(data.dwTargetID, false, true);
    // dwTargetID names the owner, the same value that common stores with setOwnerID. The owner
    // learns of the pet before the creature exists, and also when a known creature is only
    // refreshed. An owner not found is skipped.
    if (owner && owner->isTaoist()) owner->setPetBySummon(data.dwID);
    addRemoteCreatureState(data, static_cast<const tagRemoteRoleLikeData*>(nullptr),
                           reinterpret_cast<const tagBuffMsgInfo*>(view.bytes()),
                           boundedBuffs(view, data.nBuffNum));
  } else if (cmd->id == message_id_crc("NET_SIS_get_remote_creature_state_ex")) {
    using Msg = NET_SIS_get_remote_creature_state_ex;
    const auto view = net_view_tail(cmd, "NET_SIS_get_remote_creature_state_ex", &Msg::Buff);
    if (!view) return 0;
    const auto& data = view->RoleData;
    Role* owner = roles()->findRole(data.dwTargetID, false, true);
    if (owner && owner->isTaoist()) owner->setPetBySummon(data.dwID);
    addRemoteCreatureState(data, static_cast<const tagRemoteRoleLikeData*>(nullptr),
                           reinterpret_cast<const tagBuffMsgInfoEx*>(view.bytes()),
                           boundedBuffs(view, data.nBuffNum));
  }
  return 0;
}

// These messages carry two blocks: CreatureData drives the creature and the buff count, while
// RoleData supplies only the look. No pet is set on an owner here.
unsigned int World::onGetRemoteCreateLikeRoleState(s_net_cmd* cmd) {
  if (cmd->id == message_id_crc("NET_SIS_get_remote_creature_like_role_state")) {
    using Msg = NET_SIS_get_remote_creature_like_role_state;
    const auto view = net_view_tail(cmd, "NET_SIS_get_remote_creature_like_role_state", &Msg::Buff);
    if (!view) return 0;
    const auto& data = view->CreatureData;
    addRemoteCreatureState(data, &view->RoleData,
                           reinterpret_cast<const tagBuffMsgInfo*>(view.bytes()),
                           boundedBuffs(view, data.nBuffNum));
  } else if (cmd->id == message_id_crc("NET_SIS_get_remote_creature_like_role_state_ex")) {
    using Msg = NET_SIS_get_remote_creature_like_role_state_ex;
    const auto view =
        net_view_tail(cmd, "NET_SIS_get_remote_creature_like_role_state_ex", &Msg::Buff);
    if (!view) return 0;
    const auto& data = view->CreatureData;
    addRemoteCreatureState(data, &view->RoleData,
                           reinterpret_cast<const tagBuffMsgInfoEx*>(view.bytes()),
                           boundedBuffs(view, data.nBuffNum));
  }
  return 0;
}

// Makes a RoleProxy for an id that moved or stood before its state record came. It is registered
// with addProxy, not AddRole, and isRoleProxy later tells the state handlers to put the real role
// in its place. The point must be set before the proxy is added to the map.
Role* World::placeholder(uint32_t id, const engine::Vec2& at) {
  RoleProxy* proxy = roles()->newRoleProxy();
  proxy->_isNewMap = false;
  proxy->initBloodUi();
  proxy->_id = id;
  proxy->initFsm();
  proxy->setPosition(at);
  roles()->addProxy(proxy);
  proxy->addToMap();
  proxy->update(0);
  return proxy;
}

// Walk and run messages are read through the same layout; name tells net_view which message is
// expected and walk picks the behaviour. The local player is left out, as are players hidden by
// hiddenPlayer.
unsigned int World::onMove(s_net_cmd* cmd, const char* name, bool walk) {
  const auto* msg = net_view<NET_SIS_synchronize_walk>(cmd, name);
  if (!msg || isLocal(msg->dw_role_id) || hiddenPlayer(msg->dw_role_id)) return 0;
  const engine::Vec2 src = mapPoint(msg->srcPos[0], msg->srcPos[2]);
  const engine::Vec2 dst = mapPoint(msg->dstPos[0], msg->dstPos[2]);
  Role* role = roles()->findRole(msg->dw_role_id, true, true);
  // A move for a dead role is dropped before its speed or walk state can change.
  if (role && role->isDead()) return 0;
  if (!role) {
    // Partway along the move, by the time already spent on it; a distance
    // that is no number (NaN or infinite wire floats) counts as none.
    const engine::Vec2 along = src == dst ? engine::Vec2() : (dst - src).getNormalized();
    // With src (10, 0), dst (20, 0), speed 4 and time 0.5, gone is 2 and the placeholder starts at
    // (12, 0). Equal ends give a zero direction, so a vector without length is never normalised.
    // An unknown runner stays at that point; a walker goes on and, being a placeholder, is set to
    // dst below.
    float gone = msg->fXZSpeed * msg->curTime;
    if (!std::isfinite(gone)) gone = 0;
    role = placeholder(msg->dw_role_id, src + along * gone);
    if (!walk) return 0;
  }
  role->setAttribute(ERA_Speed, toInt(msg->fXZSpeed));
  if (walk) {
    role->setRoleWalk(true);
    role->_fTimeMove = msg->curTime;
  } else {
    role->_destMovePoint = dst;
    role->setRoleWalk(false);
  }
  // A placeholder, or any role during a map change, is put at the end point at once and gets no
  // M_RUNTO.
  if (role->isRoleProxy() || _gotoNewMap) {
    role->setPosition(dst);
    return 0;
  }
  // The telegram points at this local variable. dispatch sends it immediately, so a receiver that
  // needs the move later has to copy it.
  stuRoleMoveData move{src, dst};
  dispatch(role, M_RUNTO, &move);
  return 0;
}

unsigned int World::onSynchronizeWalk(s_net_cmd* cmd) {
  return onMove(cmd, "NET_SIS_synchronize_walk", true);
}

unsigned int World::onSynchronizeRun(s_net_cmd* cmd) {
  return onMove(cmd, "NET_SIS_synchronize_run", false);
}

// Unlike a move, a stand is also dispatched to a placeholder just made for an unknown id. The
// extra data is an array of two points, position first and facing second, and M_STAND receivers
// depend on that order.
unsigned int World::onStand(s_net_cmd* cmd, const char* name) {
  const auto* msg = net_view<NET_SIS_synchronize_stand>(cmd, name);
  if (!msg || isLocal(msg->dw_role_id) || hiddenPlayer(msg->dw_role_id)) return 0;
  const engine::Vec2 at = mapPoint(msg->curPos[0], msg->curPos[2]);
  const engine::Vec2 face = mapPoint(msg->faceTo[0], msg->faceTo[2]);
  Role* role = roles()->findRole(msg->dw_role_id, true, true);
  if (!role) {
    role = placeholder(msg->dw_role_id, at);
    role->setDirection(face);
  }
  if (role->isDead()) return 0;
  engine::Vec2 stand[2] = {at, face};
  dispatch(role, M_STAND, stand);
  return 0;
}

unsigned int World::onSynchronizeStand(s_net_cmd* cmd) {
  return onStand(cmd, "NET_SIS_synchronize_stand");
}

// The message is first checked against its own layout, then onStand reads it through
// NET_SIS_synchronize_stand, so the two must agree on the fields onStand uses.
unsigned int World::onSynchronizeStandEx(s_net_cmd* cmd) {
  if (!net_view<NET_SIS_synchronize_stand_pricitce>(cmd, "NET_SIS_synchronize_stand_pricitce"))
    return 0;
  return onStand(cmd, "NET_SIS_synchronize_stand_pricitce");
}

// Reuses M_RUNTO with the same point as start and end, so there is no way to cover. The teleport
// flag is set before the dispatch so that the receiver can already see it. An unknown id gets no
// placeholder here.
unsigned int World::onSynchronizeTeleport(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_synchronize_teleport>(cmd, "NET_SIS_synchronize_teleport");
  if (!msg) return 0;
  Role* role = roles()->findRole(msg->dw_role_id, true, true);
  if (!role || role->isDead()) return 0;
  const engine::Vec2 dst = mapPoint(msg->dstPos[0], msg->dstPos[2]);
  role->_destMovePoint = dst;
  role->setRoleTeleport(true);
  stuRoleMoveData move{dst, dst};
  dispatch(role, M_RUNTO, &move);
  return 0;
}

unsigned int World::onTurnHead(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIC_change_face>(cmd, "NET_SIC_change_face");
  if (!msg || hiddenPlayer(msg->dw_role_id)) return 0;
  // The local player is turned by the server only when iBeChange is 1; other turns for that id are
  // dropped.
  if (isLocal(msg->dw_role_id) && msg->iBeChange != 1) return 0;
  Role* role = roles()->findRole(msg->dw_role_id, true, true);
  if (!role) return 0;
  engine::Vec2 face = mapPoint(msg->faceTo[0], msg->faceTo[2]);
  dispatch(role, M_TURNHEAD_NET, &face);
  return 0;
}

unsigned int World::onMonsterTurnHead(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIC_monster_change_face>(cmd, "NET_SIC_monster_change_face");
  if (!msg) return 0;
  Role* role = roles()->findRole(msg->monster_map_id, false, true);
  if (!role) return 0;
  engine::Vec2 face = mapPoint(msg->faceTo[0], msg->faceTo[2]);
  dispatch(role, M_TURNHEAD_NET, &face);
  return 0;
}

// The server's position is applied only while isTestBlock holds; otherwise the message has no
// effect.
unsigned int World::onMoveFail(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_move_failed>(cmd, "NET_SIS_move_failed");
  LocalPlayer* player = localPlayer();
  if (!msg || !player || !MapManager::getInstance()->isTestBlock()) return 0;
  player->moveFail(mapPoint(msg->curPos[0], msg->curPos[2]));
  return 0;
}

// Repel and assault go through the role's state machine, while the other two kinds call
// RoleTransport directly and differ only in the second argument. Types not listed do nothing.
unsigned int World::onSpecialMove(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_special_move>(cmd, "NET_SIS_special_move");
  if (!msg) return 0;
  Role* role = roles()->findRole(msg->dw_role_id, false, true);
  if (!role) return 0;
  engine::Vec2 dst = mapPoint(msg->vDestPos[0], msg->vDestPos[2]);
  switch (msg->eType) {
    case ESMT_Repel:
      dispatch(role, M_REPEL, &dst);
      break;
    case ESMT_Assault:
      dispatch(role, M_ASSAULT, &dst);
      break;
    case ESMT_Teleport:
      role->RoleTransport(dst, 1021101);
      break;
    case ESMT_TenStepStrike:
      role->RoleTransport(dst, 1040101);
      break;
    default:
      break;
  }
  return 0;
}

// The message ends in a list of ids, so one message can free several roles.
unsigned int World::onRemoveRemote(s_net_cmd* cmd) {
  const auto ids = net_view_tail(cmd, "NET_SIS_remove_remote", &NET_SIS_remove_remote::dw_role_id);
  if (!ids) return 0;
  for (uint32_t id : ids) roles()->freeRole(id);
  return 0;
}

// Whether the role leaves depends on the player's setting: with EAutoGame_Remove_Offline at 0 it
// stays in view.
unsigned int World::onRoleLeaveOffRobot(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_get_remote_role_leave_pricitce>(
      cmd, "NET_SIS_get_remote_role_leave_pricitce");
  if (!msg) return 0;
  if (AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(EAutoGame_Remove_Offline) != 0)
    roles()->freeRole(msg->RoleID);
  return 0;
}

// The message serves only as a signal: it is checked, but no field is read.
unsigned int World::onCollideEnd(s_net_cmd* cmd) {
  if (!net_view<NET_SIS_Collide_End>(cmd, "NET_SIS_Collide_End")) return 0;
  if (LocalPlayer* player = localPlayer()) player->releaseRampage();
  return 0;
}

unsigned int World::onGetRemoteCreatureFirstHurt(s_net_cmd* cmd) {
  const auto* msg =
      net_view<NET_SIS_remote_creature_first_hurt>(cmd, "NET_SIS_remote_creature_first_hurt");
  if (!msg) return 0;
  // Updates a creature already present; an unknown id is dropped. A monster made later takes the
  // value from dwFirstHurtId in its own state record.
  if (Role* role = roles()->findRoleOny(msg->dwID)) role->SetFirstHurtId(msg->dwFirstHurtId);
  return 0;
}

// Compares tiles rather than exact points, so a small difference in position still matches. The
// NPC found is removed from _roleNPCTest, so one entry answers one record and the caller takes it
// over. Returns null if none fits.
NPC* World::searchTestNPC(int typeId, const engine::Vec2& at) {
  const CCMapPoint tile = roleMap().getTitleForMap(at);
  for (auto it = _roleNPCTest.begin(); it != _roleNPCTest.end(); ++it) {
    NPC* npc = *it;
    if (static_cast<int>(npc->_typeID) == typeId &&
        roleMap().getTitleForMap(npc->getPosition()) == tile) {
      _roleNPCTest.erase(it);
      return npc;
    }
  }
  return nullptr;
}

// Empties only the two lists of records. The roles themselves are cleared by clearAllRemote, which
// onGotoNewMap calls right after this.
void World::clearRemoteList() {
  _remoteRoleStateList.clear();
  _remoteCreatureStateList.clear();
}
