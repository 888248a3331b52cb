// The skill animations: every cast of any role becomes a play of its
// skill's effect group, from the effect description the skill table gives
// (cached per skill id for the life of the process). Other roles' casts
// show nothing while their effects are hidden. The registry of running
// effects per role stays empty: stopping, removing and continuing do
// nothing and every skill counts as stopped. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CEffectSkill;

// Where a skill's effect plays.
enum eSkillEffectPos : int {
  SEP_SELF = 0,
  SEP_OTHER = 1,
  SEP_SELFLOOP = 2,
  SEP_OTHERLOOP = 3,
  SEP_SPECIAL = 4,
};

// The effect description of one skill id; empty for an id without a row.
struct SkillEffectInfo {
  std::string animFile;
  std::string animRideFile;
  eSkillEffectPos effectPos = SEP_SELF;
  int effectModel = 0;  // odd: the effect flies
  std::string musicEffectName;
  int nShakeWait = 0;
  int nShakeTime = 0;
};

class SkillAnimManager {
 public:
  static SkillAnimManager* getInstance();
  virtual ~SkillAnimManager() = default;

  SkillEffectInfo getSkillInfoFromDB(unsigned skillId);
  // A cast from a role toward a role or point, played over `time`.
  void useAnims(unsigned skillId, unsigned srcRoleId, unsigned targetRoleId, float x, float y, bool,
                float time, bool showFlag);
  // The same, aimed at the caster's own position (the local player's when
  // the caster is not in view).
  void useAnims(unsigned skillId, unsigned srcRoleId, unsigned targetRoleId, bool, float time);
  bool isSkillStoped(unsigned, unsigned) const { return true; }
  void useBuffer(unsigned bufferId, unsigned srcRoleId, unsigned targetRoleId);
  int converBufferIdToSkillId(int bufferId) const;
  void reLoad(const std::map<std::string, std::string>&);
  size_t getMapSize() const { return _mapSkillLoad.size(); }
  void update(float dt);
  void addSkillEffectToSkillMap(unsigned roleId, unsigned skillId, CEffectSkill* effect);
  void removeSkillEffectFromSkillMap(unsigned roleId, unsigned skillId);
  CEffectSkill* findSkillAnim(unsigned roleId, unsigned skillId) const;

  void stopAnims(unsigned, unsigned) {}
  void stopBuffer(unsigned, unsigned) {}
  void removeAnims(unsigned, unsigned) {}
  void clearAll() {}
  void removeRoleSkillEffect(unsigned) {}
  void continueBufferAnims(unsigned, unsigned) {}
  void startLoad() {}
  void reLoadRes() {}
  // The other roles' running effects: the registry holds none to remove.
  void removeAllRemoteRoleSkill() {}

  std::map<std::string, std::string> _mapSkillLoad;
  std::map<unsigned, SkillEffectInfo> _skillInfoMap;
  std::map<unsigned, std::map<unsigned, CEffectSkill*>> _skillMap;
  std::vector<CEffectSkill*> _fadeOutSkillList;

  SkillAnimManager(const SkillAnimManager&) = delete;
  SkillAnimManager& operator=(const SkillAnimManager&) = delete;

 private:
  SkillAnimManager() = default;
  // The description built from the row, whether or not one exists.
  static SkillEffectInfo describe(unsigned skillId, bool* found);
};
