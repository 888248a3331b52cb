#pragma once

#include "Role/Role.h"

class Player : public Role {
 public:
  void exitStallState();
  void setVIPLevel(int level) { m_vipLevel = level; }
  void setRedLip(bool red) { m_redLip = red; }
  void setMagicItem(int id) { m_magicItem = id; }
  void loadAnimate(int);
  void addToMap();

  bool _bRedZui = false;
  bool _isFashion = false;
  bool _isFashionWeapon = false;
  int m_vipLevel = 0;
  bool m_redLip = false;
  int m_magicItem = -1;
};
