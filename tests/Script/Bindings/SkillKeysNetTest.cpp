// The quick keys bound from scripts over a real connection: the exact
// bytes of each slot the test server receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/message_id.h"
#include "Framework/World.h"
#include "Role/QuickKeyMgr.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "support/ServerLink.h"
#include "support/UiTest.h"
#include "testserver/PlayerMoves.h"

namespace {

using testnet::appendU32;
using testserver::Bytes;
using testserver::PlayerMoves;

// Binds quick keys from Lua and compares what the test server records with bytes built by hand.
// The fixture starts the server, connects and sets the scene before it registers the Lua
// functions; the test runs a script and waits for the server's record. An expected message is four
// 32-bit words: the hashed name, the total length of 16 bytes, the key and the value.
Bytes slotBytes(uint32_t key, uint32_t value) {
  Bytes out;
  appendU32(out, message_id_crc("NET_SIC_hot_keys"));
  appendU32(out, 16);
  appendU32(out, key);
  appendU32(out, value);
  return out;
}

class SkillKeysNetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    World::SetScene(scene());
    RegistLuaUI();
  }
  void TearDown() override {
    link.server().stop();
    World::SetScene(nullptr);
    UiTest::TearDown();
  }
  std::vector<Bytes> sent(size_t n) {
    EXPECT_TRUE(link.pumpUntil([&] { return moves.count() >= n; }));
    std::vector<Bytes> out;
    for (const auto& r : moves.recorded()) out.push_back(r.bytes);
    return out;
  }

  testnet::ServerLink link;
  // Declared after link because it is constructed from link's server, and members are built in
  // declaration order.
  PlayerMoves moves{link.server()};
};

TEST_F(SkillKeysNetTest, ASkillPutOnAKeyAndAKeySetDirectlyReachTheServer) {
  run(R"lua(
    slot = UI_SkillSetBoxCreate('SkillSet', 'slot', UI_WndCreate('SkillSet', 5, 0), {})
    UI_SkillSetSkillIDWithKey(slot, 3, 12345)
    UI_SetQuickKey(12, 7, 1)
    UI_SkillSetSkillIDWithKey(0, 5, 600)
  )lua");
  // The value is a number times 16 plus a low part: 12345 drops its last two digits and gives 123
  // * 16 + 0 = 1968, while 7 with 1 gives 113. The call with 0 as its slot has no message in this
  // list.
  EXPECT_EQ(sent(2), (std::vector<Bytes>{slotBytes(3, 123 * 16 + 0), slotBytes(12, 7 * 16 + 1)}));
}

}  // namespace
