#pragma once

class CSoundMgr {
 public:
  static CSoundMgr* getHinstance();

  void endRound() { ++m_rounds; }
  // A sound of the sound table, at once or after the delay in seconds. The
  // sound table and the players are not built yet; each call is noted.
  void playSoundEffect(int soundKey);
  void playSoundEffect(int soundKey, float delay);

  int m_rounds = 0;
};
