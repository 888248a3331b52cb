// The face of a role that the subsystems below the roles read: its kind,
// where it stands, whether it lives, shows and blocks. The role classes of
// the role subsystem override the queries; until then a role stands at the
// origin, lives, is active and selectable, and blocks its tile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Proto/SelectRoleMsg.h"
#include "Role/ERoleAttribute.h"
#include "platform/engine/base/Vec2.h"

enum eCreatureType {
  CT_PLAYER = 0,
  CT_MONSTER = 1,
  CT_Gather = 2,
  CT_NPC = 3,
  CT_Proxy = 4,
};

class Role {
 public:
  static int gRoleBaseSpeed;
  // Seconds between the two taps of a double click; the role manager's
  // table load replaces the default.
  static float gDoubleClickTime;
  // The picture of the ring under the selected role.
  static std::string gStrRoleSelect;
  // Debug markers on the map.
  static bool gShowSkeletion;

  // More than 780 px horizontally or 440 px vertically from the centre.
  static bool isOutsideView(const engine::Vec2& point, const engine::Vec2& centre);
  // The neighbouring tile in one of the eight directions.
  static CCMapPoint MapForDir(const CCMapPoint& tile, int dir);

  virtual ~Role() = default;

  void setGuild(uint32_t guildId) { m_guildId = guildId; }
  void setLevel(int level, bool) { m_level = level; }
  void setDisplayAttr(const tagEquipDisplay& display) { m_displays.push_back(display); }

  bool IsPlayer() const { return _creatureType == CT_PLAYER; }
  bool IsMonster() const { return _creatureType == CT_MONSTER; }
  bool isNPC() const { return _creatureType == CT_NPC; }

  virtual bool isDead() const { return false; }
  virtual bool getRoleActive() const { return true; }
  virtual bool CanSelect() const { return true; }
  // The role occupies its tile; a rock blocks whatever the passing rules.
  virtual bool isBlock() const { return true; }
  virtual bool isRock() const { return false; }
  // The map position in pixels, and the tile under it.
  virtual engine::Vec2 getPosition() const { return {}; }
  virtual CCMapPoint getMapTitlePoint() const { return {}; }
  // The tile the server last reported.
  virtual CCMapPoint getRoleRealMapPoint() const { return {}; }
  virtual int64_t getAttribute(ERoleAttribute) const { return 0; }

  uint32_t _id = 0;
  eCreatureType _creatureType = CT_PLAYER;
  uint32_t _typeID = 0;
  uint32_t m_guildId = 0;
  int m_level = 0;
  std::vector<tagEquipDisplay> m_displays;
};
