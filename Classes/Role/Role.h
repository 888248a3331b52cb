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

  uint32_t _id = 0;
  uint32_t m_guildId = 0;
  int m_level = 0;
  std::vector<tagEquipDisplay> m_displays;
};
