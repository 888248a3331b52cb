// The map change and the map triggers. A change of map runs over four
// world frames (steps 0, 9, 10 and 11 of the counter): close the old map
// and open the new one, play the new map's sound and bring the ground
// items back, refresh the local player's buffs, then bring the roles back
// and replay the held-back corpses. While it runs, the other handlers hold
// back or redirect what belongs to the new map. A move within the current
// map is no change: the player stands at the new point.
#include "Framework/World.h"
#include "Framework/WorldRoles.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/SkillAnimManager.h"
#include "Map/MapManager.h"
#include "Proto/SelectRoleMsg.h"
#include "Proto/WorldMsg.h"
#include "Role/ERoleAttribute.h"
#include "Socket/net_view.h"
#include "Sound/CSoundMgr.h"
#include "Utils/UiMgr.h"
#include "platform/android/Log.h"

using namespace world;

unsigned int World::onGotoNewMap(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_goto_new_map>(cmd, "NET_SIS_goto_new_map");
  LocalPlayer* player = localPlayer();
  if (!msg || !player) return 0;
  MapManager* map = MapManager::getInstance();
  player->SetMapID(msg->dwMapID);
  player->setAttribute(ERA_POSX, toInt(msg->nPos[0]));
  player->setAttribute(ERA_POSY, toInt(msg->nPos[2]));
  player->setAttribute(ERA_DIRX, toInt(msg->nDir[0]));
  player->setAttribute(ERA_DIRY, toInt(msg->nDir[2]));
  map->setCross(msg->nCrossPeople, msg->nCrossMonster);
  player->stopLevelUpEffect();
  player->switchMap();
  map->switchMap();
  if (msg->dwMapID != map->getCurMapId()) {
    _mapKuLou.clear();
    map->LockMapUpdate();
    map->LeaveOldMap();
    roles()->setForceShowOther(map->forceShowOther(msg->dwMapID));
    _gotoNewMap = true;
    _newMapId = msg->dwMapID;
    map->setNewMap(_newMapId);
    _gotoNewMapStep = 0;
    clearRemoteList();
    roles()->clearAllRemote(false);
  } else {
    player->inNewMap();
    player->SendStand();
    GroundItemManager::getInstance()->updateLand(player->getMapTitlePoint());
  }
  AutoActionMgr* autoAction = AutoActionMgr::getInstance();
  if (autoAction->b_auto_action) autoAction->Set_Auto_Action(false);
  return 0;
}

void World::gotoNewMapUpdate(float) {
  if (!_gotoNewMap) return;
  MapManager* map = MapManager::getInstance();
  LocalPlayer* player = localPlayer();
  switch (_gotoNewMapStep) {
    case 0:
      UiMgr::getInstance()->closeAllOpendUi();
      CloseAllNpcLayer(false);
      SkillAnimManager::getInstance()->clearAll();
      map->changeMap(_newMapId);
      GroundItemManager::getInstance()->destroy();
      map->closeMap(false);
      map->openMap();
      if (player) {
        player->addToMap();
        player->UpdateShowTitle();
        if (!map->isCrossMapping()) player->changeToState(player->standState());
      }
      _gotoNewMapStep = 8;
      break;
    case 9:
      CSoundMgr::getHinstance()->playSoundEffect(Role::gSoundNewMapSound);
      GroundItemManager::getInstance()->init();
      GroundItemManager::getInstance()->switchMap();
      map->inNewMap();
      break;
    case 10:
      if (player) player->updateBuffer();
      break;
    case 11:
      _gotoNewMap = false;
      roles()->addNewMapRole();
      replayBodies();
      break;
    default:
      break;
  }
  ++_gotoNewMapStep;
}

void World::closeMap() { _roleNPCTest.clear(); }

// During a change every trigger goes to the new map's list; otherwise only
// the current map's are kept.
void World::addTrigger(uint32_t mapId, uint32_t id, const float* pos, int64_t model,
                       const float* size) {
  MapManager* map = MapManager::getInstance();
  const engine::Size box(size[0], size[2]);
  if (_gotoNewMap)
    map->addNewMapTrigger(mapId, id, pos[0], pos[2], model, box);
  else if (mapId == map->getCurMapId())
    map->addMapTrigger(id, pos[0], pos[2], model, box);
}

unsigned int World::onTrigger(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_SendAdd_Trigger>(cmd, "NET_SIS_SendAdd_Trigger");
  if (msg) addTrigger(msg->dw_map_id, msg->dw_att_id, msg->boxPos, msg->modelID, msg->boxSize);
  return 0;
}

unsigned int World::onTriggerAll(s_net_cmd* cmd) {
  const auto all = net_view_tail(cmd, "NET_SIS_SendAll_Trigger", &NET_SIS_SendAll_Trigger::nSize,
                                 &NET_SIS_SendAll_Trigger::triggers, net_overrun::clamp);
  if (!all) return 0;
  const uint32_t mapId = all->dw_map_id;
  for (const OneTrigger t : all) addTrigger(mapId, t.dw_att_id, t.boxPos, t.modelID, t.boxSize);
  return 0;
}

unsigned int World::onTriggerRemove(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_SendDel_Trigger>(cmd, "NET_SIS_SendDel_Trigger");
  if (!msg) return 0;
  MapManager* map = MapManager::getInstance();
  if (_gotoNewMap)
    map->delNewMapTrigger(msg->dw_map_id, msg->dw_att_id);
  else if (msg->dw_map_id == map->getCurMapId())
    map->delMapTrigger(msg->dw_att_id);
  return 0;
}

unsigned int World::onTriggerUnLock(s_net_cmd*) {
  android::log_write(android::LogPriority::Debug, "World", "onTriggerUnLock");
  if (LocalPlayer* player = localPlayer()) player->_bTransLock = false;
  return 0;
}
