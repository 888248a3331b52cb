// The frame-animated picture of one body part of a role, and its kinds:
// which action uses which frame count, the actor id an action plays and
// the clock that every stand animation shares. The actor keeps what it is
// asked (key, action, pass time, repeat) but loads no package and shows no
// frame yet.
// The frame-animated picture of one body part of a role, and its kinds:
// which action uses which frame count, the actor id an action plays and
// the clock that every stand animation shares. Each update composes the
// frame name of the key, the actor id and the frame number and shows that
// picture of the package index; the package of a new action loads while
// the old one stays shown, and takes over in the first update after all
// its pages are loaded.
//
// Use counts: a package entered in the actor's map counts one use
// (CZPKData::done) until a key change, a stop or the actor's death gives
// it back. Main thread only.
#pragma once

#include <map>
#include <string>

#include "ZrExtend/ZrSprite.h"

class CZPKData;

class CActorRole : public ZrSprite {
 public:
  enum Em_RoleActor {
    ER_Ready = 0,
    ER_Acttack = 1,
    ER_Collect = 2,
    ER_Death = 3,
    ER_Acttacked = 4,
    ER_Magic = 5,
    ER_Run = 6,
    ER_Sit = 7,
    ER_JumpActtack = 7,
    ER_Stand = 8,
    ER_Walk = 9,
    ER_Dig = 10,
    ER_Trans = 11,
    ER_Double = 50,
  };
  static constexpr size_t kNameBuffer = 256;
  static constexpr float kDayLength = 86400;

  // Autoreleased; null when the sprite cannot be made.
  static CActorRole* create();
  // Advances the clock of every stand animation; the world scene calls it
  // first in each world frame.
  static void onRoleStandUpdata(float dt);

  // The actor id of an action in a direction: 100 per action, 1 + the
  // direction's remainder by 8, 5000 more for a double body.
  static int actorId(int action, int dir, bool doubleBody);

  ~CActorRole() override;
  bool init() override;

  // Each plays one action in a direction (eOctDir) over a pass time in
  // seconds; the base kind plays nothing.
  virtual void playStand(int, float) {}
  virtual void playWalk(int, float) {}
  virtual void playRun(int, float) {}
  virtual void playAttack(int, float) {}
  virtual void playAttacked(int, float) {}
  virtual void playMagic(int, float) {}
  virtual void playMeditation(int, float) {}
  virtual void playCollect(int, float) {}
  virtual void playAttackEnd(int, float) {}
  virtual void playDeath(int, float) {}
  virtual void playJumpAttack(int, float) {}
  virtual void playTrans(int, float) {}
  // The resource key, the prefix of every frame name; one of fewer than
  // two characters stops the actor.
  virtual void loadActor(const std::string& key);
  virtual void setLight(bool light) { _bLight = light; }
  // `point` in the actor's own space: an action runs, a frame is shown and
  // the point lies in the frame's rectangle and its outline.
  virtual bool isTouchTest(const engine::Vec2& point);
  virtual void setRoleScale(float scale) { engine::Node::setScale(scale); }
  virtual void setGray(bool gray);
  // The frame number (1-based) shown this update; 0 when none.
  virtual int getFrameIndex() const { return _nFrameIndexID; }
  virtual void playActor(int actorId, int frames, float passTime, int repeat);

  using engine::Node::setScale;
  void setScale(float scale) override { setRoleScale(scale); }
  // The owner's wish; the actor hides itself while it has no frame to show.
  void setVisible(bool visible) override;
  void setColor(const engine::Color3B& colour) override;
  void setOpacity(uint8_t opacity) override;
  void update(float dt) override;

  void stop(bool);
  // Asks for the package of the current action.
  void load(bool);
  void setDoubleBody(bool on) { _bDoubleBody = on; }
  bool isDoubleBody() const { return _bDoubleBody; }
  // Holds the stand on frame `frame` + 1 from 0 up; -1 plays it.
  void setStandFrame(int frame) { _nLockStand = frame; }
  void setSceenAlpha(bool on) { _bSceenAlpha = on; }

  // Plays an action (eRoleAct) in a facing (eOctDir) stretched over the
  // seconds given, or stops it: the local player's steps. Kept as asked.
  void playAction(int act, int dir, float seconds) {
    m_act = act;
    m_dir = dir;
    m_seconds = seconds;
  }
  using engine::Node::stopAction;
  void stopAction() { m_act = -1; }

  int m_act = -1;  // none
  int m_dir = 0;
  float m_seconds = 0;

  bool _bBodyVisible = true;
  int _nLockStand = -1;
  Em_RoleActor _raActor = ER_Double;
  bool _bDoubleBody = false;
  std::string _key;
  engine::Vec2 _oldTestPos;
  bool _bOldTestRGBA = false;
  bool _bLight = false;
  bool _bGray = false;
  // By package-set name; a null entry: the name has no package.
  std::map<std::string, CZPKData*> _mapAcotrZPK;
  CZPKData* _pAcotrZPK = nullptr;         // shown
  CZPKData* _pAcotrZPKLoading = nullptr;  // shown once all its pages are loaded
  int _eRoleKind = 0;                     // eRoleAct
  float _fTimeScale = 1;
  uint8_t _displayedOpacity = 255;
  engine::Color3B _crColor = engine::Color3B::WHITE;
  bool _bRunning = false;
  int _nRepeat = 0;
  float _fTimeCur = 0;
  float _fTimeEnd = 0;
  int _nActorID = 0;
  int _nFrameIndex = 0;
  int _nFrameMax = 0;
  int _nFrameIndexID = 0;
  uint32_t _time = 0;
  std::string _strPreElement;
  bool _bSceenAlpha = false;

  static float _sRoleStandTime;
  static char _szUpdateText[kNameBuffer];

 private:
  // Composes into the buffer; false, with one log line per key, when the
  // name does not fit.
  bool composeName(char* out, const char* format, int frame);
  // Gives every package of the map back its use and empties the map.
  void giveBackUses();
  void hide() { engine::Node::setVisible(false); }

  bool _bNameTooLongLogged = false;
};

// Monsters: every action but the jump attack; the double body adds 5000.
class CActorMonster : public CActorRole {
 public:
  static CActorMonster* create();
  bool init() override;
  void playStand(int dir, float passTime) override;
  void playWalk(int dir, float passTime) override;
  void playRun(int dir, float passTime) override;
  void playAttack(int dir, float passTime) override;
  void playAttacked(int dir, float passTime) override;
  void playMagic(int dir, float passTime) override;
  void playMeditation(int dir, float passTime) override;
  void playCollect(int dir, float passTime) override;
  void playAttackEnd(int dir, float passTime) override;
  void playDeath(int dir, float passTime) override;
  void playTrans(int dir, float passTime) override;
};

// NPCs and gatherable objects: no transformation, no jump attack.
class CActorNPC : public CActorRole {
 public:
  static CActorNPC* create();
  bool init() override;
  void playStand(int dir, float passTime) override;
  void playWalk(int dir, float passTime) override;
  void playRun(int dir, float passTime) override;
  void playAttack(int dir, float passTime) override;
  void playAttacked(int dir, float passTime) override;
  void playMagic(int dir, float passTime) override;
  void playMeditation(int dir, float passTime) override;
  void playCollect(int dir, float passTime) override;
  void playAttackEnd(int dir, float passTime) override;
  void playDeath(int dir, float passTime) override;
};

// Players, and monsters shown as players: the sit for meditation, the
// jump attack, a death in half the time.
class CActorPlayer : public CActorRole {
 public:
  static CActorPlayer* create();
  void playStand(int dir, float passTime) override;
  void playWalk(int dir, float passTime) override;
  void playRun(int dir, float passTime) override;
  void playAttack(int dir, float passTime) override;
  void playAttacked(int dir, float passTime) override;
  void playMagic(int dir, float passTime) override;
  void playMeditation(int dir, float passTime) override;
  void playCollect(int dir, float passTime) override;
  void playAttackEnd(int dir, float passTime) override;
  void playDeath(int dir, float passTime) override;
  void playJumpAttack(int dir, float passTime) override;
};
