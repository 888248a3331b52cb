// The effect manager, as far as the roles and the world scene use it so
// far: it builds a skill effect by id, and steps the effects every frame.
// The effect table is not read yet: every id builds an effect of that id.
#pragma once

#include <string>

class CEffectSkill;

// A row of the effect table: the item of one kind for an effect name.
struct EffectTableItem {
  std::string name;
  int kind = 0;  // 4: a hit on the target, 7: a bullet flying to it
};

class CEffectManager {
 public:
  static CEffectManager* getInsatance();

  // Autoreleased; null when the effect cannot be built.
  CEffectSkill* createEffect(int id);
  // The item of that kind for the effect name; none while the effect table
  // is not read (each question is noted).
  const EffectTableItem* getSkillEffectItem(const std::string& effectName, int kind);
  void update(float dt);

  CEffectManager(const CEffectManager&) = delete;
  CEffectManager& operator=(const CEffectManager&) = delete;

 private:
  CEffectManager() = default;
};
