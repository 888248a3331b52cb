#include "Sound/CSoundMgr.h"

CSoundMgr* CSoundMgr::getHinstance() {
  static CSoundMgr instance;
  return &instance;
}
