#pragma once

class CZPKDataMgr {
 public:
  static CZPKDataMgr* hInstance();

  void update(float dt);
};
