#include "GameLogic/TeamMgr.h"

#include <algorithm>
#include <cstring>
#include <string>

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

void TeamMgr::AddBuffData(uint32_t roleId, int buffId, int timeLeft, int maxTime) {
  noteNeighbourCall("TeamMgr::AddBuffData " + std::to_string(roleId) + " " +
                    std::to_string(buffId) + " " + std::to_string(timeLeft) + " " +
                    std::to_string(maxTime));
}

void TeamMgr::RemoveBuffData(uint32_t roleId, int buffId) {
  noteNeighbourCall("TeamMgr::RemoveBuffData " + std::to_string(roleId) + " " +
                    std::to_string(buffId));
}

bool TeamMgr::IsChangeInShowRoleID(uint32_t roleId) const {
  return roleId != 0 && m_panelRoles.count(roleId) > 0;
}

void TeamMgr::MakeTeammate(uint32_t roleId, const std::string& name) {
  noteNeighbourCall("TeamMgr::MakeTeammate " + std::to_string(roleId) + " [" + name + "]");
}

void TeamMgr::KickMember(uint32_t roleId) {
  noteNeighbourCall("TeamMgr::KickMember " + std::to_string(roleId));
}

void TeamMgr::Init() { noteNeighbourCall("TeamMgr::Init"); }

void TeamMgr::Destroy() { noteNeighbourCall("TeamMgr::Destroy"); }

void TeamMgr::InitData() { noteNeighbourCall("TeamMgr::InitData"); }

std::vector<BufferData>* TeamMgr::GetBuffData(uint32_t roleId) {
  auto found = m_mapTeamBuffData.find(roleId);
  return found == m_mapTeamBuffData.end() ? nullptr : &found->second;
}

bool TeamMgr::IsHadBuff(uint32_t roleId, int id, bool isKind) {
  if (const std::vector<BufferData>* list = GetBuffData(roleId))
    for (const BufferData& buff : *list)
      if ((isKind ? buff.iBuffID / 100 : buff.iBuffID) == id) return true;
  return !isKind && roleId == m_buffRole &&
         std::find(m_buffIds.begin(), m_buffIds.end(), static_cast<uint32_t>(id)) !=
             m_buffIds.end();
}
