// The skill manager, as far as the roles and the shell call it so far: the
// skill table lookup, the cooldowns' frame and the automatic-battle switch.
// The table is read with the skill manager's own Part; until then no skill
// id has a row.
#pragma once

#include <map>

#include "Base/SkillDefine.h"

// A skill the local player has learned; `id` is the skill id.
struct SkillData {
  int id = 0;
};

class SkillManager {
 public:
  static SkillManager* getInstance();

  // Life-cycle calls of the world, noted until this manager's own Part.
  void init();
  void destroy();
  void initData();

  // The row of the skill, or null.
  const SkillTypeData* GetSkillTypeData(int skillId) const;
  void update(float dt);
  bool getHangUp() const { return m_hangUp; }
  void setHangUp(bool on, int) { m_hangUp = on; }
  // The learned skill of a skill type (a skill id divided by 100), or null.
  const SkillData* getSkillDataByType(int type) const;

  // The learned skills by type, as the server teaches them.
  std::map<int, SkillData> m_skills;

  SkillManager(const SkillManager&) = delete;
  SkillManager& operator=(const SkillManager&) = delete;

 private:
  SkillManager() = default;

  bool m_hangUp = false;
};
