// The player's own character. So far a bare player with the head bar of
// the local kind and the values the shell restores; its stepping, states,
// experience, titles and automatic play come with the local player's own
// Parts, whose calls are noted until then.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Role/Player.h"
#include "platform/engine/base/Vec2.h"

class LocalPlayer : public Player {
 public:
  void initBloodUi() override { initBloodUiEx(1); }
  void initFsm() override;

  using Player::setAttribute;
  // The local player's own attribute setter: the value goes, sign-extended,
  // to the role's store.
  virtual void setAttribute(int index, int value) {
    Player::setAttribute(index, static_cast<int64_t>(value));
  }
  void updateCurMaxExp();
  void loadLocalPlayerTitleData();

  // What the map's taps ask of the player.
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
  int64_t _curMaxExp = 1;  // the experience the level needs
  uint32_t m_VIPDeadLine = 0;
  int m_InstanceData = 0;
  int m_nSignLevel = 0;
  bool _attackState = false;  // attack mode
  // Attribute changes waiting to be shown.
  std::map<int, int64_t> ChangeArributeData;
};
