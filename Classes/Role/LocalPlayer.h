#pragma once

#include <cstdint>
#include <map>

#include "Role/Player.h"

class LocalPlayer : public Player {
 public:
  void initFsm();
  void initBloodUi();
  virtual void setAttribute(int index, int value) { m_attributes[index] = value; }
  void setRoleAttSpeed(int speed) { m_attSpeed = speed; }
  void updateCurMaxExp();
  void loadLocalPlayerTitleData();

  int64_t _curLevelExp = 0;
  uint32_t m_VIPDeadLine = 0;
  int m_InstanceData = 0;
  int m_nSignLevel = 0;
  std::map<int, int64_t> m_attributes;
  // Attribute changes waiting to be shown.
  std::map<int, int64_t> ChangeArributeData;
  int m_attSpeed = 0;
};
