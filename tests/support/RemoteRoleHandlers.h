// A small stand-in of the world manager's remote-role handlers, until the
// world's own land: bound on the network client, each reads through the
// checked view only what the role tests need.
// - "NET_SIS_get_remote_role_state": cancels the id's request; nothing when
//   a real role of the id exists or the id is the local player's; else a
//   player from the pool with the placeholder's new-map flag, head bar, id
//   and state machine, its 150 attributes, dead flag and speed, put on the
//   map with its animations, position and facing; the placeholder released
//   and the player registered.
// - "NET_SIS_synchronize_walk" and "..._run": the role found with a
//   request, placeholders included (a dead one ignores the move); an
//   unknown id gets a placeholder part-way along the move; the speed; a
//   placeholder is put at the end, any other role gets M_RUNTO.
// - "NET_SIS_synchronize_stand": the role found with a request,
//   placeholders included; an unknown id gets a placeholder at the point,
//   turned as told; a dead one ignores it; M_STAND with the point and the
//   facing.
// - "NET_SIS_remove_remote": every id freed.
#pragma once

#include <cmath>

#include "GameLogic/MessageDispatcher.h"
#include "Proto/RemoteRoleMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "Role/RoleProxy.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace testrole {

class RemoteRoleHandlers {
 public:
  explicit RemoteRoleHandlers(c_tcp_client& client = c_tcp_client::getSingleton())
      : m_client(client) {
    m_client.register_net_cmd("NET_SIS_get_remote_role_state", this, &RemoteRoleHandlers::onState);
    m_client.register_net_cmd("NET_SIS_synchronize_walk", this, &RemoteRoleHandlers::onWalk);
    m_client.register_net_cmd("NET_SIS_synchronize_run", this, &RemoteRoleHandlers::onRun);
    m_client.register_net_cmd("NET_SIS_synchronize_stand", this, &RemoteRoleHandlers::onStand);
    m_client.register_net_cmd("NET_SIS_remove_remote", this, &RemoteRoleHandlers::onRemove);
  }
  ~RemoteRoleHandlers() {
    m_client.unregister_net_cmd("NET_SIS_get_remote_role_state", this,
                                &RemoteRoleHandlers::onState);
    m_client.unregister_net_cmd("NET_SIS_synchronize_walk", this, &RemoteRoleHandlers::onWalk);
    m_client.unregister_net_cmd("NET_SIS_synchronize_run", this, &RemoteRoleHandlers::onRun);
    m_client.unregister_net_cmd("NET_SIS_synchronize_stand", this, &RemoteRoleHandlers::onStand);
    m_client.unregister_net_cmd("NET_SIS_remove_remote", this, &RemoteRoleHandlers::onRemove);
  }
  RemoteRoleHandlers(const RemoteRoleHandlers&) = delete;
  RemoteRoleHandlers& operator=(const RemoteRoleHandlers&) = delete;

  int appeared = 0;  // players built

 private:
  static RoleManager* roles() { return RoleManager::getInstance(); }
  static bool isLocal(uint32_t id) {
    LocalPlayer* local = roles()->getLocalPlayer();
    return local && local->_id == id;
  }

  unsigned int onState(s_net_cmd* cmd) {
    auto* msg = net_view<NET_SIS_get_remote_role_state>(cmd, "NET_SIS_get_remote_role_state");
    if (!msg) return 0;
    const tagRemoteRoleData& data = msg->RoleData;
    const uint32_t id = data.dwID;
    roles()->cancelRoleRequest(id);
    Role* known = roles()->findRole(id, false, true);
    if ((known && !known->isRoleProxy()) || isLocal(id)) return 0;
    Player* player = roles()->newPlayer();
    player->_isNewMap = known && known->_isNewMap;
    player->initBloodUi();
    player->_id = id;
    player->initFsm();
    for (int i = 0; i < kRemoteRoleAttributes; ++i) player->setAttribute(i, data.nAtt[i]);
    player->setAttribute(ERA_DEAD, data.dwState & 1);
    player->setAttribute(ERA_Speed,
                         int64_t{data.nAtt[ERA_Speed_XZ]} * Role::gRoleBaseSpeed / 10000);
    player->addToMap();
    player->loadAnimate(0);
    player->setPosition(engine::Vec2(data.fPos[0], data.fPos[2]));
    player->setDirection(engine::Vec2(data.fFaceTo[0], data.fFaceTo[2]));
    if (known) roles()->releaseProxy(id);
    roles()->AddRole(player);
    ++appeared;
    return 0;
  }

  unsigned int onWalk(s_net_cmd* cmd) { return onMove(cmd, "NET_SIS_synchronize_walk", true); }
  unsigned int onRun(s_net_cmd* cmd) { return onMove(cmd, "NET_SIS_synchronize_run", false); }

  unsigned int onMove(s_net_cmd* cmd, const char* name, bool walk) {
    auto* msg = net_view<NET_SIS_synchronize_walk>(cmd, name);
    if (!msg || isLocal(msg->dw_role_id)) return 0;
    const engine::Vec2 src(msg->srcPos[0], msg->srcPos[2]);
    const engine::Vec2 dst(msg->dstPos[0], msg->dstPos[2]);
    Role* role = roles()->findRole(msg->dw_role_id, true, true);
    if (role && role->isDead()) return 0;
    if (!role) {
      role = placeholder(msg->dw_role_id,
                         src + (dst - src).getNormalized() * (msg->fXZSpeed * msg->curTime));
      if (!walk) return 0;
    }
    role->setRoleWalk(walk);
    role->setAttribute(ERA_Speed, static_cast<int64_t>(msg->fXZSpeed));
    if (!walk) role->_destMovePoint = dst;
    if (role->isRoleProxy()) {
      role->setPosition(dst);
      return 0;
    }
    stuRoleMoveData move{src, dst};
    MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, role, M_RUNTO, &move);
    return 0;
  }

  unsigned int onStand(s_net_cmd* cmd) {
    auto* msg = net_view<NET_SIS_synchronize_stand>(cmd, "NET_SIS_synchronize_stand");
    if (!msg || isLocal(msg->dw_role_id)) return 0;
    const engine::Vec2 at(msg->curPos[0], msg->curPos[2]);
    const engine::Vec2 face(msg->faceTo[0], msg->faceTo[2]);
    Role* role = roles()->findRole(msg->dw_role_id, true, true);
    if (!role) {
      role = placeholder(msg->dw_role_id, at);
      role->setDirection(face);
    }
    if (role->isDead()) return 0;
    engine::Vec2 stand[2] = {at, face};
    MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, role, M_STAND, stand);
    return 0;
  }

  static Role* placeholder(uint32_t id, engine::Vec2 at) {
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

  unsigned int onRemove(s_net_cmd* cmd) {
    auto ids = net_view_tail(cmd, "NET_SIS_remove_remote", &NET_SIS_remove_remote::dw_role_id);
    if (!ids) return 0;
    for (uint32_t id : ids) roles()->freeRole(id);
    return 0;
  }

  c_tcp_client& m_client;
};

}  // namespace testrole
