// The skill book: learning, removing and switching skills, the lookups,
// and the server's messages that fill and change the book.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Base/ChatInfo.h"
#include "Base/ClientCfg.h"
#include "Base/StringHelpers.h"
#include "Base/message_id.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/SkillMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"

namespace {

using Handler = unsigned (SkillManager::*)(s_net_cmd*);

// Ties a message name to the member that takes it. init and destroy walk the same table, so a new
// row is registered and unregistered alike.
struct Binding {
  const char* name;
  Handler handler;
};

// In registration order; an _ex twin goes to its plain message's handler.
const Binding kBindings[] = {
    {"NET_SIS_get_role_init_state_skill", &SkillManager::onInitSkill},
    {"NET_SIS_get_role_init_state_skill_ex", &SkillManager::onInitSkill},
    {"NET_SIS_add_skill", &SkillManager::onAddSkill},
    {"NET_SIS_add_skill_ex", &SkillManager::onAddSkill},
    {"NET_SIS_remove_skill", &SkillManager::onRemoveSkill},
    {"NET_SIS_update_skill", &SkillManager::onSkillUpdate},
    {"NET_SIS_update_skill_ex", &SkillManager::onSkillUpdate},
    {"NET_SIS_level_up_skill", &SkillManager::onSkillLevelUp},
    {"NET_SIS_follow_creature_change", &SkillManager::onFollowCreatureChange},
    {"NET_SIS_stop_pet_move", &SkillManager::onStopPetMove},
    {"NET_SIS_skill", &SkillManager::onSkill},
    {"NET_SIS_start_skill_cooldwon", &SkillManager::onStartSkillCooldown},
};
// A row added or dropped stops the build until this count is changed with it.
static_assert(std::size(kBindings) == 12);

// Full ids, type and level together. These skills are learned and stored like others, but
// getVecSkills and getSkillDataByIndex pass over them and activeSkill prints no line for them;
// getSkills still returns them.
const int kHiddenSkills[] = {101, 90000, 90100, 90200, 90300, 90400};

// The id of a type and level from the wire; none when it leaves the int
// range (no row can have it).
std::optional<int> skillIdOf(uint32_t type, int32_t level) {
  // The sum is done in 64 bits because a 32-bit type times 100 can overflow an int. Type 10205 at
  // level 3 gives 1020503; type 21474837 at level 0 gives 2147483700, above the int limit of
  // 2147483647, so there is no id.
  const int64_t id = static_cast<int64_t>(type) * 100 + level;
  if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(id);
}

void systemLine(const std::string& text) {
  managerChat().ShowInfoByChatChannel(systemChatLine(text), false);
}

// Text `id` with its "%s" filled by the skill's name.
std::string withName(int id, const std::string& name) {
  return replaceStr(StringMgr::getInstance()->getString(id), "%s", name);
}

// The common form of the plain and the wide message layouts, so the handlers need no code per
// layout. The type is the id without its level.
struct SkillRecord {
  uint32_t type;
  int32_t level;
  int32_t proficiency;
};

template <class Info>
SkillRecord recordOf(const Info& info) {
  // A proficiency wider than 32 bits keeps its low 32 bits: 2^32 + 5 becomes 5.
  return {info.dwID, info.nLevel, static_cast<int32_t>(static_cast<uint32_t>(info.nProficiency))};
}

// The record of an add or update message in either layout; none when it
// is neither or too short.
std::optional<SkillRecord> skillRecord(s_net_cmd* cmd, const char* plain, const char* wide) {
  std::optional<SkillRecord> record;
  // The update messages are read through the add message's structs as well, so the layouts of both
  // pairs must stay equal. The record stays empty unless the callback runs.
  net_view_either<NET_SIS_add_skill, NET_SIS_add_skill_ex>(
      cmd, plain, wide, [&](const auto& m) { record = recordOf(m.Skill); });
  return record;
}

}  // namespace

SkillManager* SkillManager::getInstance() {
  static SkillManager instance;
  return &instance;
}

ClientCfg& SkillManager::cfg() const { return m_cfg ? *m_cfg : *ClientCfg::getInstance(); }

void SkillManager::init() {
  // The flag keeps a second init without a destroy from registering the handlers twice; initData
  // still runs each time.
  if (!m_bMessagesBound) {
    c_tcp_client& client = c_tcp_client::getSingleton();
    for (const Binding& b : kBindings) client.register_net_cmd(b.name, this, b.handler);
    m_bMessagesBound = true;
  }
  initData();
}

void SkillManager::initData() {
  const auto player = managerRoles().localPlayer();
  _roleType = player ? player->roleType : -1;
  m_setForbiddenSkill = {std::begin(kHiddenSkills), std::end(kHiddenSkills)};
  // A cast whose answer was lost with the connection would stay locked
  // for the rest of the world: the resent list only adds what is missing.
  std::vector<int> locked;
  // The ids are gathered first so that cancelling cannot disturb the walk over the map. Testing
  // against 900000 rather than for exactly 999999 also catches a lock somewhat below its full
  // value, while a cooldown of, say, 8 seconds is left alone.
  for (const auto& [id, record] : _cdStateSkill)
    if (record->cdTime >= kLockedFrom) locked.push_back(id);
  for (int id : locked) CancelSkillCDForID(id);
  addSkill(kBasicAttack, true);
  ClearHangUpSkill();
}

// The lists own their records, so each SkillData pointer handed out earlier dangles after this.
// Emptying m_mapSkillKey matters for the next player: addSkill reads a key from the settings only
// when its type has no entry. The skill table is kept.
void SkillManager::destroy() {
  if (m_bMessagesBound) {
    c_tcp_client& client = c_tcp_client::getSingleton();
    for (const Binding& b : kBindings) client.unregister_net_cmd(b.name, this, b.handler);
    m_bMessagesBound = false;
  }
  _readyStateSkill.clear();
  _cdStateSkill.clear();
  _unUsedSkill.clear();
  _petExist = false;
  m_mapSkillKey.clear();
  ClearHangUpSkill();
}

std::optional<std::string> SkillManager::keySection() const {
  const auto id = managerRoles().localPlayerId();
  if (!id) return std::nullopt;
  // Named as the game always named it, the id as a signed number: an id
  // above 2^31 keeps the section its stored keys are under.
  return "Skill_Key_Set_" + std::to_string(static_cast<int32_t>(*id));
}

void SkillManager::storeActivity(int type, bool on) {
  if (const auto section = keySection())
    cfg().setInt64(*section, "SkillAct_" + std::to_string(type), on ? 1 : 0);
}

// Skills learned as not usable are left out on purpose of this lookup, so they cannot be switched
// on or off, and adding one again builds a fresh record over the old.
SkillData* SkillManager::learned(int id) {
  if (auto ready = _readyStateSkill.find(id); ready != _readyStateSkill.end())
    return ready->second.get();
  if (auto cooling = _cdStateSkill.find(id); cooling != _cdStateSkill.end())
    return cooling->second.get();
  return nullptr;
}

// Builds a record from the table row and the stored settings of the id's type; id 1020503 is type
// 10205, level 3. An id already ready or cooling is left untouched. A usable skill replaces the
// learned level of its type, an unusable one just goes to its own list.
void SkillManager::addSkill(int id, bool usable) {
  if (learned(id)) return;
  const int type = id / 100;
  int64_t key = 0;
  int64_t act = 0;
  if (const auto section = keySection()) {
    key = cfg().getInt64(*section, "SkillKey_" + std::to_string(type), 0);
    act = cfg().getInt64(*section, "SkillAct_" + std::to_string(type), 0);
  }
  // An entry already there wins over the stored key, so a new level keeps the key of the old one.
  // This comes before the row check: a type without a row still gets its key.
  if (!m_mapSkillKey.contains(type)) m_mapSkillKey[type] = static_cast<int>(key);
  const SkillTypeData* row = GetSkillTypeData(id);
  if (!row) return;
  auto record = std::make_unique<SkillData>();
  record->id = id;
  record->replaceId = row->iReplace;
  record->type = row->iType;
  record->iPassive = row->iPassive;
  record->mp = row->iMP;
  record->range = row->AttackRange;
  record->priority = row->iPriority;
  record->proficiency = 0;
  record->maxProficienty = row->iProficiency;
  record->level = id % 100;
  record->nextLevel = getNextLevel(id);
  record->num = 1;
  record->readyTime = static_cast<float>(row->iReadyTime);
  // The table holds milliseconds and the record seconds: 1500 becomes 1.5. readyTime is taken over
  // without scaling.
  record->cd = static_cast<float>(row->iCD / 1000.0);
  record->cdTime = 0;
  // A stored 1 makes the later activeSkill return at once, without a chat line or a write. Any
  // other value lets it switch the skill on, store that and announce it.
  record->activity = act == 1;
  record->canUse = usable;
  record->iconFrameName = row->strIcon;
  record->skillName = row->strSkillName;
  record->desc = row->strDesc;
  record->effectType = static_cast<ESkillEffect>(row->iEffectType);
  record->targetType = static_cast<ESkillTarget>(row->iSkillTarget);
  record->warriorType = static_cast<ESkillWarriorType>(row->_warriorType);
  if (!usable) {
    _unUsedSkill[id] = std::move(record);
    return;
  }
  // Learning 1020504 drops a learned 1020503. The new level enters the ready list with no
  // cooldown, even when the old one was still cooling.
  if (SkillData* older = getSkillDataByType(static_cast<unsigned>(type))) removeSkill(older->id);
  addSkill(record.release());
}

// The record must be in the list before activeSkill runs, which finds it by id. A record already
// held under the id is freed.
void SkillManager::addSkill(SkillData* record) {
  const int id = record->id;
  _readyStateSkill[id].reset(record);
  activeSkill(id);
}

// Frees the record, so a caller must not use its pointer afterwards. The list of unusable skills
// is not touched.
void SkillManager::removeSkill(int id) {
  if (_readyStateSkill.erase(id) == 0) _cdStateSkill.erase(id);
}

// Switches a learned skill on and its partner off, so the two do not stay active together.
// replaceId is a type, not an id, and 0 or below means no partner. A skill that is already on
// returns early, which avoids repeated writes and chat lines.
void SkillManager::activeSkill(int id) {
  SkillData* record = learned(id);
  if (!record || record->activity) return;
  record->activity = true;
  storeActivity(id / 100, true);
  if (!IsForbiddenShow(id)) systemLine(withName(13092, record->skillName));
  if (record->replaceId <= 0) return;
  SkillData* partner = getSkillDataByType(static_cast<unsigned>(record->replaceId));
  if (!partner || !partner->activity) return;
  partner->activity = false;
  storeActivity(record->replaceId, false);
  systemLine(withName(13093, partner->skillName));
}

// A replaceId of -1 marks a skill that cannot be switched off; its call leaves the activity as it
// is.
void SkillManager::deactiveSkill(int id) {
  SkillData* record = learned(id);
  if (!record) return;
  if (record->replaceId != -1) {
    record->activity = false;
    storeActivity(id / 100, false);
    systemLine(withName(13093, record->skillName));
  }
  // For type 10205 at any level, switching off hands over to the partner, which is stored as on
  // but not announced. A replaceId of -1 turns into 4294967295 here, which no id divided by 100
  // can reach, so no partner is found.
  if (id >= 1020500 && id <= 1020599) {
    if (SkillData* partner = getSkillDataByType(static_cast<unsigned>(record->replaceId))) {
      partner->activity = true;
      storeActivity(record->replaceId, true);
    }
  }
}

// By type, this sees ready and cooling skills only, whereas getSkillDataByType also finds unusable
// ones.
SkillData* SkillManager::getSkillData(int n, bool byType) {
  if (!byType) return learned(n);
  for (const SkillList* list : {&_readyStateSkill, &_cdStateSkill})
    for (const auto& [id, record] : *list)
      if (id / 100 == n) return record.get();
  return nullptr;
}

// Walks ready, cooling, then unusable skills, each list by ascending id, until fn returns false.
// fn must not add, remove or move skills, as that can invalidate the iterators in use.
void SkillManager::funSkills(const std::function<bool(SkillData*)>& fn) {
  for (const SkillList* list : {&_readyStateSkill, &_cdStateSkill, &_unUsedSkill})
    for (const auto& [id, record] : *list)
      if (!fn(record.get())) return;
}

SkillData* SkillManager::findFirst(const std::function<bool(const SkillData&)>& match) {
  SkillData* found = nullptr;
  funSkills([&](SkillData* record) {
    if (match(*record)) found = record;
    return found == nullptr;
  });
  return found;
}

SkillData* SkillManager::getSkillDataByType(unsigned type) {
  return findFirst(
      [type](const SkillData& s) { return static_cast<unsigned>(s.id) / 100 == type; });
}

const SkillData* SkillManager::getSkillDataByType(unsigned type) const {
  return const_cast<SkillManager*>(this)->getSkillDataByType(type);
}

SkillData* SkillManager::getSkillDataByID(unsigned id) {
  return findFirst([id](const SkillData& s) { return static_cast<unsigned>(s.id) == id; });
}

// The canUse test keeps unusable skills out, since the walk covers their list too. iIndex is
// compared as the table has it; getSkillId(short) and getSkillIcon count from 0 and add 1, so
// their position 0 is iIndex 1.
SkillData* SkillManager::getSkillDataByIndex(int index) {
  return findFirst([this, index](const SkillData& s) {
    const SkillTypeData* row = GetSkillTypeData(s.id);
    return s.canUse && !IsForbiddenShow(s.id) && row && row->iIndex == index;
  });
}

int SkillManager::getSkillId(unsigned type) {
  const SkillData* record = getSkillDataByType(type);
  return record ? record->id : -1;
}

// The argument's type picks the overload: unsigned means a skill type, short a position. A plain
// int fits both equally and does not compile, so callers must cast.
int SkillManager::getSkillId(short index) {
  const SkillData* record = getSkillDataByIndex(index + 1);
  return record ? record->id : -1;
}

std::string SkillManager::getSkillIcon(int index) {
  const SkillData* record = getSkillDataByIndex(index + 1);
  return record ? record->iconFrameName : std::string();
}

bool SkillManager::isExistSkill(int id) const {
  return _readyStateSkill.contains(id) || _cdStateSkill.contains(id);
}

bool SkillManager::isExistSkillType(int type) const {
  return getSkillDataByType(static_cast<unsigned>(type)) != nullptr;
}

bool SkillManager::IsForbiddenShow(int id) const { return m_setForbiddenSkill.contains(id); }

bool SkillManager::IsSkillInCD(unsigned id) const {
  return _cdStateSkill.contains(static_cast<int>(id));
}

SkillData* SkillManager::getCDSkillForID(int id) {
  const auto found = _cdStateSkill.find(id);
  return found == _cdStateSkill.end() ? nullptr : found->second.get();
}

void SkillManager::getSkills(std::vector<SkillData*>& out) {
  funSkills([&out](SkillData* record) {
    out.push_back(record);
    return true;
  });
}

void SkillManager::getVecSkills(std::vector<SkillData*>& out) {
  funSkills([this, &out](SkillData* record) {
    if (!IsForbiddenShow(record->id)) out.push_back(record);
    return true;
  });
}

void SkillManager::sendSkillLevelUp(unsigned id, unsigned npcId, long long itemId) {
  auto msg = net_cmd_of<NET_SIC_level_up_skill>("NET_SIC_level_up_skill");
  // The message carries the type alone: 1020503 is sent as 10205.
  msg.dwSkillID = id / 100;
  msg.dwNPCID = npcId;
  msg.n64ItemID = itemId;
  c_tcp_client::getSingleton().send_net_cmd(&msg, static_cast<e_network_priority>(0), false);
}

unsigned SkillManager::onInitSkill(s_net_cmd* cmd) {
  // A resent list is harmless: addSkill skips a known id, and its proficiency is still refreshed.
  // The record is looked up again because addSkill creates none for an id without a row. An entry
  // with no valid id is skipped and the rest go on.
  auto learn = [this](const SkillRecord& r) {
    const auto id = skillIdOf(r.type, r.level);
    if (!id) return;
    addSkill(*id, true);
    if (SkillData* record = learned(*id)) record->proficiency = r.proficiency;
  };
  if (net_named(cmd, "NET_SIS_get_role_init_state_skill_ex")) {
    auto v = net_view_tail(cmd, "NET_SIS_get_role_init_state_skill_ex",
                           &NET_SIS_get_role_init_state_skill_ex::n_num,
                           &NET_SIS_get_role_init_state_skill_ex::Skill, net_overrun::clamp);
    if (!v) return 0;
    for (const tagSkillMsgInfoEx& info : v) learn(recordOf(info));
  } else {
    auto v = net_view_tail(cmd, "NET_SIS_get_role_init_state_skill",
                           &NET_SIS_get_role_init_state_skill::n_num,
                           &NET_SIS_get_role_init_state_skill::Skill, net_overrun::clamp);
    if (!v) return 0;
    for (const tagSkillMsgInfo& info : v) learn(recordOf(info));
  }
  managerScriptHost().dispatchEvent("UPDATE_SKILL_UI", {});
  return 0;
}

unsigned SkillManager::onAddSkill(s_net_cmd* cmd) {
  const auto r = skillRecord(cmd, "NET_SIS_add_skill", "NET_SIS_add_skill_ex");
  if (!r) return 0;
  if (const auto id = skillIdOf(r->type, r->level)) {
    addSkill(*id, true);
    if (SkillData* record = learned(*id)) record->proficiency = r->proficiency;
  }
  // The slots are settled first, since the switches and the queue are both filled from them.
  AutoAddHangUpSkill(static_cast<int>(r->type));
  UpdateHangUpSkillToSet();
  UpdateHangUpSkillToQueue();
  return 0;
}

unsigned SkillManager::onRemoveSkill(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_remove_skill>(cmd, "NET_SIS_remove_skill");
  // The number is used as a full id, level included, unlike the add and update messages, which
  // carry type and level apart.
  if (m) removeSkill(static_cast<int>(m->ulSkillId));
  return 0;
}

unsigned SkillManager::onSkillUpdate(s_net_cmd* cmd) {
  const auto r = skillRecord(cmd, "NET_SIS_update_skill", "NET_SIS_update_skill_ex");
  // The lookup takes an int, so a larger type is turned away before the cast could change it.
  if (!r || r->type > static_cast<uint32_t>(std::numeric_limits<int>::max())) return 0;
  const int type = static_cast<int>(r->type);
  SkillData* record = getSkillData(type, true);
  if (!record) return 0;
  if (r->level != record->level) {
    // This frees the record, hence the second lookup below. When the new level has no row or no
    // valid id, the type is then absent from the book and the assertion is logged.
    removeSkill(record->id);
    if (const auto id = skillIdOf(r->type, r->level)) addSkill(*id, true);
    record = getSkillData(type, true);
    if (!record) {
      android::log_print(android::LogPriority::Error, "SkillManager", "assert %s %s %d", __FILE__,
                         "onSkillUpdate_Impl", __LINE__);
      return 0;
    }
    // The double star must be filled first: replacing "*" beforehand would eat into "**" and put
    // the level where the name belongs.
    std::string text =
        replaceStr(StringMgr::getInstance()->getString(2013), "**", record->skillName);
    text = replaceStr(text, "*", std::to_string(r->level));
    managerWidgets().pushNotice(text, 2);
  }
  record->proficiency = r->proficiency;
  return 0;
}

// Only reports refusals: three codes have a text and others stay silent. The book itself is not
// changed here.
unsigned SkillManager::onSkillLevelUp(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_level_up_skill>(cmd, "NET_SIS_level_up_skill");
  if (!m) return 0;
  int text = 0;
  switch (m->dw_error_code) {
    case 24:
      text = 2014;
      break;
    case 9:
      text = 2015;
      break;
    case 30:
      text = 2016;
      break;
    default:
      return 0;
  }
  managerWidgets().pushNotice(StringMgr::getInstance()->getString(text), 2);
  return 0;
}

unsigned SkillManager::onFollowCreatureChange(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_follow_creature_change>(cmd, "NET_SIS_follow_creature_change");
  // The id 4294967295 stands for no pet; any other value, 0 included, sets the flag.
  if (m) _petExist = m->n64ID != 0xFFFFFFFFu;
  return 0;
}

unsigned SkillManager::onStopPetMove(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stop_pet_move>(cmd, "NET_SIS_stop_pet_move");
  if (!m) return 0;
  managerWidgets().pushNotice(m->istate == 0 ? "战宠处于战斗状态" : "战宠处于休息状态", 2);
  return 0;
}
