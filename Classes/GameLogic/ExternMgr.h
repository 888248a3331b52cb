// The extended-feature manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

#include <set>

class ExternMgr {
 public:
  static ExternMgr* getInstance();

  void Init();
  void Destroy();
  void initData();
  // Whether the id is a known magic item; the table is not read yet, so a
  // test names the known ids.
  bool GetFaBaoDataWithID(int id) const { return m_faBao.contains(id); }
  void addFaBao(int id) { m_faBao.insert(id); }

  ExternMgr(const ExternMgr&) = delete;
  ExternMgr& operator=(const ExternMgr&) = delete;

 private:
  ExternMgr() = default;

  std::set<int> m_faBao;
};
