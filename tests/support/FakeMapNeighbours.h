// The map manager's neighbours for its tests: roles the test stands on
// tiles, a local player that records what it is asked to do, a role
// manager that finds them, the world (a scene, its attached and map-change
// flags) and the quest manager's NPC click. The role manager registers
// itself for its lifetime; the world and the NPC click are registered by
// the test.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Map/MapWorld.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"

// "x,y" of a point, as the fakes record them.
inline std::string pointText(const engine::Vec2& p) {
  char text[64];
  std::snprintf(text, sizeof(text), "%g,%g", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

// A player standing on a tile the test gives; its pixel position is set
// apart, through the role's own setPosition.
class TileRole : public Player {
 public:
  TileRole(uint32_t id, eCreatureType kind, const CCMapPoint& on) : tile(on) {
    _id = id;
    _creatureType = kind;
  }
  bool isDead() const override { return dead; }
  bool getRoleActive() const override { return active; }
  bool CanSelect() const override { return selectable; }
  bool isBlock() const override { return blocks; }
  bool isRock() const override { return rock; }
  CCMapPoint getRoleRealMapPoint() const override { return tile; }
  std::string GetStallName() const override { return stallName; }

  bool dead = false;
  bool active = true;
  bool selectable = true;
  bool blocks = true;
  bool rock = false;
  CCMapPoint tile;
  std::string stallName;
};

class FakeLocalPlayer : public LocalPlayer {
 public:
  explicit FakeLocalPlayer(uint32_t id = 1) { _id = id; }

  CCMapPoint getRoleRealMapPoint() const override { return tile; }
  int getTouchSkilID() const override { return touchSkill; }
  void addToMap() override {
    calls.push_back("addToMap");
    LocalPlayer::addToMap();
  }
  void inNewMap() override { calls.push_back("inNewMap"); }
  void CancelClickAim() override { calls.push_back("CancelClickAim"); }
  void setAutoRun(bool on) override {
    calls.push_back(std::string("setAutoRun ") + (on ? "1" : "0"));
  }
  void SetPickItemID(int64_t serial) override {
    calls.push_back("SetPickItemID " + std::to_string(serial));
  }
  void StopGather() override { calls.push_back("StopGather"); }
  void onUserSkillActive(int skillId, const engine::Vec2& point) override {
    calls.push_back("onUserSkillActive " + std::to_string(skillId) + " " + pointText(point));
  }
  void setExitAttackState() override {
    _attackState = false;
    calls.push_back("setExitAttackState");
  }
  void DownMouseStatus(int status) override {
    calls.push_back("DownMouseStatus " + std::to_string(status));
  }
  void runPathTo(const engine::Vec2& point, int) override {
    calls.push_back("runPathTo " + pointText(point));
  }
  void runToPoint(const engine::Vec2& point, const std::string&) override {
    calls.push_back("runToPoint " + pointText(point));
  }
  void SetClickGather(bool on, const engine::Vec2& direction) override {
    calls.push_back(std::string("SetClickGather ") + (on ? "1 " : "0 ") + pointText(direction));
  }

  // Moves the player: its position (the map gives the tile under it) and
  // the tile the server reported.
  void standAt(const engine::Vec2& at, const CCMapPoint& on) {
    setPosition(at);
    tile = on;
  }

  CCMapPoint tile;
  int touchSkill = 0;
  std::vector<std::string> calls;
};

// The roles the test puts in `roles` are the manager's roles in view; the
// test owns them, so they leave the registry before the manager goes.
class TileRoleManager : public RoleManager {
 public:
  TileRoleManager() { RoleManager::setInstance(this); }
  ~TileRoleManager() override {
    roles.clear();
    RoleManager::setInstance(nullptr);
  }
  TileRoleManager(const TileRoleManager&) = delete;
  TileRoleManager& operator=(const TileRoleManager&) = delete;

  LocalPlayer* getLocalPlayer() const override { return player; }
  Role* findRoleOny(uint32_t id) const override {
    if (id == 0) return nullptr;
    if (player && player->_id == id) return player;
    auto found = roles.find(id);
    return found == roles.end() ? nullptr : found->second;
  }
  // A living, active role on the tile, unless its kind may be passed.
  uint32_t isRoleStand(const CCMapPoint& tile, int crossPlayers, int crossMonsters) const override {
    for (const auto& [id, entry] : roles) {
      const auto* role = static_cast<const TileRole*>(entry);
      if (role->tile != tile || role->dead || !role->active) continue;
      if ((role->IsPlayer() && crossPlayers) || (role->IsMonster() && crossMonsters)) continue;
      return id;
    }
    return 0;
  }
  uint32_t clickRole(const engine::Vec2&, bool, bool, bool) override { return clicked; }
  uint32_t PointRoleForMap(const CCMapPoint& tile, int& kind) const override {
    for (const auto& [id, entry] : roles) {
      const auto* role = static_cast<const TileRole*>(entry);
      if (role->tile != tile || role->dead || !role->active || !role->selectable) continue;
      kind = role->_creatureType;
      return id;
    }
    return 0;
  }
  using RoleManager::getCreatureInfo;
  CreatureInfo getCreatureInfo(unsigned typeId) override {
    auto found = creatures.find(typeId);
    return found == creatures.end() ? CreatureInfo{} : found->second;
  }
  void setSelectedRole(uint32_t id) override {
    selections.push_back(id);
    RoleManager::setSelectedRole(id);
  }

  // Not owned.
  FakeLocalPlayer* player = nullptr;
  // TileRoles only; not owned.
  RoleMap& roles = getRoleMap();
  uint32_t clicked = 0;  // what a tap picks
  std::map<unsigned, CreatureInfo> creatures;
  std::vector<uint32_t> selections;
};

class FakeMapWorld : public MapWorld {
 public:
  engine::Node* getScene() const override { return scene; }
  bool isAttached() const override { return attached; }
  void setAttached(bool on) override { attached = on; }
  bool isGotoNewMap() const override { return gotoNewMap; }
  void closeMap() override { ++closes; }

  engine::Node* scene = nullptr;
  bool attached = false;
  bool gotoNewMap = false;
  int closes = 0;
};

class FakeNpcTalk : public MapNpcTalk {
 public:
  bool DoNPCScript(uint32_t typeId, unsigned long roleId, int waitMs) override {
    calls.emplace_back(typeId, roleId, waitMs);
    return accepts;
  }

  bool accepts = true;
  std::vector<std::tuple<uint32_t, unsigned long, int>> calls;
};
