// Stage holds: a retain now, a release posted to the main thread.
#include "Map/StageHold.h"

#include "platform/engine/base/Ref.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

void holdForStages(engine::Ref* job) { job->retain(); }

void endStages(engine::Ref* job) {
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [job] { job->release(); });
}
