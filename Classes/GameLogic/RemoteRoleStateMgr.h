// The manager of other roles' state effects, as far as the world manager calls it so far: its
// life-cycle calls, each noted for the tests; it does nothing else yet.
#pragma once

class RemoteRoleStateMgr {
 public:
  static RemoteRoleStateMgr* getInstance();

  void init();
  void Destroy();

  RemoteRoleStateMgr(const RemoteRoleStateMgr&) = delete;
  RemoteRoleStateMgr& operator=(const RemoteRoleStateMgr&) = delete;

 private:
  RemoteRoleStateMgr() = default;
};
