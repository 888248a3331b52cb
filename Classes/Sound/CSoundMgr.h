#pragma once

class CSoundMgr {
 public:
  static CSoundMgr* getHinstance();

  void endRound();
};
