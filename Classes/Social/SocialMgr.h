// The social manager, as far as role selection, the local player and the
// key actions use it so far: the local player's spouse, which the role's
// initial state sets, ending joint practice and friend requests (only
// noted: there is no practice and nothing is sent yet). Init registers its
// face of the friend requests for the managers.
#pragma once

#include <cstdint>
#include <string>

class SocialMgr {
 public:
  static SocialMgr* getInstance();

  void CancelCompractice();
  void onAddFriend(uint32_t roleId, const std::string& name);
  // Life-cycle calls of the world: noted, and nothing else yet.
  void Init();
  void Destroy();
  void InitData();
  // Whether the role is on the black list, which nothing fills yet.
  bool has_black(uint32_t roleId) const;

  uint32_t m_SpouseID = 0xFFFFFFFF;  // all bits set: not married

  SocialMgr(const SocialMgr&) = delete;
  SocialMgr& operator=(const SocialMgr&) = delete;

 private:
  SocialMgr() = default;
};
