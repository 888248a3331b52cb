// The master-and-apprentice manager: the members of the player's relation
// (the master first after every load, fellow apprentices, the player's own
// apprentices), the applications both ways, breaking a relation,
// graduation, teaching and the members' log-in notices. The world binds
// its messages beside the friends' (Init and Destroy). Ids are 64-bit;
// all bits set mean none. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Base/s_net_cmd.h"
#include "Social/SocialMgr.h"

inline constexpr uint64_t kMasterNone = ~uint64_t{0};

enum eMPMemberType : int32_t { EMPMT_PRENTICE = 0, EMPMT_MASTER = 1, EMPMT_BROTHER = 2 };

struct tagMPMember_Local {
  std::string role_name;  // UTF-8; empty until the name is known
  uint64_t dw_role_id = 0;
  uint8_t byLevel = 0;
  bool bOnline = false;
  int32_t eClass = 0;  // an EClassType
  uint8_t bySex = 0;
  eMPMemberType eMemberType = EMPMT_PRENTICE;
};

class MasterPrenticeMgr {
 public:
  static MasterPrenticeMgr* getInstance();

  // The reset, then the 16 bindings; Destroy unbinds them and keeps the
  // rest.
  void Init();
  void Destroy();
  void Clear() { m_master_prentice_member_vector.clear(); }

  // The requests.
  void Send_add_master(uint64_t masterId);
  void Send_add_prentice(uint64_t prenticeId);
  void Agree_apply_master();
  void DisAgree_apply_master();
  void Agree_apply_prentice();
  void DisAgree_apply_prentice();
  void Master_Prentice_Break(uint64_t roleID);
  void Confirm_Break();
  void MasterTeach_Prentice(uint64_t prenticeId);
  void Prentcie_graduate_from_master();

  // The list.
  void ReSort_Vec();
  void delete_master_relation();
  void delate_from_master_prentice(uint64_t id);
  bool isMember(uint64_t id) const { return findMember(id) != nullptr; }
  const tagMPMember_Local* findMember(uint64_t id) const;

  // The handlers.
  unsigned OnServer_Make_Master(s_net_cmd* cmd);
  unsigned OnServer_Make_Master_ex(s_net_cmd* cmd);
  unsigned OnServer_Make_Master_OK2Master(s_net_cmd* cmd);
  unsigned OnServer_New_Role_2_Old(s_net_cmd* cmd);
  unsigned OnServer_Roles_2_NewPrentice(s_net_cmd* cmd);
  unsigned OnServer_Make_Prentice(s_net_cmd* cmd);
  unsigned OnServer_Make_Prentice_ex(s_net_cmd* cmd);
  unsigned OnServer_Make_Prentice_OK2Prentice(s_net_cmd* cmd);
  unsigned OnServer_Master_Prentice_Break(s_net_cmd* cmd);
  unsigned OnServer_Prentice_Graduate(s_net_cmd* cmd);
  unsigned OnServer_MasterTeachPrentice(s_net_cmd* cmd);
  unsigned OnServer_InitMasterID(s_net_cmd* cmd);
  unsigned OnServer_MasterLogin(s_net_cmd* cmd);
  unsigned OnServer_MasterLogout(s_net_cmd* cmd);
  unsigned OnServer_PrenticeLogin(s_net_cmd* cmd);
  unsigned OnServer_PrenticeLogout(s_net_cmd* cmd);
  void OnServer_GetName(unsigned int roleId, const std::string& name);

  std::vector<tagMPMember_Local> m_master_prentice_member_vector;
  uint64_t m_master_id = kMasterNone;
  uint64_t m_apply_master_role_id = kMasterNone;
  uint64_t m_apply_prentice_role_id = kMasterNone;
  uint64_t m_break_role_id = kMasterNone;
  bool m_bask_name_apply_master = false;
  bool m_bask_name_apply_prentice = false;

  MasterPrenticeMgr(const MasterPrenticeMgr&) = delete;
  MasterPrenticeMgr& operator=(const MasterPrenticeMgr&) = delete;

 private:
  MasterPrenticeMgr();
  ~MasterPrenticeMgr();

  tagMPMember_Local* findMember(uint64_t id);
  bool isMaster() const;
  void askApplyMaster(uint64_t applicant, const std::string& question);
  void askApplyPrentice(uint64_t master, const std::string& question);
  void answerMaster(uint64_t applicant, uint8_t ack);
  void answerPrentice(uint64_t master, uint8_t ack);
  void sendBreak(uint64_t roleId);
  void appendMember(const struct tagMPMember& wire);
  void memberNotice(uint64_t id, int textId);

  bool m_bound = false;
};
