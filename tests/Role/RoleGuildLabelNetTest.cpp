// A role's guild label with the guild names the test server answers over
// a real connection: a guild not known yet leaves the label and asks for
// the name; a known name shows, the castle holder's with its suffix from
// the text table.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "Base/message_id.h"
#include "GameLogic/NameMgr2.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Social/GuildMgr.h"
#include "databuilder/DataBuilder.h"
#include "support/RoleTest.h"
#include "support/ServerLink.h"

namespace {

using testnet::appendU32;
using testnet::appendUtf16;
using testserver::Bytes;

uint32_t u32At(const Bytes& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
  return value;
}

class RoleGuildLabel : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    const std::string strings = data().file("DB/String.db");
    if (!std::filesystem::exists(strings)) {
      databuilder::DataBuilder table;
      ASSERT_TRUE(table.addCsv("String", "ID:INTEGER,str\n10085,(castle)\n") &&
                  table.write(strings, build_settings::kDataKey))
          << table.error();
    }
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    link.server().handle("NET_SIC_get_guild_name", [this](auto& conn, const Bytes& msg) {
      ++asked;
      const uint32_t id = u32At(msg, 8);
      const std::u16string name = id == 31 ? u"Lions" : u"Wolves";
      Bytes body;
      appendU32(body, id);
      appendUtf16(body, name, name.size());
      conn.send_messages({testserver::message(message_id_crc("NET_SIS_get_guild_name"), body)});
    });
    startWorld();
    role = setUp(roles->newPlayer(), 7, {2448, 1600});
  }
  void TearDown() override {
    GuildMgr::getInstance()->_CastleOwnerGuildInfo.dwData[0] = 0xFFFFFFFF;
    link.server().stop();
    RoleTest::TearDown();
  }
  bool known(uint32_t guild) {
    std::string name;
    return link.pumpUntil([&] {
      NameMgr2::getInstance()->update(1.0f / 60);
      return NameMgr2::getInstance()->queryGuildName(guild, name);
    });
  }

  testnet::ServerLink link;
  Player* role = nullptr;
  std::atomic<int> asked{0};  // counted on the test server's thread
};

TEST_F(RoleGuildLabel, KnownNamesShowAndTheCastleHoldersCarryTheSuffix) {
  RoleHeadBloodUi* bar = role->getHeadBloodUi();
  role->setGuild(31);
  EXPECT_EQ(bar->getGuildName(), "") << "not known yet";
  ASSERT_TRUE(known(31));
  EXPECT_GE(asked.load(), 1) << "the name was asked for";
  role->setGuild(31);
  EXPECT_EQ(bar->getGuildName(), "Lions");
  GuildMgr::getInstance()->_CastleOwnerGuildInfo.dwData[0] = 32;
  role->setGuild(32);
  EXPECT_EQ(bar->getGuildName(), "Lions") << "a name not known yet changes nothing";
  ASSERT_TRUE(known(32));
  role->setGuild(32);
  EXPECT_EQ(bar->getGuildName(), "Wolves(castle)");
  role->setGuild(0xFFFFFFFF);
  EXPECT_EQ(bar->getGuildName(), "");
}

// The castle data the guild manager receives relabels the players in view
// at once: the holder's members carry the suffix.
TEST_F(RoleGuildLabel, TheCastleDataRelabelsThePlayersInView) {
  RoleHeadBloodUi* bar = role->getHeadBloodUi();
  ASSERT_TRUE(known(31));
  role->setGuild(31);
  ASSERT_EQ(bar->getGuildName(), "Lions");
  GuildMgr* guilds = GuildMgr::getInstance();
  guilds->init();
  Bytes body;
  for (uint32_t id : {31u, 0u, 0u, 0u, 0u, 0u}) appendU32(body, id);
  ASSERT_TRUE(link.deliver({testserver::message(message_id_crc("NET_SIS_get_Castle_data"), body)}));
  EXPECT_EQ(guilds->getCastleGuildId(), 31u);
  EXPECT_EQ(bar->getGuildName(), "Lions(castle)");
  guilds->destroy();
}

}  // namespace
