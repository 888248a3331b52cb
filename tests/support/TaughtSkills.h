// Skills the local player's tests teach as the game learns them: a row
// entered as the loader enters it, then the skill taught by the test
// server, which the book's own handler learns; the book's count-down run on
// the engine's frames as the world scene runs it; and the skill effects
// that reach the effect groups, recorded on their way there.
#pragma once

#include <cstdint>
#include <vector>

#include "Effect/CEffectManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillManager.h"
#include "Role/Role.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "support/ServerLink.h"
#include "support/SkillBook.h"

namespace testskills {

// A row with the fields the local player's attacks read.
inline SkillTypeData ready(SkillTypeData r, int priority = 0, int cdMs = 0,
                           const char* effect = "anim") {
  r.iPriority = priority;
  r.iCD = cdMs;
  r.strEffectName = effect;
  return r;
}

// The book bound to the client's messages and read for the local player
// (its class included), as the world's entry does.
inline void enterBook() { SkillManager::getInstance()->init(); }

// SkillManager::update on every engine frame, as the world scene calls it.
inline void runSkillClock() {
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(SkillManager::getInstance(), 0,
                                                                  false);
}
inline void stopSkillClock() {
  engine::Director::getInstance()->getScheduler()->unscheduleUpdate(SkillManager::getInstance());
}

// One skill effect that went to the effect groups.
struct Play {
  int skillId;
  uint32_t casterId;
  uint32_t targetId;
  engine::Vec2 to;
  float time;
};

// Records each play, then hands it to the effect groups; the groups' own
// face again once it goes.
class EffectPlays : public ManagerSkillEffects {
 public:
  EffectPlays() : m_next(&(CEffectManager::getInsatance(), managerSkillEffects())) {
    setManagerSkillEffects(this);
  }
  ~EffectPlays() override { setManagerSkillEffects(m_next); }
  EffectPlays(const EffectPlays&) = delete;
  EffectPlays& operator=(const EffectPlays&) = delete;

  bool playSkillEffect(int skillId, Role* caster, const engine::Vec2& from, Role* target,
                       const engine::Vec2& to, float time, bool showFlag) override {
    plays.push_back({skillId, caster ? caster->_id : 0u, target ? target->_id : 0u, to, time});
    return m_next->playSkillEffect(skillId, caster, from, target, to, time, showFlag);
  }

  std::vector<Play> plays;

 private:
  ManagerSkillEffects* m_next;
};

}  // namespace testskills
