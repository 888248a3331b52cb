// The friends' 29 handlers and the master's 16 with arbitrary bodies,
// through a real connection to the project's test server. The first byte
// of the input picks the message name, the rest is its body. Nothing may
// be read past a message or one of its entries; whatever came, the lists
// answer their queries and listings, the queue can be walked and every
// question can be answered. Every face above the managers records.
#include "FreshStart.h"
#include "Social/MasterPrenticeMgr.h"
#include "Social/SocialMgr.h"
#include "support/ManagerFaces.h"

namespace {

class AnsweringFaces : public testfaces::RecordedFaces {
 public:
  std::vector<std::function<void()>> answers;
  void askQuestion(const std::string&, const std::string&, const std::string&, const std::string&,
                   std::function<void()> onOk, std::function<void()> onCancel) override {
    if (onOk) answers.push_back(std::move(onOk));
    if (onCancel) answers.push_back(std::move(onCancel));
  }
};

const char* const kMessages[] = {
    "NET_SIS_role_make_friend", "NET_CIS_make_friend_request", "NET_SIC_make_friend_answer",
    "NET_SIS_role_cancel_friend", "NET_SIS_move_to_black_list", "NET_SIS_delete_black_list",
    "NET_SIS_send_friend_list", "NET_SIS_send_black_list", "NET_SIS_send_enemy_list",
    "NET_SIS_get_enemy_position", "NET_SIS_add_enemy", "NET_SIS_remove_enemy",
    "NET_SIS_delete_enemy_list", "NET_SIS_update_friend_state", "NET_SIS_login_to_friend",
    "NET_SIS_logout_to_friend", "NET_SIS_send_gift_to_friend", "NET_SIS_invite_practice_to_both",
    "NET_SIS_invite_practice_to_src", "NET_SIS_unset_role_state", "NET_SIS_propose_to_both",
    "NET_SIS_propose_reply_to_both", "NET_SIS_role_divorce_to_both", "NET_SIS_set_role_card",
    "NET_SIS_get_role_card", "NET_SIS_get_qbjj_reward", "NET_SIS_update_role_script_data",
    "NET_SIS_login_to_spouse", "NET_SIS_logout_to_spouse",
    // The master's.
    "NET_SIS_make_master", "NET_SIS_make_master_extend", "NET_SIS_make_master_result_to_master",
    "NET_SIS_new_prentice", "NET_SIS_master_and_prentices", "NET_SIS_make_prentice",
    "NET_SIS_make_prentice_extend", "NET_SIS_make_prentice_result_to_prentice",
    "NET_SIS_master_prentice_break", "NET_SIS_prentice_graduate", "NET_SIS_Master_teach_Prentice",
    "NET_SIS_master_moral_and_gradates", "NET_SIS_Master_Login", "NET_SIS_Master_Logout",
    "NET_SIS_Prentice_Login", "NET_SIS_Prentice_Logout"};
constexpr size_t kKinds = sizeof kMessages / sizeof kMessages[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static AnsweringFaces faces;
  faces.clear();
  faces.answers.clear();
  faces.localId = 1;
  faces.registerAll();
  SocialMgr* social = SocialMgr::getInstance();
  MasterPrenticeMgr* mp = MasterPrenticeMgr::getInstance();
  social->Init();
  mp->Init();

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(
      server.deliver({testserver::message(message_id_crc(kMessages[data[0] % kKinds]), body)}));
  for (const tagFriendInfo_& f : social->m_friend_vector) social->friend_is_online(f.uFriendID);
  std::vector<tagFriendGeneralInfo> rows;
  social->ShowOnlineRoleOrNot(EF_FRIEND, rows, false);
  social->ShowOnlineRoleOrNot(EF_BLACK, rows, false);
  while (social->GetAskFiendData(false)) social->GetAskFiendData(true);
  for (const auto& answer : faces.answers) answer();
  for (const tagMPMember_Local& m : mp->m_master_prentice_member_vector) mp->isMember(m.dw_role_id);

  mp->Destroy();
  social->Destroy();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
