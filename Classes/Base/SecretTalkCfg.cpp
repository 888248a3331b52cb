// One store over "SecretTalkInfo.cfg".
#include "Base/SecretTalkCfg.h"

SecretTalkCfg* SecretTalkCfg::getInstance() {
  // Built on the first call; the language runs this initialisation once even when threads race.
  static SecretTalkCfg instance;
  return &instance;
}

SecretTalkCfg::SecretTalkCfg() : CfgStore("SecretTalkInfo.cfg") {}
