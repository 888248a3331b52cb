// The secret-talk manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

class SecretMgr {
 public:
  static SecretMgr* getInstance();

  void Init();
  void Destroy();
  void Reset();

  SecretMgr(const SecretMgr&) = delete;
  SecretMgr& operator=(const SecretMgr&) = delete;

 private:
  SecretMgr() = default;
};
