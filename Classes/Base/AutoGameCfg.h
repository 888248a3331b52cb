// The automatic-play settings, "AutoGame.cfg" in the writable folder:
// potion thresholds, pick-up and skill choices of automatic play. Its
// sections and keys belong to the feature that uses it.
#pragma once

#include "Base/CfgStore.h"

class AutoGameCfg : public CfgStore {
 public:
  static AutoGameCfg* getInstance();

  // The game uses getInstance(); a test builds its own over its writable
  // folder.
  AutoGameCfg();
};
