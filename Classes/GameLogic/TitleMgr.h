// The title manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

class TitleMgr {
 public:
  static TitleMgr* getInstance();

  void Init();
  // Reads the title table: noted, not read yet.
  void initDB();
  void Destroy();

  TitleMgr(const TitleMgr&) = delete;
  TitleMgr& operator=(const TitleMgr&) = delete;

 private:
  TitleMgr() = default;
};
