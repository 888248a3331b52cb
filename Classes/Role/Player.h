#pragma once

#include <string>

#include "Role/Role.h"

class Player : public Role {
 public:
  void exitStallState();
  void setVIPLevel(int level) { m_vipLevel = level; }
  void setRedLip(bool red) { m_redLip = red; }
  void setMagicItem(int id) { m_magicItem = id; }
  void loadAnimate(int);
  // Puts the player's node on the map's world layer.
  virtual void addToMap();
  // A copy of the stall's name; empty while the player runs none.
  virtual std::string GetStallName() const { return {}; }
  // The attribute is positive: dual practice, a stall, a trade.
  bool isInRoleStateAny(ERoleAttribute attribute) const { return getAttribute(attribute) > 0; }

  bool _bRedZui = false;
  bool _isFashion = false;
  bool _isFashionWeapon = false;
  int m_vipLevel = 0;
  bool m_redLip = false;
  int m_magicItem = -1;
};
