// The titles of the local player: the title table read once from the data
// files, which titles the player owns, which one is worn and whether it is
// shown over the head, and the display names of the attributes titles
// raise. The server holds the titles; its eight title messages are
// mirrored here, the title over the local player and over other players
// follows them through the roles, and every change the title window cares
// for goes to the one script function whose name the script stores in
// `luaCallFunc`, the event word first. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Base/s_net_cmd.h"

struct tagTitleAttr {
  int type = -1;  // a role attribute
  int value = -1;
};

// One row of the title table and the player's flags for it.
struct tagTitleProto {
  uint32_t dwID = 0;
  std::string stName;
  std::string stAtt;
  std::string stDesc;
  std::string ActionPic;  // the picture of the title over the head
  int iJob = 0;           // 2, 4, 8: classes 1, 2, 3 only; any other value every class
  bool bHad = false;
  bool bEquipUp = false;  // worn
  bool bShow = true;      // the worn title is shown over the head
  std::vector<tagTitleAttr> vecAttr;
};

// The bonuses of an "attr" text of 3 bytes or more, parsed within the text
// and without recursion: each element {"t", "v"} of the root's "attr"
// array, in order; an element without an integer "t" is skipped, a
// missing "v" reads -1. Not JSON, or no such array: none.
std::vector<tagTitleAttr> titleAttrList(std::string_view text);

class TitleMgr {
 public:
  static TitleMgr* getInstance();

  // Reads the title table anew; the flags start afresh.
  void initDB();
  // The world's life cycle: Init binds the eight messages and reads the
  // attribute names once per process; Destroy unbinds them. The table,
  // the flags and the names stay.
  void Init();
  void Destroy();
  void loadTItleProto();

  // The record of a title; null for an id not in the table.
  const tagTitleProto* getTitleProto(uint32_t id) const;
  const std::map<uint32_t, tagTitleProto>& getAllTitle() const { return m_mapTitleInfo; }
  // The display name; empty when the attribute has none.
  std::string getAttrName(int attribute) const;

  // The requests; the first three only for an id in the table, the show
  // only when it changes the record.
  void UseThisTitle(uint32_t id);
  void RemoveThisTitle(uint32_t id);
  void SetThisTitleVisible(uint32_t id, bool show);
  void BuyTitle(uint32_t id);
  // The notice of a title error code; none for 0.
  void DoError(int code);

  // The handlers; Init binds them, Destroy unbinds them.
  unsigned onGetRoleTitles(s_net_cmd* cmd);
  unsigned onUseRoleTitle(s_net_cmd* cmd);
  unsigned onStopRoleTitle(s_net_cmd* cmd);
  unsigned onAddRoleTitle(s_net_cmd* cmd);
  unsigned ondeleteRoleTitle(s_net_cmd* cmd);
  unsigned onShowRoleTitle(s_net_cmd* cmd);
  unsigned onOtherRoleTitleChange(s_net_cmd* cmd);
  unsigned onBuyTitleResult(s_net_cmd* cmd);

  // The script function that receives the title events; empty: none.
  std::string luaCallFunc;

  TitleMgr(const TitleMgr&) = delete;
  TitleMgr& operator=(const TitleMgr&) = delete;

 private:
  TitleMgr() = default;

  tagTitleProto* find(uint32_t id);
  void callLua(const char* event);
  void callLua(const char* event, int32_t value);
  void callLua(const char* event, uint32_t titleId, uint32_t second);
  // A use's or a stop's code other than 0: shown, and told to the script
  // with the code.
  bool refused(uint32_t code);

  std::map<uint32_t, tagTitleProto> m_mapTitleInfo;
  std::map<int, std::string> m_mapAttrNameStr;
  bool m_bound = false;
};
