/*
 * Reads the effect tables into memory, hands out rows, skill groups and buffer effects, and keeps
 * the registry of playing items. Data runs from readDB into the group maps and on to the items as
 * row pointers, so row lookups depend on readDB having run. An item enters the registry through
 * additem, moves to the free list through delitem and is released by a later update; the one
 * reference taken on entry travels with it. Bullet speed, flight time and direction are worked out
 * anew on each call.
 */
#include "Effect/CEffectManager.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "DB/DB_CMD.h"
#include "Effect/CEffectItem.h"
#include "Effect/CEffectSkill.h"
#include "Effect/CEffectSkillBuffer.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillManager.h"

namespace {

constexpr const char* kDatabase = "skilleffect";

// The columns both tables share, read in their order.
void readRow(DB_CMD& cmd, stuSkillEffectItem& row) {
  row.key = cmd.get_integer32("key");
  row.name = cmd.get_text("name");
  row.wait = cmd.get_integer32("wait");
  row.offX = cmd.get_integer32("offX");
  row.offY = cmd.get_integer32("offY");
  row.zorder = cmd.get_integer32("zorder");
  row.speedbullet = cmd.get_integer32("speedbullet");
  row.follow = cmd.get_integer32("follow");
  row.offsetRiderX = cmd.get_integer32("offsetRiderX");
  row.offsetRiderY = cmd.get_integer32("offsetRiderY");
  row.blendfun = cmd.get_integer32("blendfun");
  row.sound = cmd.get_integer32("sound");
}

int scaleOf(int stored) { return stored == 0 ? 100 : stored; }

// The effect groups as the skill animations reach them.
class SkillEffectsFace : public ManagerSkillEffects {
 public:
  bool playSkillEffect(int skillId, Role* caster, const engine::Vec2& from, Role* target,
                       const engine::Vec2& to, float time, bool showFlag) override {
    CEffectSkill* group = CEffectManager::getInsatance()->createEffect(skillId);
    if (!group) return false;
    // The time goes in as the group's speed and showFlag as its isTarget, so a false showFlag
    // plays nothing. The true returned afterwards says only that a group took the request, not
    // that an item was built.
    group->playSkillEffect(caster, from, target, to, time, showFlag);
    return true;
  }
};

}  // namespace

CEffectManager* CEffectManager::getInsatance() {
  static CEffectManager instance;
  static SkillEffectsFace face;
  // Initialising this static runs the registration exactly once, on the first call. The face is
  // static as well, so the pointer handed over stays valid after the call returns.
  static const bool registered = (setManagerSkillEffects(&face), true);
  (void)registered;
  return &instance;
}

CEffectManager::~CEffectManager() {
  for (auto& [id, group] : _mapSkillEffectData) delete group;
  for (auto& [id, group] : _mapBufferEffectData) delete group;
  _mapSkillEffectData.clear();
  _mapBufferEffectData.clear();
  removeAllSkillEffect(true);
  _mapEffectItem.clear();
  _mapEffectItemFree.clear();
}

void CEffectManager::readDB() {
  readSkillEffects();
  readBufferEffects();
}

void CEffectManager::readSkillEffects() {
  DB_CMD cmd(kDatabase, "SELECT * FROM skilleffect", true);
  while (cmd.retrieve_row()) {
    stuSkillEffectItem row;
    row._strID = cmd.get_text("id");
    readRow(cmd, row);
    row.synBody = cmd.get_integer32("synBody");
    row.scale = scaleOf(cmd.get_integer32("scale"));
    row.nSkillEffectKind = 0;
    // Assigning to an existing key of a std::map keeps its node in place, so reading the table
    // again changes the values behind row pointers already handed out and does not leave them
    // dangling.
    getSkillEffect(row._strID, true)->_mapEffect[row.key] = row;
  }
}

void CEffectManager::readBufferEffects() {
  DB_CMD cmd(kDatabase, "SELECT * FROM buffereffect", true);
  while (cmd.retrieve_row()) {
    stuSkillEffectItem row;
    row.id = cmd.get_integer32("id");
    readRow(cmd, row);
    row.scale = scaleOf(cmd.get_integer32("scale"));
    // Kind 1 is what lets CEffectSkillBuffer::onEffectPlayOver act on an item; it ignores rows of
    // another kind.
    row.nSkillEffectKind = 1;
    row.synBody = 0;
    getBufferEffect(row.id, true)->_mapEffect[row.key] = row;
  }
}

stuSkillEffect* CEffectManager::getSkillEffect(const std::string& id, bool create) {
  auto found = _mapSkillEffectData.find(id);
  if (found != _mapSkillEffectData.end()) return found->second;
  if (!create) return nullptr;
  return _mapSkillEffectData[id] = new stuSkillEffect(id);
}

const stuSkillEffectItem* CEffectManager::getSkillEffectItem(const std::string& id, int key) {
  // Asked without create, so that looking up an unknown id leaves no empty group behind.
  const stuSkillEffect* group = getSkillEffect(id, false);
  if (!group) return nullptr;
  auto found = group->_mapEffect.find(key);
  return found == group->_mapEffect.end() ? nullptr : &found->second;
}

stuBufferEffect* CEffectManager::getBufferEffect(int id, bool create) {
  auto found = _mapBufferEffectData.find(id);
  if (found != _mapBufferEffectData.end()) return found->second;
  if (!create) return nullptr;
  return _mapBufferEffectData[id] = new stuBufferEffect(id);
}

const stuSkillEffectItem* CEffectManager::getBufferEffectItem(int id, int key) {
  const stuBufferEffect* group = getBufferEffect(id, false);
  if (!group) return nullptr;
  auto found = group->_mapEffect.find(key);
  return found == group->_mapEffect.end() ? nullptr : &found->second;
}

CEffectSkill* CEffectManager::createEffect(int skillId) {
  auto found = _mapSkillEffect.find(skillId);
  if (found != _mapSkillEffect.end()) return found->second;
  CEffectSkill* group = CEffectSkill::create(skillId, false);
  if (!group) return nullptr;
  // The group comes autoreleased; this reference keeps the map's pointer valid once the pool
  // drains, for each later cast of the skill.
  group->retain();
  _mapSkillEffect[skillId] = group;
  return group;
}

CEffectSkillBuffer* CEffectManager::createEffectBuffer(int bufferId) {
  if (!_mapBufferEffect.contains(bufferId))
    _mapBufferEffect[bufferId] = new stuVecEffectSkillBuffer();
  return CEffectSkillBuffer::create(bufferId);
}

const stuSkillEffectItem* CEffectManager::bulletRow(int skillId) {
  const SkillTypeData* skill = SkillManager::getInstance()->GetSkillTypeData(skillId);
  if (!skill || skill->strEffectName.empty()) return nullptr;
  return getSkillEffectItem(skill->strEffectName, SK_BULLET);
}

int CEffectManager::getBulletSpeed(int skillId, bool) {
  const stuSkillEffectItem* row = bulletRow(skillId);
  if (!row || row->speedbullet < 1) return 0;
  // A stored 5 gives 1000 while 10 stays 10 px/s; 0 and negative values have already been answered
  // with 0.
  return row->speedbullet < 10 ? 1000 : row->speedbullet;
}

// The server reads this value, so its factor stays 900 although the item
// flies at the full speed.
int CEffectManager::getBulletTimeMove(int skillId, bool rider, const engine::Vec2& dest,
                                      const engine::Vec2& src) {
  const int speed = getBulletSpeed(skillId, rider);
  if (speed == 0) return 0;
  // A distance of 500 at 1000 px/s gives 500 / 1000 * 900 = 450, with any fraction cut off. The
  // check for 0 above keeps the division defined.
  return static_cast<int>((dest - src).getLength() / static_cast<float>(speed) * 900);
}

void CEffectManager::additem(CEffectItem* item) {
  // A second call for the same id does nothing, so the registry holds exactly one reference per
  // item.
  if (!item || _mapEffectItem.contains(item->getEffectID())) return;
  item->retain();
  _mapEffectItem[item->getEffectID()] = item;
}

void CEffectManager::delitem(CEffectItem* item) {
  if (!item) return;
  auto found = _mapEffectItem.find(item->getEffectID());
  if (found == _mapEffectItem.end()) return;
  // The reference moves to the free list instead of being dropped here, so an item that reports
  // its own end stays valid while its methods are still running.
  _mapEffectItemFree[found->first] = found->second;
  _mapEffectItem.erase(found);
}

// Ended items go unless they were attached again meanwhile. Items a map
// change cut off never end, so an item with no parent that only the
// registry still holds is released too; its owner is not called.
void CEffectManager::update(float) {
  // The member is emptied before the loop: an item that ends while others are being released lands
  // in the fresh map and waits for the next update, and the map being walked does not change.
  auto ended = std::exchange(_mapEffectItemFree, {});
  for (auto& [id, item] : ended) {
    if (item->getParent())
      _mapEffectItem[id] = item;
    else
      item->release();
  }
  std::vector<CEffectItem*> orphans;
  for (auto it = _mapEffectItem.begin(); it != _mapEffectItem.end();) {
    // A count of 1 is the registry's own reference. An item also held by a group's slot, or by a
    // projectile as its end effect, has a higher count and stays, even without a parent.
    if (!it->second->getParent() && it->second->getReferenceCount() == 1) {
      orphans.push_back(it->second);
      it = _mapEffectItem.erase(it);
    } else {
      ++it;
    }
  }
  // Released only after the walk, because a destructor that reached the registry could invalidate
  // the iterator.
  for (CEffectItem* item : orphans) item->release();
}

// With `remove` false the effects are only stopped and the groups stay cached for the next cast;
// with true their references are given back and both maps are emptied.
void CEffectManager::removeAllSkillEffect(bool remove) {
  for (auto& [id, list] : _mapBufferEffect) {
    for (CEffectSkillBuffer* buffer : list->_vecEffectSkillBuffer) {
      buffer->stopBufferEffect(true);
      if (remove) buffer->release();
    }
    if (remove) delete list;
  }
  if (remove) _mapBufferEffect.clear();
  for (auto& [id, group] : _mapSkillEffect) {
    group->stopEffect();
    if (remove) group->release();
  }
  if (remove) _mapSkillEffect.clear();
}

float CEffectManager::getEffectAngel(const engine::Vec2& dir) {
  const float angle = std::atan2(dir.y, dir.x);
  // Only a NaN component leads to NaN here; the zero vector already gives 0 from atan2.
  return std::isnan(angle) ? 0 : angle;
}

float CEffectManager::getEffectRotate(const engine::Vec2& dir) {
  float degrees = getEffectAngel(dir) * 180 / std::numbers::pi_v<float>;
  while (degrees < 0) degrees += 360;
  while (degrees > 360) degrees -= 360;
  // The result lies between 0 and 360: the vector (0, -1) has the angle -90, which becomes 270.
  return degrees;
}

// Splits the circle into eight sectors, 40 degrees wide around the axes and 50 around the
// diagonals, each including its upper bound. (1, 1) is 45 degrees and gives 7; (0, 1) is 90 and
// gives 0. Direction 6 is the fallback because its sector wraps through zero, from above 340 up to
// 20.
int CEffectManager::getEffectDir(const engine::Vec2& dir) {
  const float d = getEffectRotate(dir);
  if (d > 20 && d <= 70) return 7;
  if (d > 70 && d <= 110) return 0;
  if (d > 110 && d <= 160) return 1;
  if (d > 160 && d <= 200) return 2;
  if (d > 200 && d <= 250) return 3;
  if (d > 250 && d <= 290) return 4;
  if (d > 290 && d <= 340) return 5;
  return 6;
}
