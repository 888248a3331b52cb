#pragma once

#include <map>

// A skill the local player has learned; `id` is the skill id.
struct SkillData {
  int id = 0;
};

class SkillManager {
 public:
  static SkillManager* getInstance();

  void update(float dt);
  bool getHangUp() const { return m_hangUp; }
  void setHangUp(bool on, int) { m_hangUp = on; }
  // The learned skill of a skill type (a skill id divided by 100), or null.
  const SkillData* getSkillDataByType(int type) const;

  // The learned skills by type, as the server teaches them.
  std::map<int, SkillData> m_skills;

 private:
  bool m_hangUp = false;
};
