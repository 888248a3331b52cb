#pragma once

class InstanceMgr {
 public:
  static InstanceMgr* getInstance();

  void update(float dt);
};
