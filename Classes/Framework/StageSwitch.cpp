// The registered stage switcher.
#include "Framework/StageSwitch.h"

namespace {

StageSwitch* g_stages = nullptr;

}  // namespace

void setStageSwitch(StageSwitch* stages) { g_stages = stages; }

StageSwitch* stageSwitch() { return g_stages; }
