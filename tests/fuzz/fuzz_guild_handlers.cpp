// The guild's 36 handlers with arbitrary bodies, through a real connection
// to the project's test server. The first byte of the input picks the
// message name, the rest is its body. Nothing may be read past a message
// or one of its records; whatever came, the lists, the members, the
// applicants, the invitations and the siege slots answer, and the
// requests that read them can be made. Every face above the manager
// records.
#include "FreshStart.h"
#include "Social/GuildMgr.h"
#include "support/ManagerFaces.h"

namespace {

const char* const kMessages[] = {
    "NET_SIS_get_all_guild_info",
    "NET_SIS_join_guild_recruit",
    "NET_SIS_leave_guild_recruit",
    "NET_SIS_get_guild_symbol",
    "NET_SIS_get_role_init_state_guild",
    "NET_SIS_guild_dismiss_broad",
    "NET_SIS_guild_get_all_member",
    "NET_SIS_guild_leave_broad",
    "NET_SIS_guild_upgrade",
    "NET_SIS_guild_tenet_change_broad",
    "NET_SIS_Guild_donate_fund",
    "NET_SIS_synchronize_guild_info",
    "NET_SIS_guild_appoint_broad",
    "NET_SIS_Modify_ApplyLevel",
    "NET_SIS_agree_join",
    "NET_SIS_get_guild_tenet",
    "NET_SIS_guild_contribution",
    "NET_SIS_guild_symbol_broad",
    "NET_SIS_query_guild_recruit",
    "NET_SIS_remote_role_guild_info_change",
    "NET_SIS_guild_kick_broad",
    "NET_SIS_guild_trunover_broad",
    "NET_SIS_Guild_msg",
    "NET_SIS_guild_failed_disposal",
    "NET_SIS_noagree_join",
    "NET_SIS_guild_join_broad",
    "NET_SIS_guild_join_request",
    "NET_SIS_guild_join_request_result",
    "NET_SIS_Modify_RefuseApply",
    "NET_SIS_join_guild_recruit_to_leader",
    "NET_SIS_guild_position_name_change",
    "NET_SIS_common_phone_error_string",
    "NET_SIS_get_Castle_data",
    "NET_SIS_Castle_ID_Tmp",
    "NET_SIS_sign_up_attack",
    "NET_SIS_get_Castle_reward",
};
constexpr size_t kKinds = sizeof kMessages / sizeof kMessages[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static testfaces::RecordedFaces faces;
  faces.clear();
  faces.localId = 1;
  faces.registerAll();
  GuildMgr* guild = GuildMgr::getInstance();
  guild->init();
  guild->SetLuaCallFunc("GuildUI.OnEvent");

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(
      server.deliver({testserver::message(message_id_crc(kMessages[data[0] % kKinds]), body)}));
  for (uint32_t id : guild->getAllGuildsList()) FUZZ_CHECK(guild->GetSelGuildInfo(id));
  for (uint32_t id : guild->getMember()) FUZZ_CHECK(guild->GetMemberData(id));
  for (int p = -1; p <= 10; ++p) guild->getPosStrByIndex(p);
  guild->getWantJoinPlayerInfo();
  guild->SetMemberSort(1);
  guild->sendUpgradeGuild();
  guild->RefuseToJoinGuildALL();

  guild->destroy();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
