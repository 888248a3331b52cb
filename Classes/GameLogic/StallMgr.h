#pragma once

class StallMgr {
 public:
  static StallMgr* getInstance();

  void update(float dt);
};
