// The one owner of the effect data: the two effect tables of the
// "skilleffect" database (skill effects by group key, buffer effects by
// group id), the one skill effect group of each skill, new buffer effects,
// and the registry that keeps every playing effect item alive and releases
// the ended ones once per frame. Also the bullet speed and flight time of a
// skill and the three direction functions of the items. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class CEffectItem;
class CEffectSkill;
class CEffectSkillBuffer;

// One row of either effect table.
struct stuSkillEffectItem {
  std::string _strID;  // group key of a skill-effect row; empty for buffer rows
  int id = 0;          // group key of a buffer row
  int key = 0;         // slot inside the group
  std::string name;    // first frame name of the animation
  int wait = 0;        // ms between the start and the animation
  int offX = 0;
  int offY = 0;
  int zorder = 0;
  int speedbullet = 0;  // px/s; 1 to 9 mean 1000
  int follow = 0;       // 1: moves with its role
  int offsetRiderX = 0;
  int offsetRiderY = 0;
  int blendfun = 0;
  int nSkillEffectKind = 0;  // 0 skill-effect row, 1 buffer row
  int sound = 0;
  int scale = 100;  // percent; a stored 0 reads as 100
  int synBody = 0;  // 1 or more: frames follow the role's body
};

struct stuSkillEffect {
  explicit stuSkillEffect(std::string id) : _id(std::move(id)) {}
  const std::string _id;
  std::map<int, stuSkillEffectItem> _mapEffect;
};

struct stuBufferEffect {
  explicit stuBufferEffect(int id) : _id(id) {}
  const int _id;
  std::map<int, stuSkillEffectItem> _mapEffect;
};

struct stuVecEffectSkillBuffer {
  std::vector<CEffectSkillBuffer*> _vecEffectSkillBuffer;
};

enum EM_SKILL_EFFECT {
  SK_FALLDOWN = 0,
  SK_START = 1,
  SK_BULLET = 2,
  SK_ELEMENT = 3,
  SK_END = 4,
  SK_START_ADD = 5,
  SK_HCT_CRIT = 6,
  SK_FULL_BULLET = 7,
  SK_MAX = 8,
};

enum EM_SKILL_EFFECT_BUFFER {
  SK_BUFFER_START = 0,
  SK_BUFFER = 1,
  SK_BUFFER_END = 2,
  SK_BUFFER_BEAT = 3,
  SK_BUFFER_START_ADD = 4,
  SK_BUFFER_MAX = 5,
};

class CEffectManager : public engine::Node {
 public:
  static CEffectManager* getInsatance();
  ~CEffectManager() override;
  CEffectManager(const CEffectManager&) = delete;
  CEffectManager& operator=(const CEffectManager&) = delete;

  // Loads both tables; a later row of the same group and slot wins.
  void readDB();
  void reloadXML() {}

  stuSkillEffect* getSkillEffect(const std::string& id, bool create);
  const stuSkillEffectItem* getSkillEffectItem(const std::string& id, int key);
  stuBufferEffect* getBufferEffect(int id, bool create);
  const stuSkillEffectItem* getBufferEffectItem(int id, int key);

  // The skill's one group, shared by every caster; the manager holds it.
  CEffectSkill* createEffect(int skillId);
  // A new buffer effect on every call, autoreleased.
  CEffectSkillBuffer* createEffectBuffer(int bufferId);

  // Projectile speed in px/s, 0 without a projectile.
  int getBulletSpeed(int skillId, bool rider);
  // Flight time value: distance / speed * 900, 0 without a projectile.
  int getBulletTimeMove(int skillId, bool rider, const engine::Vec2& dest, const engine::Vec2& src);

  void additem(CEffectItem* item);
  void delitem(CEffectItem* item);
  // Releases the items that ended, and those a map change cut off.
  void update(float dt) override;
  void removeAllSkillEffect(bool remove);

  static float getEffectAngel(const engine::Vec2& dir);
  static float getEffectRotate(const engine::Vec2& dir);
  static int getEffectDir(const engine::Vec2& dir);

  bool isRegistered(uint32_t effectId) const { return _mapEffectItem.contains(effectId); }
  size_t registeredCount() const { return _mapEffectItem.size(); }

 private:
  CEffectManager() = default;
  const stuSkillEffectItem* bulletRow(int skillId);
  void readSkillEffects();
  void readBufferEffects();

  std::map<std::string, stuSkillEffect*> _mapSkillEffectData;
  std::map<int, stuBufferEffect*> _mapBufferEffectData;
  std::map<int, CEffectSkill*> _mapSkillEffect;
  std::map<int, stuVecEffectSkillBuffer*> _mapBufferEffect;
  std::map<unsigned, CEffectItem*> _mapEffectItem;
  std::map<unsigned, CEffectItem*> _mapEffectItemFree;
};
