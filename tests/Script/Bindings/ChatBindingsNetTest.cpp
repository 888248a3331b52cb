// The chat globals over a real connection to the test server: what the
// sending bindings put on the wire, read at the server as bytes, and the
// lines the server sends reaching the scripts' bound functions through
// the real chat manager and the script host. The roles and the world are
// the recording faces (the local player is role 1 of class 3); the scripts
// are real Lua.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Base/utf_text.h"
#include "BindingsFixture.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/TeamMgr.h"
#include "Script/Bindings/Registrations.h"
#include "Script/ManagerFaces.h"
#include "Social/ChatMgr.h"
#include "Social/GuildMgr.h"
#include "ZrExtend/ZrEditBox.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"

namespace {

using screens::BindingsTest;
using testserver::Bytes;

// Checks the chat globals in both directions over the test connection. The free functions build
// whole messages as bytes, and the fixture joins recording faces, a connected link, guild and team
// data, and a window whose edit box maps [Sword] to markup. One test runs each sending binding and
// compares the bytes read at the server; the others deliver lines and compare the recorded calls
// of the bound Lua functions. Names must be delivered before a line or a lookup that relies on
// them.
constexpr uint32_t kMe = 1;
// All ones stands for no role, as the destination of a channel line and as the sender of an
// announcement. The bound functions are given 0 in both places.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kLin = 9001;
constexpr int kMyType = 3;

ChatMgr* chat() { return ChatMgr::getInstance(); }

std::u16string u16(const std::string& utf8) {
  std::vector<WCHAR> units(utf8.size() + 1, 0);
  // The capacity is passed in bytes, hence two for each unit.
  Utf8ToUtf16(utf8.c_str(), units.data(), static_cast<int>(units.size() * 2), 0);
  return std::u16string(units.data());
}

// A line as the server sends it.
Bytes line(uint32_t src, uint8_t channel, const std::u16string& text, uint32_t dest = kNone) {
  return Expected("NET_SIS_role_char")
      .u32(0)
      .u32(src)
      .u32(dest)
      .u8(channel)
      .u8(0)
      .u32(2)
      .u8(0)
      .utf16(text, text.size() + 1)
      .done();
}

Bytes names(uint32_t id, const std::u16string& name) {
  // The name fills a fixed field of 32 units, unlike the text of a line, which takes its length
  // plus a terminator.
  return Expected("NET_SIS_role_get_some_name").u32(0).u32(1).u32(id).utf16(name, 32).done();
}

// The golden bytes of a line the client says.
Bytes said(const std::u16string& text, uint8_t channel, uint32_t dest = kNone) {
  return Expected("NET_SIC_role_char")
      .u32(dest)
      .u8(channel)
      .u8(0)
      .u32(0)
      .u32(static_cast<uint32_t>(kMyType))
      .utf16(text, text.size() + 1)
      .done();
}

Bytes secretSaid(const std::u16string& name, const std::u16string& text, uint32_t dest) {
  Expected e("NET_SIC_role_char_secret");
  e.utf16(name, 32);
  // A private line carries a complete ordinary line on channel 13 behind the 32-unit name, so its
  // bytes are appended as they are.
  for (uint8_t b : said(text, 13, dest)) e.u8(b);
  return e.done();
}

class ChatBindingsNetTest : public BindingsTest {
 protected:
  void SetUp() override {
    BindingsTest::SetUp();
    RegisterLuaChat();
    NameMgr2::getInstance()->clear();
    faces.localId = kMe;
    faces.roleType = kMyType;
    faces.registerAll();
    // The faces and the script host are in place before the link connects, so whatever the server
    // sends already finds them.
    setManagerScriptHost(&cppLuaManagerHost());  // the scripts hear the lines
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    chat()->Init();
    // Gives the player a guild and a team with one teammate, so that the guild and team lines have
    // a group to go to.
    GuildMgr::getInstance()->_localGuildDesc.id = 5;
    TeamMgr* team = TeamMgr::getInstance();
    team->InitData();
    team->m_TeamID = 7;
    team->m_TeammatesInfo.push_back({});
    run("Recorders('Chat.Lite', 'Chat.Add', 'Chat.Del')"
        "UI_WndCreate('Chat', 10, 0) UI_WndShow('Chat', 0)"
        "chatFrame = UI_MainFrameCreate('Chat', 'main', 0, '200100010007001', 200, 100)"
        "chatBox = UI_EditCreate('Chat', 'input', chatFrame, '', 100, 30, '', 0)"
        "UI_EditAddtSpecialInfo(chatBox, '[Sword]', '<*E7|x>')");
    clearCalls();
  }
  void TearDown() override {
    chat()->Destroy();
    GuildMgr::getInstance()->_localGuildDesc.id = 0;
    TeamMgr::getInstance()->InitData();
    PackageManager::getInstance()->getItemMap(EICT_Bag)->clear();
    PackageManager::MsgCostId = 0;
    NameMgr2::getInstance()->clear();
    // Empty names unbind the three functions, so that no later test calls into a Lua state that is
    // gone.
    run("Chat_SetAddChatEventLite('') Chat_SetAddChatEvent('') Chat_SetDelChatEvent('')");
    // The faces are a member of this fixture, so they must be unregistered before it is destroyed.
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    BindingsTest::TearDown();
  }

  std::vector<Bytes> requests() { return fence.since(link.conn()); }
  // Joins the messages into one payload in the order given, so a name placed ahead of a line is
  // handled ahead of it.
  bool deliver(const std::vector<Bytes>& messages) {
    Bytes payload;
    for (const Bytes& m : messages) payload.insert(payload.end(), m.begin(), m.end());
    return link.deliver({payload});
  }

  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
  testnet::FencedRequests fence;
};

TEST_F(ChatBindingsNetTest, EachSendingBindingPutsItsLineOnTheWire) {
  // The long-range channel costs a horn in the bag.
  PackageManager::MsgCostId = 1400033;
  // The horn's type equals MsgCostId, so the bag holds the item the long-range row needs. TearDown
  // empties the bag and sets the id back to 0.
  tagStallGoodsInfo horn;
  horn.n64_Serial = 12;
  horn.typeID = 1400033;
  horn.goodsNum = 1;
  horn.iContainerType = EICT_Bag;
  (*PackageManager::getInstance()->getItemMap(EICT_Bag))[0] = horn;
  ASSERT_TRUE(deliver({names(kLin, u"Lin")}));
  struct Case {
    const char* what;
    std::string lua;
    std::vector<Bytes> wire;
  };
  // [Sword] is an entry of the box and becomes its markup. <b> is not, so its angle brackets each
  // turn into "*".
  const std::u16string sent = u"buy <*E7|x> *b*";
  // The script's kinds are not the wire's channels: 0, 1, 6 and the negative kind go to channel 0,
  // 2 to 3, 3 to 2, 4 to 4 and 5 to 6.
  const Case cases[] = {
      {"kind 0: near, translated",
       "Chat_SendChatInfo(0, 'buy [Sword] <b>', chatBox)",
       {said(sent, 0)}},
      {"kind 1: near", "Chat_SendChatInfo(1, 'buy [Sword] <b>', chatBox)", {said(sent, 0)}},
      {"kind 6: near", "Chat_SendChatInfo(6, 'buy [Sword] <b>', chatBox)", {said(sent, 0)}},
      {"kind -3: near", "Chat_SendChatInfo(-3, 'buy [Sword] <b>', chatBox)", {said(sent, 0)}},
      {"kind 2: guild", "Chat_SendChatInfo(2, 'buy [Sword] <b>', chatBox)", {said(sent, 3)}},
      {"kind 3: team", "Chat_SendChatInfo(3, 'buy [Sword] <b>', chatBox)", {said(sent, 2)}},
      {"kind 4: map", "Chat_SendChatInfo(4, 'buy [Sword] <b>', chatBox)", {said(sent, 4)}},
      {"kind 5: long-range", "Chat_SendChatInfo(5, 'buy [Sword] <b>', chatBox)", {said(sent, 6)}},
      {"UTF-8 crosses unconverted",
       "Chat_SendChatInfo(0, 'h\\195\\169', chatBox)",
       {said(u"h\u00e9", 0)}},
      {"a command sends nothing", "Chat_SendChatInfo(0, '~LUAUI=W,S,F', chatBox)", {}},
      {"a command of two fields is chat",
       "Chat_SendChatInfo(0, '~LUAUI=W,S', chatBox)",
       {said(u"~LUAUI=W,S", 0)}},
      {"an empty text sends nothing", "Chat_SendChatInfo(0, '', chatBox)", {}},
      {"no box sends nothing", "Chat_SendChatInfo(0, 'hi', 0)", {}},
      {"private talk by id, translated",
       "Chat_SendChatSiLiao(77, '[Sword]?', chatBox)",
       {said(u"<*E7|x>?", 13, 77)}},
      {"private talk without a box sends nothing", "Chat_SendChatSiLiao(77, 'hi', 0)", {}},
      {"private talk by a known name",
       "Chat_SendChatSiLiao2('Lin', '[Sword]')",
       {secretSaid(u"Lin", u"[Sword]", kLin)}},
      {"private talk by a name never seen: the all-ones id",
       "Chat_SendChatSiLiao2('Nobody', 'hi')",
       {secretSaid(u"Nobody", u"hi", kNone)}},
      {"guild talk, translated", "UI_SendChatGuild('[Sword]', chatBox)", {said(u"<*E7|x>", 3)}},
      {"guild talk with a bad box: untranslated",
       "UI_SendChatGuild('[Sword]', 0)",
       {said(u"[Sword]", 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(c.lua);
    // requests() returns only what came since the row before, so an unexpected message fails the
    // row that sent it, and an empty list means that nothing was sent.
    EXPECT_EQ(requests(), c.wire);
  }
}

// World-channel lines have no tab of their own and are not told; an
// announcement is what a kind-1 line of the server is.
TEST_F(ChatBindingsNetTest, ReceivedLinesReachTheBoundFunctionsWithTheirKinds) {
  run("Chat_SetAddChatEvent('Chat.Add')");
  // The channels are mapped back on arrival: 2 is told as kind 3, 3 as kind 2, and 10 without a
  // sender as kind 1. A line added by the script itself is kind 0.
  ASSERT_TRUE(deliver({names(kLin, u"Lin"), line(kLin, 2, u"team"), line(kLin, 3, u"guild"),
                       line(kNone, 10, u"announced")}));
  run("UI_ChatMsgAddMsg('system')");
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "Chat.Add(3,9001,0,Lin,,team,0,0,4294967295,2)",
                         "Chat.Add(2,9001,0,Lin,,guild,0,0,4294967295,2)",
                         "Chat.Add(1,0,0,,,announced,0,0,4294967295,2)",
                         "Chat.Add(0,0,0,,,system,0,0,4294967295,-1)",
                     }));
  clearCalls();
  run("Chat_SetAddChatEventLite('Chat.Lite')");
  ASSERT_TRUE(deliver({line(kLin, 4, u"both")}));
  // With both functions bound, a line is told to each once, the lite one first.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "Chat.Lite(4,9001,0,Lin,,both,0,0,4294967295,2)",
                         "Chat.Add(4,9001,0,Lin,,both,0,0,4294967295,2)",
                     }));
}

TEST_F(ChatBindingsNetTest, AnotherPlayersLuaLinkArrivesPlainAndAnAnnouncementsStays) {
  run("Chat_SetAddChatEvent('Chat.Add')");
  const std::string link = "<*TouchText;LuaEvent=Evil;LuaValue=1;Word=go;>";
  // Sent by role 9001, the Lua link loses its angle brackets to "*" while this equipment markup
  // beside it survives. Sent without a sender, the same link arrives unchanged.
  const std::string equip = "<*E12|a;b>";
  ASSERT_TRUE(
      deliver({names(kLin, u"Lin"), line(kLin, 4, u16(link + equip)), line(kNone, 10, u16(link))}));
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "Chat.Add(4,9001,0,Lin,,**TouchText;LuaEvent=Evil;LuaValue=1;Word=go;*" +
                             equip + ",0,0,4294967295,2)",
                         "Chat.Add(1,0,0,,," + link + ",0,0,4294967295,2)",
                     }));
}

}  // namespace
