// The guild's 36 handlers with arbitrary bodies, through a real connection
// to the project's test server. The first byte of the input picks the
// message name, the rest is its body. Nothing may be read past a message
// or one of its records; whatever came, the lists, the members, the
// applicants, the invitations and the siege slots answer, and the
// requests that read them can be made. Every face above the manager
// records.
#include "FreshStart.h"
#include "Social/GuildMgr.h"
#include "support/GuildMessages.h"
#include "support/ManagerFaces.h"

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
  FUZZ_CHECK(server.deliver({testserver::message(
      message_id_crc(guildtest::kGuildMessages[data[0] % guildtest::kGuildMessageCount]), body)}));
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
