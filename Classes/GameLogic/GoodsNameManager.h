// What lists and filters show of an item type: its name, the class that
// may use it, its equipment position, with their names. Built on first
// request from the prototypes and the text table and kept for the life of
// the process (a change of the tables does not reach built entries). Main
// thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct GoodsNameInfo {
  std::string strName = "-----";
  int nJob = 0;  // 0, 1, 2 the three classes; 10000 any
  std::string JobName = "-----";
  int nPos = 0;  // the equipment position; 10000 not equipment
  std::string PartName = "-----";
};

class GoodsNameManager {
 public:
  static constexpr int kAny = 10000;

  static GoodsNameManager* getInstance();
  GoodsNameManager(const GoodsNameManager&) = delete;
  GoodsNameManager& operator=(const GoodsNameManager&) = delete;

  // The cache outlives worlds and logins: these do nothing.
  void Init() {}
  void Reset() {}
  void Destroy() {}

  void AddGoodsNameInfo(unsigned int typeId);
  const GoodsNameInfo* GetGoodsNameInfo(unsigned int typeId);
  size_t size() const { return m_mapItemNameInfo.size(); }

 private:
  GoodsNameManager() = default;
  std::map<uint32_t, GoodsNameInfo> m_mapItemNameInfo;
};
