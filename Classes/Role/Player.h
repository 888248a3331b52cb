// Another player's character, and the base of the local player's: up to
// eight picture layers under the role node (body, weapon, wing, mount,
// head, cloak, shield and a simplified body) put together from the display
// ids, a name colour that tells PK state, guild war and alliance (animated
// through the server's colour list otherwise), a title and a stall board
// over the head, a companion magic item beside it, and the server-set
// attributes (stall, practice, double practice, gathering, mount, death)
// turned into animations and state-machine states.
//
// Pooled by the role manager: the world fills a player from its state
// record, the first update picks its state from the attributes, and
// RemoveFromCache gives it back with no board, title or mount shown.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Role/Role.h"
#include "platform/engine/base/Color.h"

class MagicItem;
class PlayerStallStateUi;
class PlayerTitleUi;

class Player : public Role {
 public:
  static constexpr uint32_t kNoTitle = 0xFFFFFFFF;
  static constexpr uint32_t kNoTeam = 0xFFFFFFFF;
  static constexpr uint32_t kNoGuild = 0xFFFFFFFF;
  // A buff that greys another player's name.
  static constexpr int kGreyNameBuff = 1000045;

  Player();
  ~Player() override;

  // Overrides of the role.
  bool onAttackCallBack() override;
  void RemoveFromCache() override;
  void DisMoveEvent() override;
  void ChangeSex(int sex) override;
  void ChangeClasss(int classs) override;
  void onAttackedPlay() override;
  void playStandAni() override;
  void playRunAni() override;
  void playWalkAni() override;
  void playAttackAni(int) override;
  void playJumpAttackAni() override;
  void playMeditation() override;
  void playCollect() override;
  void playMagicAni() override;
  void playRunAniForTime(float time) override;
  void playWalkAniForTime(float time) override;
  void playAttackedAni() override;
  void playSitAni() override {}
  int playDeadAni() override;
  bool playDeadBodyAni() override;
  void stopAni() override {}
  void doPlayAnimal(eRoleAct act, float time, bool bShift) override;
  void ResetBody() override {}
  void addToMap() override;
  void removeFromMap() override;
  void initBloodUi() override;
  void setRoleState(EState state, bool set) override;
  void setAttribute(int attr, int64_t val) override;
  void doDead() override;
  engine::Vec2 getHeadPos() override { return {}; }
  void update(float dt) override;
  void initFsm() override;
  void setAlpha(bool alpha) override;
  // Builds the character from the display ids; the argument is not used.
  bool loadAnimate(uint32_t) override;
  std::string getHeadFrameName() const override { return "200100010065026"; }
  float getActionTime(eRoleAct act) override;
  bool isWarrior() const override;
  bool isMagic() const override;
  bool isTaoist() const override;
  bool isRider() const override { return getRoleData().peek(ERA_RideState) != 0; }
  void ShowName(bool show) override;
  void ShowClass(bool show) override;
  void onMouseTest(bool bShow) override;
  bool isTouched(const engine::Vec2& pos) override;

  // The player's own operations.
  void updateWeaponZOrder();
  // Faces the point; true only when the eight-way facing changed while
  // standing (the point is then the move point and the stand plays).
  bool turnDir(const engine::Vec2& point, int mapId);
  void enterXiulian();
  void exitXiulian();
  bool doMeditationEvent();
  void enterCollect();
  void exitCollect();
  void setOpacity(unsigned char) {}
  void setRedLip(bool) {}
  // Another player's level-up shows no effect.
  void runLevelUpEffect() {}
  void stopLevelUpEffect() {}

  // Stalls and double practice, as the server switches them.
  void enterStallState();
  void exitStallState();
  bool isStallState() const { return _stallStateUi != nullptr; }
  // Only while a board shows.
  void setStallName(const std::string& name);
  virtual std::string GetStallName() const { return _strStallName; }
  void enterShuangxiuState();
  void exitShuangxiuState();
  // False for a negative id, else whether the attribute is positive.
  bool isInRoleStateAny(int attribute) const;

  // The mount.
  void enterRideState(unsigned rideId);
  void exitRideState();
  void setRideId(unsigned rideId);
  void setRideLv(int level);

  // Head displays.
  void setVIPLevel(int level);
  void setCurTilleData(int nIndex, unsigned dwTitleID, bool bShow);
  void setCurTille(int nIndex, unsigned dwTitleID, bool bShow);
  unsigned getCurTitle(int) const { return m_u16ActiveID; }
  void ClearTitleUi();
  int GetTitleIndex(unsigned titleId);
  void updateTitleUi();
  void setMagicItem(int typeID);

  // Name colours.
  void setDefaultNameColor(const engine::Color3B& colour);
  void initNameColor(float intervalTime, unsigned char showType);
  engine::Color3B getCurNameColor(float dt);
  void updatePlayerNameColor(float dt);
  bool IsAttackCityAndInArea();

  // The members, in the order of the data model.
  float _nameColorIntervalTime = 0;
  float _curNameColorTime = 0;
  uint8_t _showNameColorType = 0;
  uint8_t _curNameColorIdx = 0;
  float _tmpNameColor[4] = {};  // per-second change of r, g, b while blending
  std::vector<engine::Color3B> _nameColors;
  uint32_t m_u16ActiveID = kNoTitle;
  bool m_showTitle = true;
  MagicItem* _pMagicItem = nullptr;  // held
  bool _bFirstLoad = true;
  uint32_t _teamID = kNoTeam;
  bool _bLeader = false;
  PlayerTitleUi* _titleUi = nullptr;            // a child of the role node
  PlayerStallStateUi* _stallStateUi = nullptr;  // owned, while a stall runs
  std::string _strStallName;
  int32_t _vip_level = 0;
  bool _bRedZui = false;
  uint32_t _rideId = 0;
  uint32_t _rideLv = 0;
  std::string _specialEffect;
  bool _updateRideAnim = false;
  bool _canRideInSafe = false;
  std::string _HeadAnimFile;
  std::string _bodyAnimFile;
  std::string _rideAnimFile;
  std::string _WeaponAnimFile;
  std::string _WingAnimFile;
  std::string _cloakAnimFile;
  std::string _shieldAnimFile;
  uint32_t _dwStandTime = 0;
  // The local player's input.
  eOctDir _eOctDir = OD_Num;
  bool _bRightMouse = false;
  bool _bTurnDir = false;
  int _nMouseStatus = 0;
  std::string _strLevelup;

 private:
  // The action on every actor layer, through doPlayAnimal.
  void playAct(eRoleAct act, float time);
  // Stops the role node's actions and stands back after the time.
  void standBackAfter(float time);
  void sendSelf(eMessage message);
  void firstState();
  void showLayers();
  void placeHeadLines();
  void removeStallBoard();
  // Entry 0 of the sound pairs for a woman, 1 for a man.
  int sexIndex();
};
