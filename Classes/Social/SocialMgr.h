// The social manager, as far as role selection uses it so far: the local
// player's spouse, which the role's initial state sets.
#pragma once

#include <cstdint>

class SocialMgr {
 public:
  static SocialMgr* getInstance();

  uint32_t m_SpouseID = 0xFFFFFFFF;  // all bits set: not married

  SocialMgr(const SocialMgr&) = delete;
  SocialMgr& operator=(const SocialMgr&) = delete;

 private:
  SocialMgr() = default;
};
