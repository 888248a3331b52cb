// The title manager, as far as the world manager and the title overlay call
// it so far: its life-cycle calls, each noted for the tests, and the rows
// of the title table by id. It reads no title table yet: the rows are those
// added.
#pragma once

#include <map>
#include <string>

// A row of the title table, as far as it is read.
struct tagTitleProto {
  std::string ActionPic;  // the title animation's picture name
};

class TitleMgr {
 public:
  static TitleMgr* getInstance();

  void Init();
  // Reads the title table: noted, not read yet.
  void initDB();
  void Destroy();

  // The row of the title id, or null.
  const tagTitleProto* getTitleProto(unsigned id) const;
  void addTitleProto(unsigned id, const tagTitleProto& row) { m_protos[id] = row; }
  void clearTitleProtos() { m_protos.clear(); }

  TitleMgr(const TitleMgr&) = delete;
  TitleMgr& operator=(const TitleMgr&) = delete;

 private:
  TitleMgr() = default;

  std::map<unsigned, tagTitleProto> m_protos;
};
