// The conversation with the game server between the accepted join and the
// world: the account's role list, the creation, deletion and choice of a
// role, the first map entry, the local player's initial state and the
// hand-over to the world scene. Bodies the server reports before the world
// exists are kept and handed to the world manager with the hand-over.
//
// Results reach the native screen as engine custom events and the script
// windows as named UI events. The hand-over happens once per choice: the
// initial state and the server's ready message both end role selection,
// and whichever comes second (before the next choice) does nothing. Main
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/s_net_cmd.h"
#include "Proto/SelectRoleMsg.h"

// Class and sex of a role.
enum eRoleTypeEnum {
  RTE_MWARRIOR = 0,
  RTE_WWARRIOR = 1,
  RTE_MMASTER = 2,
  RTE_WMASTER = 3,
  RTE_MTAOIST = 4,
  RTE_WTAOIST = 5,
  RTE_NUM = 6,
  RTE_UNKNOW = 7,
};

// One role of the account's list.
struct RoleInfo {
  uint32_t id = 0;
  eRoleTypeEnum type = RTE_MWARRIOR;
  int level = 0;
  WCHAR name[32] = {};  // zero-ended when shorter
  bool bForbiden = false;
};
using VecRoleInfo = std::vector<RoleInfo>;

void convertRoleInfo(const tagSimRole* role, RoleInfo& info);

class SelectRoleMgr {
 public:
  static SelectRoleMgr* getInstance();
  static void destroyInstance();

  // The role-selection scene's entry and exit.
  void open();
  void close();
  void registerMsg();
  void unregisterMsg();

  const VecRoleInfo& GetAllRoleInfo() const { return _roleInfoVector; }
  // A name that passes the checks goes out as a creation request; a
  // refused one shows the error box with its text.
  void createRole(std::string name, eRoleTypeEnum type, ECamp camp);
  void deleteRole(int roleId);
  // Ids below 1 are ignored.
  void gameStart(int roleId);
  void onBackToLogin();
  void initEnd();

  unsigned int onServerVersion(s_net_cmd* cmd);
  unsigned int onEnumRoleList(s_net_cmd* cmd);
  unsigned int onCreateRole(s_net_cmd* cmd);
  unsigned int onDeleteRoleResult(s_net_cmd* cmd);
  unsigned int onSelectRole(s_net_cmd* cmd);
  unsigned int onGotoNewMap(s_net_cmd* cmd);
  unsigned int onRoleInitStateAtt(s_net_cmd* cmd);
  unsigned int onCreatureBobyDeath(s_net_cmd* cmd);
  unsigned int onBobyDisappear(s_net_cmd* cmd);
  unsigned int onReadyOK(s_net_cmd* cmd);
  unsigned int onAttackCityState(s_net_cmd* cmd);
  unsigned int onJsonMessage(s_net_cmd* cmd);

  SelectRoleMgr(const SelectRoleMgr&) = delete;
  SelectRoleMgr& operator=(const SelectRoleMgr&) = delete;

 private:
  SelectRoleMgr() = default;
  ~SelectRoleMgr();

  // The engine custom event, then the script windows listening to it.
  void publish(const char* event, void* data = nullptr);
  void freeKeptBodies();

  static SelectRoleMgr* m_instance;

  VecRoleInfo _roleInfoVector;
  std::unique_ptr<NET_SIS_goto_new_map> _msgNewMap;
  bool _isRegister = false;
  std::vector<std::unique_ptr<NET_SIS_Creature_Boby>> _msgCreatureBody;
  std::vector<std::unique_ptr<NET_SIS_Creature_Boby_Disappear>> _msgCreatureBodyDisapper;
  // Set by the hand-over, cleared by the next choice.
  bool _handedOver = false;
};
