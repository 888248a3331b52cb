#pragma once

class CEffectManager {
 public:
  static CEffectManager* getInsatance();

  void update(float dt);
};
