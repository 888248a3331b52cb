// Another player's character, so far as a pooled kind: its layers and
// state machine, its animations as far as they set the action, a body actor,
// the per-frame update and the return to the pool; and, as the shell sets
// them, the stall's end, the VIP level, the red lips and the magic item,
// kept as given. The turn, the state test and the input that the local
// player runs on are here too. The look assembled from the display ids,
// titles, stalls and mounts are not built yet.
#pragma once

#include <string>
#include <vector>

#include "Role/Role.h"

class PlayerTitleUi;

class Player : public Role {
 public:
  Player();

  void RemoveFromCache() override;
  void playStandAni() override { setRoleAct(RA_STAND); }
  void playRunAni() override { playAct(RA_RUN); }
  void playWalkAni() override { playAct(RA_WALK); }
  void playAttackAni(int) override { playAct(RA_ATTACK); }
  void playCollect() override { setRoleAct(RA_COLLECT); }
  void playMagicAni() override { playAct(RA_MAGIC); }
  void playRunAniForTime(float) override { playAct(RA_RUN); }
  void playWalkAniForTime(float) override { playAct(RA_WALK); }
  void playAttackedAni() override { playAct(RA_ATTACKED); }
  void playSitAni() override {}
  int playDeadAni() override;
  bool playDeadBodyAni() override;
  void stopAni() override {}
  void initBloodUi() override;
  engine::Vec2 getHeadPos() override { return {}; }
  void update(float dt) override;
  void initFsm() override;
  bool loadAnimate(uint32_t) override;

  // Faces the point; true only when the eight-way facing changed while
  // standing (the point is then the move point and the stand plays).
  bool turnDir(const engine::Vec2& point, int mapId);
  void exitStallState();
  // The state switches of the role manager's messages; the stall board,
  // practice, gathering, pair practice and mount looks are not built yet:
  // each call is noted.
  void enterStallState();
  void enterXiulian();
  void exitXiulian();
  void enterCollect();
  void exitCollect();
  void enterShuangxiuState();
  void exitShuangxiuState();
  void enterRideState(unsigned rideId);
  void exitRideState();
  void setVIPLevel(int level) { m_vipLevel = level; }
  void setRedLip(bool red) { m_redLip = red; }
  void setMagicItem(int id) { m_magicItem = id; }
  // A copy of the stall's name; empty while the player runs none.
  virtual std::string GetStallName() const { return {}; }
  // The attribute is positive: dual practice, a stall, a trade.
  bool isInRoleStateAny(int attribute) const { return getRoleData().peek(attribute) > 0; }

  // Neither draws anything: another player's level-up shows no effect.
  void runLevelUpEffect() {}
  void stopLevelUpEffect() {}

  // The mount, the title and the name colours the server gives show
  // nothing yet; each call is noted.
  void setRideId(unsigned rideId);
  void setRideLv(int level);
  // Keeps the title id and flag (the call is noted too).
  void setCurTilleData(int nIndex, unsigned dwTitleID, bool bShow);
  void setDefaultNameColor(const engine::Color3B& colour);
  // Cycles through _nameColors.
  void initNameColor(float intervalTime, unsigned char showType);

  // The title over the head, as the local player's title refresh drives
  // it: the id and the flag are kept, no title node is made yet
  // (updateTitleUi is noted).
  void ClearTitleUi();
  void updateTitleUi();
  uint32_t m_u16ActiveID = 4294967295u;  // none
  bool m_showTitle = false;
  PlayerTitleUi* _titleUi = nullptr;

  bool _bRedZui = false;
  uint32_t _rideId = 0;
  uint32_t _rideLv = 0;  // the mount level
  int m_vipLevel = 0;
  bool m_redLip = false;
  int m_magicItem = -1;
  uint32_t _teamID = 0;
  bool _bLeader = false;
  std::vector<engine::Color3B> _nameColors;
  // The local player's input.
  eOctDir _eOctDir = OD_Num;
  bool _bRightMouse = false;
  bool _bTurnDir = false;
  int _nMouseStatus = 0;

 private:
  // Moves, attacks and hurts leave a dying player's action alone.
  void playAct(eRoleAct act);
};
