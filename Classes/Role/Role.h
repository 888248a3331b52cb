#pragma once

#include <cstdint>
#include <vector>

#include "Proto/SelectRoleMsg.h"

class Role {
 public:
  static int gRoleBaseSpeed;

  virtual ~Role() = default;

  void setGuild(uint32_t guildId) { m_guildId = guildId; }
  void setLevel(int level, bool) { m_level = level; }
  void setDisplayAttr(const tagEquipDisplay& display) { m_displays.push_back(display); }

  // What the frame-animation nodes read: whether the display node is
  // visible, whether the dead attribute is 1, and the body animation's
  // frame counter (1 for its first frame; -1 without a body actor in the
  // current display state). Until roles have a display node and a body
  // actor, a role shows nothing, lives and has no body frame.
  virtual bool isVisible() const { return false; }
  virtual bool isDead() const { return false; }
  virtual int getBodyFrame() const { return -1; }

  uint32_t _id = 0;
  uint32_t m_guildId = 0;
  int m_level = 0;
  std::vector<tagEquipDisplay> m_displays;
};
