#include "GameLogic/TeamMgr.h"

#include <algorithm>
#include <cstring>

#include "Base/NeighbourCalls.h"

namespace {

template <class B>
std::vector<uint32_t> buffIds(int count, const B* buffs) {
  std::vector<uint32_t> ids;
  for (int i = 0; i < count; ++i) {
    B buff{};
    std::memcpy(&buff, buffs + i, sizeof buff);
    ids.push_back(buff.dwBuffTypeID);
  }
  return ids;
}

}  // namespace

TeamMgr* TeamMgr::getInstance() {
  static TeamMgr instance;
  return &instance;
}

void TeamMgr::Init_Signal() { noteNeighbourCall("TeamMgr::Init_Signal"); }

void TeamMgr::InitBuffData(uint32_t roleId, int count, const tagBuffMsgInfo* buffs) {
  noteNeighbourCall("TeamMgr::InitBuffData");
  m_buffRole = roleId;
  m_buffIds = buffIds(count, buffs);
}

void TeamMgr::InitBuffData(uint32_t roleId, int count, const tagBuffMsgInfoEx* buffs) {
  noteNeighbourCall("TeamMgr::InitBuffData");
  m_buffRole = roleId;
  m_buffIds = buffIds(count, buffs);
}

void TeamMgr::Init() { noteNeighbourCall("TeamMgr::Init"); }

void TeamMgr::Destroy() { noteNeighbourCall("TeamMgr::Destroy"); }

void TeamMgr::InitData() { noteNeighbourCall("TeamMgr::InitData"); }

bool TeamMgr::IsHadBuff(uint32_t roleId, int buffId, bool) const {
  return roleId == m_buffRole && std::find(m_buffIds.begin(), m_buffIds.end(),
                                           static_cast<uint32_t>(buffId)) != m_buffIds.end();
}
