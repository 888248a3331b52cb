// The player's own character. So far a bare player with the head bar of
// the local kind and the values the shell restores; its stepping, states,
// experience, titles and automatic play come with the local player's own
// Parts, whose calls are noted until then.
#pragma once

#include <cstdint>
#include <map>

#include "Role/Player.h"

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

  int64_t _curLevelExp = 0;
  int64_t _curMaxExp = 1;  // the experience the level needs
  uint32_t m_VIPDeadLine = 0;
  int m_InstanceData = 0;
  int m_nSignLevel = 0;
  // Attribute changes waiting to be shown.
  std::map<int, int64_t> ChangeArributeData;
};
