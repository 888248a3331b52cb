// The local player, as far as the shell and the map call it so far. The
// movement, aim and gathering operations are stand-ins that note their
// calls until the local player's own Parts are built.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Role/Player.h"
#include "platform/engine/base/Vec2.h"

class LocalPlayer : public Player {
 public:
  void initFsm();
  void initBloodUi();
  virtual void setAttribute(int index, int value) { m_attributes[index] = value; }
  int64_t getAttribute(ERoleAttribute attribute) const override;
  void setRoleAttSpeed(int speed) { m_attSpeed = speed; }
  void updateCurMaxExp();
  void loadLocalPlayerTitleData();

  // A new map is entered.
  virtual void inNewMap();
  // Forgets the tapped aim point; stops or starts the automatic run.
  virtual void CancelClickAim();
  virtual void setAutoRun(bool on);
  // The pending pick-up target of the automatic battle; 0 clears it.
  virtual void SetPickItemID(int64_t serial);
  virtual void StopGather();
  // The skill type waiting for a target point; below 1 none.
  virtual int getTouchSkilID() const { return 0; }
  virtual void onUserSkillActive(int skillId, const engine::Vec2& point);
  virtual void setExitAttackState();
  virtual void DownMouseStatus(int status);
  // Walks a found path to the point; runs straight to it.
  virtual void runPathTo(const engine::Vec2& point, int);
  virtual void runToPoint(const engine::Vec2& point, const std::string&);
  // Gathers in the direction once the run ends.
  virtual void SetClickGather(bool on, const engine::Vec2& direction);

  int64_t _curLevelExp = 0;
  uint32_t m_VIPDeadLine = 0;
  int m_InstanceData = 0;
  int m_nSignLevel = 0;
  std::map<int, int64_t> m_attributes;
  int m_attSpeed = 0;
  bool _attackState = false;  // attack mode
};
