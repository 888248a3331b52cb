// The effect manager, as far as the roles and the world scene use it so
// far: it builds a skill effect by id, and steps the effects every frame.
// The effect table is not read yet: every id builds an effect of that id.
#pragma once

class CEffectSkill;

class CEffectManager {
 public:
  static CEffectManager* getInsatance();

  // Autoreleased; null when the effect cannot be built.
  CEffectSkill* createEffect(int id);
  void update(float dt);

  CEffectManager(const CEffectManager&) = delete;
  CEffectManager& operator=(const CEffectManager&) = delete;

 private:
  CEffectManager() = default;
};
