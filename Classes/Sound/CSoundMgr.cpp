#include "Sound/CSoundMgr.h"

#include <cstdio>
#include <string>

#include "Base/NeighbourCalls.h"

CSoundMgr* CSoundMgr::getHinstance() {
  static CSoundMgr instance;
  return &instance;
}

void CSoundMgr::playSoundEffect(int soundKey) {
  noteNeighbourCall("CSoundMgr::playSoundEffect " + std::to_string(soundKey));
}

void CSoundMgr::playSoundEffect(int soundKey, float delay) {
  char text[64];
  std::snprintf(text, sizeof text, "CSoundMgr::playSoundEffect %d after %g", soundKey,
                static_cast<double>(delay));
  noteNeighbourCall(text);
}
