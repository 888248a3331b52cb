// One store over "AutoGame.cfg".
#include "Base/AutoGameCfg.h"

AutoGameCfg* AutoGameCfg::getInstance() {
  static AutoGameCfg instance;
  return &instance;
}

AutoGameCfg::AutoGameCfg() : CfgStore("AutoGame.cfg") {}
