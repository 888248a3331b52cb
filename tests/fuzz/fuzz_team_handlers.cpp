// The team's 22 handlers with arbitrary bodies, through a real connection
// to the project's test server. The first byte of the input picks the
// message name, the rest is its body. Nothing may be read past a message
// or one of its records; whatever came, the roster, the map's teams, the
// queue and the buff lists answer, and the questions can be answered.
// Every face above the manager records.
#include "FreshStart.h"
#include "GameLogic/TeamMgr.h"
#include "support/ManagerFaces.h"

namespace {

const char* const kMessages[] = {"NET_SIS_invite_join_team",
                                 "NET_SIS_invite_to_leader",
                                 "NET_SIS_team_leader_set",
                                 "NET_SIS_invite_reply",
                                 "NET_SIS_member_invite_join_team_to_leader",
                                 "NET_SIS_apply_data",
                                 "NET_SIS_member_invite_join_team_reply",
                                 "NET_SIS_member_invite_join_team",
                                 "NET_SIS_apply_join_team",
                                 "NET_SIS_apply_join_team_reply",
                                 "NET_SIS_kick_member",
                                 "NET_SIS_change_leader",
                                 "NET_SIS_leave_team",
                                 "NET_SIS_member_online",
                                 "NET_SIS_single_remote_att_change",
                                 "NET_SIS_change_role_level",
                                 "NET_SIS_guild_update_member_pos",
                                 "NET_SIS_role_position_to_team",
                                 "NET_SIS_send_map_team_info",
                                 "NET_SIS_role_state_to_team",
                                 "NET_SIS_role_state_to_team_ex",
                                 "NET_SIS_get_team_id"};
constexpr size_t kKinds = sizeof kMessages / sizeof kMessages[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static testfaces::RecordedFaces faces;
  faces.clear();
  faces.localId = 1;
  faces.registerAll();
  TeamMgr* team = TeamMgr::getInstance();
  team->Init_Signal();
  team->Init();
  team->m_TeamLeaderID = 1;  // the local player leads: every branch is open

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(
      server.deliver({testserver::message(message_id_crc(kMessages[data[0] % kKinds]), body)}));
  for (const tagTeammateData& m : team->m_TeammatesInfo) {
    team->is_teammate_online(m.uRoleID);
    team->IsChangeInShowRoleID(m.uRoleID);
  }
  for (uint32_t i = 0; i < team->GetNearTeamCount(); ++i) FUZZ_CHECK(team->GetNearTeamInfo(i));
  while (team->GetTeamAskData(false)) team->GetTeamAskData(true);
  team->UpdateShowRoleID();
  team->onSignalLeaderAgreeMemberInvite();

  team->Destroy();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
