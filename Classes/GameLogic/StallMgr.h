#pragma once

class StallMgr {
 public:
  static StallMgr* getInstance();

  // Life-cycle calls of the world, noted until this manager's own Part.
  void Init();
  void Destroy();
  void Reset();

  void update(float dt);
};
