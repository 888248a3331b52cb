// The skill animation manager, as far as the roles and the world scene call
// it so far. Casts and flights are not played yet: each cast is kept in
// m_casts and shows nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SkillAnimManager {
 public:
  static SkillAnimManager* getInstance();

  // The cast of a skill from a role toward a role or point, over `time`.
  void useAnims(uint32_t skillId, uint32_t casterId, uint32_t targetId, float x, float y, bool,
                float time, bool bTarget);
  void stopAnims(uint32_t skillId, uint32_t roleId);
  struct Cast {
    uint32_t skillId, casterId, targetId;
    float x, y, time;
  };
  std::vector<Cast> m_casts;
  // The skill effects of every role but the local player.
  void removeAllRemoteRoleSkill();
  void clearAll();
  // The buff effect of a role ends; nothing plays yet, the call is noted.
  void stopBuffer(uint32_t roleId, uint32_t buffId);

  // A skill's effect record.
  struct SkillInfo {
    std::string animFile;
    std::string animRideFile;
    int effectPos = 0;
    int effectModel = 0;  // odd: the effect flies
    std::string musicEffectName;
    int nShakeWait = 0;
    int nShakeTime = 0;
  };
  // The effect table is not read yet: the call is noted and the record is
  // the one a test gives, else empty.
  SkillInfo getSkillInfoFromDB(unsigned skillId);
  std::map<unsigned, SkillInfo> m_infos;

  SkillAnimManager(const SkillAnimManager&) = delete;
  SkillAnimManager& operator=(const SkillAnimManager&) = delete;

 private:
  SkillAnimManager() = default;
};
