// Script messages and name answers over a real connection to the project's
// test server: what the server's "NET_SI_lua_message" makes the client run,
// which names it refuses, the bytes of the messages scripts send, and labels
// filled with names the server answers.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "GameLogic/NameMgr2.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"
#include "support/Deadline.h"
#include "support/FakeManagerRoles.h"
#include "support/FakeWidgets.h"
#include "support/ServerLink.h"
#include "support/UiTest.h"

namespace {

using engine::Rect;
using testserver::Bytes;

// Exchanges raw message bytes between a test server and the client, and checks both directions.
// Incoming messages are built byte by byte, sent by the server's side of the link and handled
// while the test pumps; the recorder functions then show which script calls they caused. Outgoing
// ones start at the host's Snd calls and are read back from what the server received. The link has
// to be connected before either works, so SetUp does that first. The player starts without facts,
// which stands for having no local player until a test sets an id.
const uint32_t kLuaMessageId = message_id_crc("NET_SI_lua_message");

// Short text is filled up with zeros and long text is cut, so a text of `size` bytes or more ends
// without a zero.
void appendField(Bytes& out, const std::string& text, size_t size) {
  for (size_t i = 0; i < size; ++i) out.push_back(i < text.size() ? text[i] : 0);
}

// A message as the server sends it; the parameter ends with a zero unless
// `terminated` is false, when it runs to the end of the message.
Bytes luaMessage(const std::string& file, const std::string& function, const std::string& remark,
                 const std::string& parameter, bool terminated = true) {
  // An 8-byte header, 8 bytes of role id and three fields of 128 bytes put the parameter at byte
  // 400 of the message.
  Bytes body;
  appendField(body, "", 8);  // role id, not read
  appendField(body, file, 128);
  appendField(body, function, 128);
  appendField(body, remark, 128);
  body.insert(body.end(), parameter.begin(), parameter.end());
  if (terminated) body.push_back(0);
  return testserver::message(kLuaMessageId, body);
}

class FixedPlayer : public FakeManagerRoles {};

class ScriptOverNet : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_link.start());
    ASSERT_NE(m_link.connect(), nullptr);
    setManagerRoles(&player);
    run("Recorders('Plain', 'Game.Lua')");
    // Puts a native function into a table of the game's own scripts, for the test of refused
    // names. It comes after Recorders, which sets up the Game table with Game.Lua.
    run("Game.Native = print");
  }
  void TearDown() override {
    // The player is a member of this fixture, so the global pointer to it must be gone before the
    // fixture is.
    setManagerRoles(nullptr);
    UiTest::TearDown();
  }

  // Sends the messages, then a marker call, and pumps until the marker
  // arrived: everything before it has been handled. The calls before it.
  std::vector<std::string> deliver(const std::vector<Bytes>& messages) {
    std::vector<Bytes> all = messages;
    // With no file name and no remark, the marker opens no window and adds only its own call.
    all.push_back(luaMessage("", "Plain", "", "marker"));
    EXPECT_TRUE(m_link.conn().send_messages(all));
    EXPECT_TRUE(m_link.pumpUntil([&] {
      std::vector<std::string> got = calls();
      return !got.empty() && got.back() == "Plain(marker,)";
    }));
    std::vector<std::string> got = calls();
    if (!got.empty()) got.pop_back();
    clearCalls();
    return got;
  }

  void localPlayer(uint32_t id) {
    player.facts.emplace();
    player.facts->id = id;
  }

  // The next message the client sent, waiting for it.
  Bytes sent(size_t index) {
    // The index counts from 0, so message 1 needs two received. If it never comes, the empty
    // result fails the caller's comparison.
    EXPECT_TRUE(m_link.conn().wait_received(index + 1, testwait::kDeadline));
    std::vector<Bytes> got = m_link.conn().received();
    return got.size() > index ? got[index] : Bytes();
  }

  testnet::ServerLink m_link;
  FixedPlayer player;
};

// The remark "open" together with a file name replaces the window: the old one is removed and a
// new one is registered and shown. The function gets the parameter first, then the remark.
TEST_F(ScriptOverNet, OpenClosesTheRegisteredWindowRunsItsScriptCallsAndShowsTheNewOne) {
  ZrLayer* old = makeWindow("Bag", Rect(0, 0, 10, 10));
  host->AddLayerData("Bag", old);
  EXPECT_EQ(deliver({luaMessage("Bag", "Bag_Open", "open", "slot=3")}),
            std::vector<std::string>{"Bag_Open(slot=3,open)"});
  EXPECT_EQ(world.deleted, std::vector<std::string>{"Bag removed"});
  ZrLayer* bag = host->GetUsedLayer("Bag");
  ASSERT_NE(bag, nullptr);
  EXPECT_NE(bag, old);
  EXPECT_TRUE(bag->isVisible());
  EXPECT_TRUE(bag->IsOpenState());
  tick(0);  // the old window dies; the new one keeps the name
  EXPECT_EQ(host->GetUsedLayer("Bag"), bag);
}

// The remark is compared by case, so "Open" opens nothing. The last message has no closing zero,
// and its parameter ends with the message.
TEST_F(ScriptOverNet, OtherRemarksAndAnEmptyFileNameOnlyCall) {
  EXPECT_EQ(deliver({luaMessage("Bag", "Plain", "Open", "a"), luaMessage("", "Plain", "open", "b"),
                     luaMessage("Bag", "Game.Lua", "", "c", false)}),
            (std::vector<std::string>{"Plain(a,Open)", "Plain(b,open)", "Game.Lua(c,)"}));
  EXPECT_EQ(host->GetUsedLayer("Bag"), nullptr);
  EXPECT_TRUE(world.deleted.empty());
}

// Game.Native shows that living in a script's table is not enough: the function itself must be
// written in Lua. The four bad file names come with a function that is allowed, yet that call is
// dropped as well.
TEST_F(ScriptOverNet, NamesOutsideTheGamesOwnScriptsCallNothing) {
  android::LogCapture log;
  const char* functions[] = {"os.execute",  "io.open",    "loadstring", "require",
                             "Game.Native", "string.rep", "Missing",    ""};
  std::vector<Bytes> messages;
  for (const char* function : functions) messages.push_back(luaMessage("", function, "", "x"));
  for (const char* file : {"a/b", "..", "..\\Bag", "/Bag"})
    messages.push_back(luaMessage(file, "Plain", "open", "y"));
  EXPECT_EQ(deliver(messages), std::vector<std::string>{});
  EXPECT_EQ(log.count("not a script function of the game"), std::size(functions));
  EXPECT_EQ(log.count("not a plain name"), 4u);
  EXPECT_TRUE(world.deleted.empty());
}

TEST_F(ScriptOverNet, AMessageShorterThanItsFixedFieldsIsDropped) {
  android::LogCapture log;
  Bytes shortOne = luaMessage("", "Plain", "", "");
  // Cutting the bytes is not enough, because the size field must agree with them. It is stored low
  // byte first: 399 is 0x018F, so 8F then 01.
  shortOne.resize(399);
  shortOne[4] = 0x8F;  // the size field: 399
  shortOne[5] = 0x01;
  Bytes bare = luaMessage("", "Plain", "", "");
  // Drops the parameter's closing zero, the 401st byte. Exactly 400 bytes are still accepted, with
  // an empty parameter.
  bare.resize(400);
  bare[4] = 0x90;
  bare[5] = 0x01;
  EXPECT_EQ(deliver({shortOne, bare}), std::vector<std::string>{"Plain(,)"});
  EXPECT_EQ(log.count("NET_SI_lua_message: 399 bytes, below the 400 it needs; dropped"), 1u);
}

TEST_F(ScriptOverNet, ScriptMessagesGoOutWithTheLocalPlayersIdAndZeroedFields) {
  localPlayer(77);
  host->SndLuaMessage(0, "Bag", "Bag_Open", "0123456789", "open");
  host->SndLuaMessage(5, std::string(200, 'f'), "g", "", "r");
  Bytes expected;
  testnet::appendU32(expected, kLuaMessageId);
  // The fixed 400 bytes, the 10 of the parameter and 2 zero bytes after it.
  testnet::appendU32(expected, 412);
  testnet::appendU32(expected, 77);
  testnet::appendU32(expected, 0);
  appendField(expected, "Bag", 128);
  appendField(expected, "Bag_Open", 128);
  // On the wire the remark stands before the parameter, while SndLuaMessage takes them the other
  // way round.
  appendField(expected, "open", 128);
  appendField(expected, "0123456789", 12);
  EXPECT_EQ(sent(0), expected);
  Bytes cut = sent(1);
  // An empty parameter still brings its 2 zero bytes: 400 + 2.
  ASSERT_EQ(cut.size(), 402u);
  EXPECT_EQ(testnet::u32At(cut, 8), 5u);
  // The file name starts at byte 16. Of its 200 letters 127 are kept, so that the field's last
  // byte stays zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cut.data()) + 16), std::string(127, 'f'));
  EXPECT_EQ(cut[16 + 127], 0);
}

// Five numbers of 4 bytes each. The role id takes 4 bytes here, not the 8 of a script message, and
// 0 again becomes the local player's id.
TEST_F(ScriptOverNet, NpcMessagesAreTwentyBytes) {
  localPlayer(77);
  host->SndLuaNpcMsg(0, 1200301, 88);
  host->SndLuaNpcMsg(9, 2, 3);
  Bytes expected;
  for (uint32_t v : {message_id_crc("NET_SIC_lua_npc"), 20u, 77u, 1200301u, 88u})
    testnet::appendU32(expected, v);
  EXPECT_EQ(sent(0), expected);
  EXPECT_EQ(testnet::u32At(sent(1), 8), 9u);
}

// Without a local player there is no id to send in place of 0.
TEST_F(ScriptOverNet, WithoutALocalPlayerRoleIdZeroSendsNothing) {
  android::LogCapture log;
  host->SndLuaMessage(0, "Bag", "f", "p", "r");
  host->SndLuaNpcMsg(0, 1, 2);
  host->SndLuaNpcMsg(4, 1, 2);
  // The message with role id 4 was sent last, so finding it in first place shows that the two
  // before it never went out.
  Bytes only = sent(0);
  EXPECT_EQ(testnet::u32At(only, 8), 4u);
  EXPECT_EQ(m_link.conn().received().size(), 1u);
  EXPECT_EQ(log.count("no local player, not sent"), 2u);
}

// The id follows the 8-byte header and two numbers, which puts it at byte 16, where the handler
// below also reads it in the question.
Bytes nameAnswer(uint32_t id, const std::u16string& name) {
  Bytes body;
  testnet::appendU32(body, 0);
  testnet::appendU32(body, 1);
  testnet::appendU32(body, id);
  testnet::appendUtf16(body, name, 32);
  return testserver::message(message_id_crc("NET_SIS_role_get_some_name"), body);
}

// A label waits under its window's name until the server answers for its id. "%s" in the format is
// replaced by the name, and an empty format gives the name alone. An unregistered window gets
// nothing while the name is unknown.
TEST_F(ScriptOverNet, LabelsWaitingForANameAreFilledWhenTheServerAnswers) {
  m_link.server().handle("NET_SIC_role_set_some_name", [](auto& conn, const Bytes& msg) {
    uint32_t id = testnet::u32At(msg, 16);
    conn.send_messages({nameAnswer(id, id == 5101 ? u"Ann" : u"Bob")});
  });
  ZrLayer* bag = makeWindow("Bag", Rect());
  host->AddLayerData("Bag", bag);
  TextLabel* formatted = kept(TextLabel::create());
  TextLabel* plain = kept(TextLabel::create());
  TextLabel* unregistered = kept(TextLabel::create());
  host->SearchPlayerName("Bag", formatted, 5101, "Name: %s!");
  host->SearchPlayerName("Bag", plain, 5101, "");
  host->SearchPlayerName("Nowhere", unregistered, 5101, "");
  // The questions go out from update, so without this call no answer would come to pump for.
  NameMgr2::getInstance()->update(0);
  ASSERT_TRUE(m_link.pumpUntil([&] { return plain->sets > 0; }));
  EXPECT_EQ(formatted->getString(), "Name: Ann!");
  EXPECT_EQ(plain->getString(), "Ann");
  EXPECT_EQ(unregistered->sets, 0);
  // A known name is set at once.
  host->SearchPlayerName("Nowhere", unregistered, 5101, "%s.");
  EXPECT_EQ(unregistered->getString(), "Ann.");

  // A label destroyed while its name is asked for is passed by.
  engine::Node* holder = engine::Node::create();
  TextLabel* doomed = TextLabel::create();
  holder->addChild(doomed);
  engine::LuaObjcet::insert(doomed);
  // Waits for the same id as the doomed label, so its text shows that the answer was handled after
  // the other had died.
  TextLabel* survivor = kept(TextLabel::create());
  host->SearchPlayerName("Bag", doomed, 5102, "");
  host->SearchPlayerName("Bag", survivor, 5102, "");
  tick(0);  // the holder and its label die
  NameMgr2::getInstance()->update(0);
  ASSERT_TRUE(m_link.pumpUntil([&] { return survivor->sets > 0; }));
  EXPECT_EQ(survivor->getString(), "Bob");
}

}  // namespace
