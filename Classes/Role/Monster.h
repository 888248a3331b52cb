// Every creature that fights on the map: ordinary monsters, bosses,
// summoned pets, doors, rocks and avatar monsters drawn like players. Its
// look, names, sounds, touch rectangles and special rules come from its
// creature record, found by the role's type id and kept in _tagCreateInfo
// while it is loaded; an avatar monster is drawn from its display ids as a
// player is. Pooled by the role manager; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Role/Role.h"
#include "Role/RoleManager.h"
#include "platform/engine/base/Ref.h"

namespace engine {
class Sprite;
}
class CLuaNode;

// Line breaks in creature names: every backslash followed by n becomes a
// newline.
void replaceString(std::string& text);

class Monster : public Role {
 public:
  Monster();
  ~Monster() override;

  void RemoveFromCache() override;
  void DisMoveEvent() override;
  void defaultNameColor() override;
  void onAttackedPlay() override;
  void playStandAni() override;
  void playRunAni() override;
  void playWalkAni() override;
  void playAttackAni(int) override;
  void playTransBody() override;
  void playMagicAni() override;
  void playBorn() override;
  void doBorn() override;
  void playWalkAniForTime(float time) override;
  void playAttackedAni() override;
  void playSitAni() override {}
  int playDeadAni() override;
  bool playDeadBodyAni() override;
  bool isNotDeadBody() override;
  void stopAni() override {}
  void setRoleColor(const engine::Color3B& colour) override;
  bool CanSelect() const override;
  void setOwnerID(uint32_t id) override;
  void addToMap() override;
  void removeFromMap() override;
  void setKuLouAppear() override;
  void setRoleState(EState state, bool set) override;
  void setAttribute(int id, int64_t value) override;
  void doDead() override;
  bool isAnimationFinished() override { return Role::isAnimationFinished(); }
  engine::Vec2 getHeadPos() override { return {}; }
  void update(float dt) override;
  void initFsm() override;
  bool loadAnimate(uint32_t typeId) override;
  eOctDir getRoleDir() override { return Role::getRoleDir(); }
  bool isBlock() const override;
  float getActionTime(eRoleAct act) override;
  bool isRock() const override { return _nBoos == 10; }
  void showDeathIcon() override { _bShowDeathIcon = true; }
  void ShowName(bool show) override;
  void onMouseTest(bool show) override;
  bool isTouched(const engine::Vec2& point) override;
  virtual int GetBoss() const { return _nBoos; }
  using Role::getRoleTime;
  virtual float getRoleTime() { return Role::getRoleTime(RM_Walk); }

  // The owner part of the name is redone at the next update.
  void setOwnName(bool rename);
  // Reads its switch and does nothing with it; not called.
  void loadDeathIcon();
  // Stand-back after the time; not called.
  void ToStandCallForTime(float time);
  // A door's stand frame by its share of hit points.
  void updateDoorPlay();
  void setScale(int) {}
  void updateFireWallZOrder() {}

  static bool MonsterCannotHit(int id);
  static bool isNoteDeadBodyForType(int typeId);

  static std::map<uint32_t, uint32_t> _mapCannotHit;  // filled on first use
  engine::Sprite* _shadow = nullptr;                  // not used
  engine::Node* _entity = nullptr;                    // not used
  bool _realDelete = false;
  int32_t _nBoos = 0;  // 9 full bodies; 10 a rock; 11 no head bar
  bool _ownNameSet = false;
  bool _bIsLoadEnd = false;  // not used
  std::string _bodyAnimFile;
  std::string _WingAnimFile;
  std::string _WeaponAnimFile;
  std::string _HeadAnimFile;
  bool _bRoleColor = false;
  bool _bIsFireWallBox = false;       // not used
  engine::Node* _arrHuqiang[4] = {};  // not used
  float _fMonsterScale = 1.0f;
  bool _bFirstLook = true;
  float _fSoundStandTime = 0;
  CLuaNode* _pSprDeathIcon = nullptr;  // nothing makes it yet
  bool _bShowDeathIcon = false;
  std::map<std::string, uint32_t> _mapLoadtime;  // not used
  // The creature record of the load (an avatar monster keeps the default).
  RoleManager::CreatureInfo _tagCreateInfo;

 private:
  void showHeadBar(bool show);
  void startPlay();
  void standBackAfter(float time);
  void standAfter(float time);
  void playSound(int id);
  void forgetDeathIcon();
  void deathCommon();
  void bodyLayersShown(bool full);
  CActorRole* partActor(emRoleBody slot, float scale, bool rescale);
  template <class Play>
  void playActors(Play play);
};

// The death animation's helper: its callback takes a finished node off the
// map.
class MonsterDeadAnimation : public engine::Ref {
 public:
  static MonsterDeadAnimation* getInstance();
  void runAnimation(const engine::Vec2&) {}
  void animationCallback(engine::Node* node);
};
