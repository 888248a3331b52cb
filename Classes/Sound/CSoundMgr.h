#pragma once

class CSoundMgr {
 public:
  static CSoundMgr* getHinstance();

  void endRound() { ++m_rounds; }

  int m_rounds = 0;
};
