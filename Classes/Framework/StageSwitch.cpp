// The registered stage switcher.
#include "Framework/StageSwitch.h"

#include "Base/MissingSource.h"

namespace {

StageSwitch* g_stages = nullptr;

MissingSource g_missing("StageSwitch", "no stage switches");

}  // namespace

void setStageSwitch(StageSwitch* stages) {
  g_stages = stages;
  g_missing.rearm();
}

StageSwitch* stageSwitch() {
  // A lookup without a switcher is noted and still returns null, so callers must test the result
  // before use.
  if (!g_stages) g_missing.note();
  return g_stages;
}
