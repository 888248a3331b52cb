// The social manager, as far as the local player calls it so far: ending
// joint practice. The friends, practice and social messages come with the
// social manager's own Part.
#pragma once

class SocialMgr {
 public:
  static SocialMgr* getInstance();

  void CancelCompractice();

  SocialMgr(const SocialMgr&) = delete;
  SocialMgr& operator=(const SocialMgr&) = delete;

 private:
  SocialMgr() = default;
};
