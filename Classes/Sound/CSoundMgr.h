// The sound effects, as far as the world and the roles play them so far:
// each is noted for the tests; the sound table is not read and nothing
// sounds yet.
#pragma once

class CSoundMgr {
 public:
  static CSoundMgr* getHinstance();

  void endRound() { ++m_rounds; }
  // A sound of the sound table, at once or after the delay in seconds.
  void playSoundEffect(int soundKey);
  void playSoundEffect(int soundKey, float delay);

  int m_rounds = 0;
};
