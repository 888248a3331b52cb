// One effect row played as a frame animation: a cast flash on the caster,
// a projectile flying to its target, a hit or fall-down effect on the
// ground, or a phase of a buffer effect on a role's body. The item is an
// engine node whose only child is its animation node (CLuaNode). It waits
// for its row's delay, starts the animation and sound, flies if it is a
// projectile, keeps its z-order in step with the map, and ends itself when
// the animation has played or the projectile has arrived: it tells its
// owner, leaves its parent and goes to the manager's free list.
//
// The item keeps its role's id, never its pointer, and finds the role
// again (EffectSources.h) each time it needs it. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class CEffectItem;
class CLuaNode;
class Role;
struct stuSkillEffectItem;

// Told when an item played once has ended or could not be played.
class EffectCallBack {
 public:
  virtual ~EffectCallBack() = default;
  virtual void onEffectPlayOver(CEffectItem* item) = 0;
};

class CEffectItem : public engine::Node {
 public:
  enum EFFECT_KIND { EK_SKILL = 0, EK_BUFFER = 1, EK_SPEACAL = 2, EK_MAX = 3 };

  // A projectile flying away with no target ends this far from its start.
  static constexpr float kFlyAwayRange = 1500;

  // Autoreleased and registered with the manager; null when the row's
  // animation is unknown to the package index.
  static CEffectItem* create(const stuSkillEffectItem* row);
  CEffectItem();
  ~CEffectItem() override;
  bool init() override;

  void setKind(EFFECT_KIND kind) { _kind = kind; }
  void setEventCallBack(EffectCallBack* owner) { _pCallBcak = owner; }
  unsigned getEffectID() const { return _dwEffectID; }
  const stuSkillEffectItem* getItemInfo() const { return _itemInfo; }
  void setRider(bool rider) { _bRider = rider; }
  void setPlaySound(bool on) { _bPlaySound = on; }
  void setStartPos(const engine::Vec2& point) { _posStart = point; }
  void setDestPos(const engine::Vec2& point) { _posDest = point; }
  const engine::Vec2& getStartPos() const { return _posStart; }
  const engine::Vec2& getDestPos() const { return _posDest; }
  // The role's position this frame: a projectile homes on it, an item that
  // follows its role moves to it.
  void setRolePos(const engine::Vec2& point);
  // The role the item belongs to (for a projectile, its target); a
  // projectile or an item that follows its role is kept by the role.
  void addRoleEffect(Role* role);
  uint32_t getRoleID() const { return _nDstRoleID; }
  bool isFollwRole() const { return _IsBullet || _IsFollwRole; }
  bool isFree() const { return getParent() == nullptr; }

  void toLoad(bool start);
  void toLoadBuffer();
  void playSkillTarget();
  void playSkillFallDown() { playSkillTarget(); }
  void playSkillStart(float speed);
  void playBullet();
  void playBufferStart(bool callback);
  void playBuffer();
  void playBufferBeat() { playBufferStart(true); }
  void playBufferEnd() { playBufferStart(true); }

  void addEndEffect(CEffectItem* item);
  void clearEndEffect();
  size_t getEndEffectCount() const { return _vecEffectItemFollow.size(); }
  void stopEffect(bool clear);

  void loadArmature(int dir);
  void updateZorder();
  void setItemData(int data) { _nUserData = data; }
  int getItemData() const { return _nUserData; }
  CLuaNode* getArmature() const { return _pArmature; }
  int getEffectDir() const { return _nEffectDir; }

  void onPlayOverEvent(engine::Node* node);
  void update(float delta) override;

 private:
  // The row's animation node for a name: scaled, blended, hidden child.
  void buildArmature(const std::string& name);
  void applyOffset();
  // False when the item ended at once, having no animation.
  bool playOnce(float speed);
  // Ends the item: the owner is told with `callback`; it leaves its parent
  // and goes to the manager's free list.
  void endSequence(bool callback);
  void dropEndEffects();
  void startEndEffects();
  void rotateToFlight();
  float delaySeconds() const;
  void startBullet();

  static unsigned gEffectID;

  EffectCallBack* _pCallBcak = nullptr;
  unsigned _dwEffectID = 0;
  std::vector<CEffectItem*> _vecEffectItemFollow;  // one reference each
  const stuSkillEffectItem* _itemInfo = nullptr;   // the manager's table
  CLuaNode* _pArmature = nullptr;                  // child of the item
  bool _IsBullet = false;
  bool _IsFollwRole = false;
  bool _bBulletFlyAway = false;
  engine::Vec2 _ptDiretion;
  std::string _effectPath;
  engine::Vec2 _ptOffsetRider;
  engine::Vec2 _ptOffset;
  engine::Vec2 _posStart;
  engine::Vec2 _posDest;
  float _fZoderOffset = 0;
  float _fStartTime = 0;
  float _fEndTime = 0;
  float _speed = 0;
  float _fWaitTime = 0;
  bool _bPlay = false;
  bool _bRider = false;
  int _nEffectDir = 0;
  int _nUserData = 0;
  EFFECT_KIND _kind = EK_SPEACAL;
  uint32_t _nDstRoleID = 0;
  int _nRepeat = 100;
  int _nPlayCount = 0;
  float _fPlayTime = 0;
  bool _bPlaySound = true;  // off for a cast outside the local player's view
};
