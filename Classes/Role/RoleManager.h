// The roles in view and the local player. The role manager of the role
// subsystem derives from this and registers itself when it is built; until
// then the process's own answers from the local player alone (no remote
// role is in view, none stands anywhere). The lower subsystems' tests
// register fakes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Role/LocalPlayer.h"
#include "platform/engine/base/Vec2.h"

class RoleManager {
 public:
  // A creature's row of the table CreatureInfo; id 0 when there is none.
  struct CreatureInfo {
    uint32_t id = 0;
    std::string creatureName;
  };

  // The registered manager, else the process's own.
  static RoleManager* getInstance();
  // A manager that stands in for the process's own until it is taken off
  // with null. Main thread only; the manager must outlive its registration.
  static void setInstance(RoleManager* manager);

  virtual ~RoleManager() = default;

  void init();
  void destory();
  void update(float dt);
  void clearAllRemote(bool deleteNewMapRole);
  // None outside the world.
  virtual LocalPlayer* getLocalPlayer() const { return _localPlayer.get(); }

  // The local player when the id is its own, else the role in view with
  // the id; null for id 0 or an id no role has. No side effects.
  virtual Role* findRoleOny(uint32_t roleId) const;
  // The same, queueing a state request for an id not found when asked to.
  virtual Role* findRole(uint32_t roleId, bool addReqIfNotFind, bool reqProxy);
  // The roles in view other than the local player, in id order.
  virtual std::vector<Role*> getRolesInView() const { return {}; }
  // The id of a living, active, named role on the tile that may not be
  // passed under the two rules (non-zero: players, monsters may be
  // passed); 0 when none.
  virtual uint32_t isRoleStand(const CCMapPoint& tile, int crossPlayers, int crossMonsters) const;
  // The id of the role a touch at the map point picks, or 0.
  virtual uint32_t clickRole(const engine::Vec2& point, bool withPlayer, bool withNpc,
                             bool deadMode);
  // The id of an active, selectable, living, named remote role on the tile,
  // with its creature kind; 0 when none.
  virtual uint32_t PointRoleForMap(const CCMapPoint& tile, int& kind) const;
  virtual CreatureInfo getCreatureInfo(uint32_t typeId);
  // Selects the role (0 clears the selection).
  virtual void setSelectedRole(uint32_t roleId) { _currentSelected = roleId; }

  // Retreat tiles and bodies by direction (Role/RoleRunArea.h): the free
  // tiles on the far side of the centre from the foe, cleared round every
  // monster and round the local player; one of them at random, (-1, -1)
  // when there is none; the nearest dead body up to three steps ahead, 0
  // when none.
  void getRunAreaEx(const CCMapPoint& foe, const CCMapPoint& centre, int distance,
                    std::vector<CCMapPoint>* out) const;
  CCMapPoint getRunEmpty(const Role* foe, const Role* centreRole, int distance, bool, int) const;
  uint32_t findDeathBodyForDir(const CCMapPoint& from, int dir) const;

  uint32_t _currentSelected = 0;

 private:
  std::unique_ptr<LocalPlayer> _localPlayer;
};
