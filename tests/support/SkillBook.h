// The skill book for tests: rows of the skill table entered as the loader
// enters them, the book and the casting state forgotten between tests,
// and the server's skill messages built field by field at their wire
// offsets, for ServerLink::deliver.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "Base/SkillDefine.h"
#include "Base/message_id.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/SkillManager.h"
#include "platform/engine/base/Vec2.h"
#include "testserver/Frames.h"

namespace testskills {

using testserver::Bytes;

// A row as the table gives an ordinary skill of that id; `iType` 1, the
// name "Skill <id>".
inline SkillTypeData row(int id) {
  SkillTypeData r;
  r.iID = id;
  r.iType = 1;
  r.iReplace = -1;
  r.iLevel = id % 100;
  r.strSkillName = "Skill " + std::to_string(id);
  return r;
}

// A toggle: replace 0, or the type it switches off.
inline SkillTypeData toggle(int id, int replace = 0) {
  SkillTypeData r = row(id);
  r.iReplace = replace;
  return r;
}

inline void addSkillType(const SkillTypeData& r) {
  SkillManager::getInstance()->m_mapSkillTypeData[r.iID] = r;
}

// Forgets the learned skills, the rows, the cells, the casting state and
// the effect descriptions cached from earlier rows.
inline void forgetBook() {
  SkillManager* s = SkillManager::getInstance();
  s->_readyStateSkill.clear();
  s->_cdStateSkill.clear();
  s->_unUsedSkill.clear();
  s->m_mapSkillKey.clear();
  s->m_mapSkillTypeData.clear();
  s->_mapGroupItem.clear();
  s->_petExist = false;
  s->_commonCdTime = 0;
  s->_lastUsedSkillId = -1;
  s->setHangUp(false, 0);
  s->clearHangUpRunPoint();
  SkillAnimManager::getInstance()->_skillInfoMap.clear();
}

namespace wire {

template <class T>
void put(Bytes& body, size_t at, T value) {
  if (body.size() < at + sizeof value) body.resize(at + sizeof value, 0);
  std::memcpy(body.data() + at, &value, sizeof value);
}

inline Bytes message(const char* name, const Bytes& body) {
  return testserver::message(message_id_crc(name), body);
}

}  // namespace wire

// One skill record: type, level, proficiency; 20 bytes, or 24 with the
// 64-bit proficiency.
struct Record {
  uint32_t type;
  int32_t level;
  int64_t proficiency = 0;
};

inline void putRecord(Bytes& body, size_t at, const Record& r, bool wide) {
  wire::put(body, at, r.type);
  wire::put(body, at + 4, r.level);
  wire::put(body, at + 8, int32_t{0});
  if (wide) {
    wire::put(body, at + 12, r.proficiency);
    wire::put(body, at + 20, 0.0f);
  } else {
    wire::put(body, at + 12, static_cast<int32_t>(r.proficiency));
    wire::put(body, at + 16, 0.0f);
  }
}

// The initial list; `count` is what the message claims (the records'
// number unless a test lies).
inline Bytes initList(std::initializer_list<Record> records, bool wide = false,
                      std::optional<int32_t> count = std::nullopt) {
  Bytes body;
  wire::put(body, 0, count.value_or(static_cast<int32_t>(records.size())));
  size_t at = 4;
  for (const Record& r : records) {
    putRecord(body, at, r, wide);
    at += wide ? 24 : 20;
  }
  body.resize(at, 0);
  return wire::message(
      wide ? "NET_SIS_get_role_init_state_skill_ex" : "NET_SIS_get_role_init_state_skill", body);
}

// NET_SIS_add_skill or NET_SIS_update_skill (name given), either layout.
inline Bytes skillRecord(const char* name, const Record& r, bool wide = false) {
  Bytes body;
  putRecord(body, 0, r, wide);
  body.resize(wide ? 24 : 20, 0);
  return wire::message(name, body);
}

inline Bytes addSkill(uint32_t type, int32_t level, int64_t proficiency = 0, bool wide = false) {
  return skillRecord(wide ? "NET_SIS_add_skill_ex" : "NET_SIS_add_skill",
                     {type, level, proficiency}, wide);
}

inline Bytes removeSkill(uint32_t id) {
  Bytes body;
  wire::put(body, 0, id);
  return wire::message("NET_SIS_remove_skill", body);
}

// A cast the server saw; `to` is the destination's x and y (its middle
// component 0), `aimed` the caster position's middle component.
inline Bytes cast(uint32_t caster, uint32_t target, uint32_t skill, uint32_t error,
                  const engine::Vec2& from, const engine::Vec2& to, uint32_t serial = 0,
                  float aimed = 1.0f) {
  Bytes body(48, 0);
  wire::put(body, 0, caster);
  wire::put(body, 4, target);
  wire::put(body, 8, skill);
  wire::put(body, 12, serial);
  wire::put(body, 20, error);
  wire::put(body, 24, from.x);
  wire::put(body, 28, aimed);
  wire::put(body, 32, from.y);
  wire::put(body, 36, to.x);
  wire::put(body, 44, to.y);
  return wire::message("NET_SIS_skill", body);
}

inline Bytes cooldown(uint32_t skill, uint32_t ms) {
  Bytes body;
  wire::put(body, 0, skill);
  wire::put(body, 4, ms);
  return wire::message("NET_SIS_start_skill_cooldwon", body);
}

// The book bound to the client's skill messages for a scope, and
// forgotten before and after.
struct BoundBook {
  BoundBook() {
    forgetBook();
    SkillManager::getInstance()->init();
  }
  ~BoundBook() {
    SkillManager::getInstance()->destroy();
    forgetBook();
  }
  BoundBook(const BoundBook&) = delete;
  BoundBook& operator=(const BoundBook&) = delete;
};

// Enters the row and has the server teach its skill; false when the
// message never arrived.
template <class Link>
bool teach(Link& link, const SkillTypeData& r) {
  addSkillType(r);
  return link.deliver({addSkill(static_cast<uint32_t>(r.iID / 100), r.iID % 100)});
}

}  // namespace testskills
