// The private-talk history, "SecretTalkInfo.cfg" in the writable folder:
// the recent conversations kept between runs. Its sections and keys belong
// to the feature that uses it.
#pragma once

#include "Base/CfgStore.h"

class SecretTalkCfg : public CfgStore {
 public:
  static SecretTalkCfg* getInstance();

  // The game uses getInstance(); a test builds its own over its writable
  // folder.
  SecretTalkCfg();
};
