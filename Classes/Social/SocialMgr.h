// The social manager, as far as role selection and the local player use it
// so far: the local player's spouse, which the role's initial state sets,
// and ending joint practice (only noted: there is no practice yet).
#pragma once

#include <cstdint>

class SocialMgr {
 public:
  static SocialMgr* getInstance();

  void CancelCompractice();
  // Life-cycle calls of the world: noted, and nothing else yet.
  void Init();
  void Destroy();
  void InitData();

  uint32_t m_SpouseID = 0xFFFFFFFF;  // all bits set: not married

  SocialMgr(const SocialMgr&) = delete;
  SocialMgr& operator=(const SocialMgr&) = delete;

 private:
  SocialMgr() = default;
};
