// The skill manager, as far as the roles call it so far: the skill table
// lookup. The table is read with the skill manager's own Part; until then
// no skill id has a row.
#pragma once

#include "Base/SkillDefine.h"

class SkillManager {
 public:
  static SkillManager* getInstance();

  // The row of the skill, or null.
  const SkillTypeData* GetSkillTypeData(int skillId) const;

  SkillManager(const SkillManager&) = delete;
  SkillManager& operator=(const SkillManager&) = delete;

 private:
  SkillManager() = default;
};
