#pragma once

class CZPKDataMgr {
 public:
  static CZPKDataMgr* hInstance();

  void update(float) { ++m_updates; }

  int m_updates = 0;
};
