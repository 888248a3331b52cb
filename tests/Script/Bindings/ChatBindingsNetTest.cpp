// The chat globals over a real connection to the test server: what the
// sending bindings put on the wire, read at the server as bytes, and the
// lines the server sends reaching the scripts' bound functions through
// the real chat manager and the script host. The roles and the world are
// the recording faces (the local player is role 1 of class 3); the scripts
// are real Lua.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Base/utf_text.h"
#include "BindingsFixture.h"
#include "BuildSettings.h"
#include "GCloudVoice/AppGCVoice.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StoreMgr.h"
#include "GameLogic/TeamMgr.h"
#include "Script/Bindings/Registrations.h"
#include "Script/ManagerFaces.h"
#include "Social/ChatMgr.h"
#include "Social/GuildMgr.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrEditBox.h"
#include "platform/voice/VoiceEngine.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"

namespace {

using screens::BindingsTest;
using testserver::Bytes;

constexpr uint32_t kMe = 1;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kLin = 9001;
constexpr int kMyType = 3;

ChatMgr* chat() { return ChatMgr::getInstance(); }

std::u16string u16(const std::string& utf8) {
  std::vector<WCHAR> units(utf8.size() + 1, 0);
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
  for (uint8_t b : said(text, 13, dest)) e.u8(b);
  return e.done();
}

class ChatBindingsNetTest : public BindingsTest {
 protected:
  void SetUp() override {
    BindingsTest::SetUp();
    RegisterLuaChat();
    RegistLuaOtherUI();
    NameMgr2::getInstance()->clear();
    faces.localId = kMe;
    faces.roleType = kMyType;
    faces.registerAll();
    setManagerScriptHost(&cppLuaManagerHost());  // the scripts hear the lines
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    chat()->Init();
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
    PackageManager::getInstance()->getItemMap(EICT_RoleWare)->clear();
    PackageManager::getInstance()->_mapItemOrder.clear();
    StoreMgr::getInstance()->_npcSID = 0;
    testitems::clearCatalogue();
    PackageManager::MsgCostId = 0;
    NameMgr2::getInstance()->clear();
    run("Chat_SetAddChatEventLite('') Chat_SetAddChatEvent('') Chat_SetDelChatEvent('')");
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    BindingsTest::TearDown();
  }

  std::vector<Bytes> requests() { return fence.since(link.conn()); }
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
  const std::u16string sent = u"buy <*E7|x> *b*";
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
    EXPECT_EQ(requests(), c.wire);
  }
}

// World-channel lines have no tab of their own and are not told; an
// announcement is what a kind-1 line of the server is.
TEST_F(ChatBindingsNetTest, ReceivedLinesReachTheBoundFunctionsWithTheirKinds) {
  run("Chat_SetAddChatEvent('Chat.Add')");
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
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "Chat.Lite(4,9001,0,Lin,,both,0,0,4294967295,2)",
                         "Chat.Add(4,9001,0,Lin,,both,0,0,4294967295,2)",
                     }));
}

TEST_F(ChatBindingsNetTest, AnotherPlayersLuaLinkArrivesPlainAndAnAnnouncementsStays) {
  run("Chat_SetAddChatEvent('Chat.Add')");
  const std::string link = "<*TouchText;LuaEvent=Evil;LuaValue=1;Word=go;>";
  const std::string equip = "<*E12|a;b>";
  ASSERT_TRUE(
      deliver({names(kLin, u"Lin"), line(kLin, 4, u16(link + equip)), line(kNone, 10, u16(link))}));
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "Chat.Add(4,9001,0,Lin,,**TouchText;LuaEvent=Evil;LuaValue=1;Word=go;*" +
                             equip + ",0,0,4294967295,2)",
                         "Chat.Add(1,0,0,,," + link + ",0,0,4294967295,2)",
                     }));
}

tagStallGoodsInfo& putIn(EItemConType con, int16_t slot, int64_t serial, unsigned type,
                         eGoodsInfoType kind = GoodsType_Equip) {
  tagStallGoodsInfo& item = (*PackageManager::getInstance()->getItemMap(con))[slot];
  item = tagStallGoodsInfo();
  item.n64_Serial = serial;
  item.typeID = type;
  item.eGoodsType = kind;
  item.byIndex = slot;
  item.goodsNum = 1;
  item.iContainerType = con;
  return item;
}

// The link's fields up to the gems of an item of type 1001, serial
// 5000000001, in bag slot 4, unowned and without gems.
const std::string kHead =
    "<*E1001|5000000001|1|4|1|0|0|0|0|0|0|0|0|0|4294967295|0|1|0|0|0|0|0|"
    "4294967295|4294967295|4294967295|4294967295|4294967295|";

TEST_F(ChatBindingsNetTest, ASharedItemGoesOutAsItsLinkOnTheChannel) {
  struct Case {
    const char* what;
    std::function<void(tagStallGoodsInfo&)> fill;
    std::string lua;
    std::string text;
    uint8_t channel;
  };
  const Case cases[] = {
      {"no attributes and no extensions, no channel: near",
       {},
       "UI_ShareEquipItem('5000000001')",
       kHead + "0|0|>",
       0},
      {"channel 3: team", {}, "UI_ShareEquipItem('5000000001', 3)", kHead + "0|0|>", 2},
      {"a channel that is text: near",
       {},
       "UI_ShareEquipItem('5000000001', '3')",
       kHead + "0|0|>",
       0},
      {"an extension of number 0 with a text",
       [](tagStallGoodsInfo& item) { item.m_strExterndData[7] = "Smith"; },
       "UI_ShareEquipItem('5000000001', 4)", kHead + "0|1|7|0|Smith|>", 4},
      {"attribute values of 0, -5 and 2^32 + 7",
       [](tagStallGoodsInfo& item) {
         item.equipAtt[0] = {3, 0};
         item.equipAtt[1] = {4, -5};
         item.equipAtt[2] = {5, (int64_t{1} << 32) + 7};
         item.m_iExterndData[99] = (int64_t{1} << 32) - 1;
       },
       "UI_ShareEquipItem('5000000001', 2)", kHead + "1|2|5|7|1|99|-1||>", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tagStallGoodsInfo& item = putIn(EICT_Bag, 4, 5000000001, 1001);
    if (c.fill) c.fill(item);
    run(c.lua);
    EXPECT_EQ(requests(), std::vector<Bytes>{said(u16(c.text), c.channel)});
  }
  run("UI_ShareEquipItem('77')");
  EXPECT_TRUE(requests().empty()) << "an unknown serial";
}

Bytes moveIn(int32_t con, int64_t serial, int16_t num, int16_t dst, uint32_t npc) {
  Expected e("NET_SIC_item_position_change");
  e.u32(static_cast<uint32_t>(con));
  e.u32(static_cast<uint32_t>(serial)).u32(static_cast<uint32_t>(serial >> 32));
  return e.u16(static_cast<uint16_t>(num)).u16(static_cast<uint16_t>(dst)).u32(npc).done();
}

TEST_F(ChatBindingsNetTest, SplitsAndSwapsAskTheServerToMoveInTheirContainer) {
  StoreMgr::getInstance()->_npcSID = 55;
  struct Case {
    const char* what;
    std::string lua;
    Bytes wire;
  };
  const Case cases[] = {
      {"a split in the bag", "UI_BagSendSplitItem(3, 7, 2)", moveIn(1, 31, 2, 7, kNone)},
      {"a swap in the bag by default", "UI_SendSwitchItem(3, 7)", moveIn(1, 31, 0, 7, kNone)},
      {"a swap in the storage", "UI_SendSwitchItem(3, 7, 4)", moveIn(4, 41, 0, 7, 55)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putIn(EICT_Bag, 3, 31, 2001, GoodsType_Item);
    putIn(EICT_RoleWare, 3, 41, 2001, GoodsType_Item);
    run(c.lua);
    EXPECT_EQ(requests(), std::vector<Bytes>{c.wire});
  }
}

TEST_F(ChatBindingsNetTest, TheBagsEquipmentOfAPositionAndItsOrder) {
  EquipTypeData ring;
  ring.posIndex = static_cast<EEquipPos>(6);
  testitems::addEquipType(3001, ring);
  putIn(EICT_Bag, 9, 91, 3001);
  putIn(EICT_Bag, 2, 21, 3001);
  putIn(EICT_Bag, 5, 51, 3001, GoodsType_Item);  // a plain item of the type
  putIn(EICT_Bag, 6, 61, 3001, GoodsType_Skill);
  EXPECT_EQ(eval("table.concat(UI_BagGetEquipsByPosIndex(6), ',')"), "21,91");
  EXPECT_EQ(eval("#UI_BagGetEquipsByPosIndex(7)"), "0");
  run("UI_BagSetItemOrder(21) UI_BagSetItemOrder(91, 258)");
  EXPECT_EQ(PackageManager::getInstance()->_mapItemOrder.at(21), 1);
  EXPECT_EQ(PackageManager::getInstance()->_mapItemOrder.at(91), 2) << "its low 8 bits";
}

TEST_F(ChatBindingsNetTest, ARecordButtonSendsItsVoiceMessageOnItsChannelWhenReleased) {
  AppGCVoice::destroyInstance();
  gcloud_voice::VoiceEngine::instance().reset();
  setVoiceAppInfo("1001", "voice-key");
  AppGCVoice::getInstance();
  run("talk = UI_BtnCreate('Chat', 'talk', chatFrame, '', '', '', '', '', '200100010008000', 0)"
      "Chat_RecodeType(talk, 4, 0)"
      "Chat_RecodeType(0, 3, 0)");
  auto* button = global<ZrButton>("talk");
  ASSERT_NE(button, nullptr);
  tick(0.016f);
  const engine::Vec2 at = button->convertToWorldSpace(engine::Vec2(10, 5));
  input()->touchBegan(1, at);
  input()->touchEnded(1, at);
  AppGCVoice::getInstance()->DoPoll();
  AppGCVoice::getInstance()->DoPoll();
  EXPECT_EQ(requests(), std::vector<Bytes>{said(u"[voice:voice-1]", 4)});
  AppGCVoice::destroyInstance();
  gcloud_voice::VoiceEngine::instance().reset();
}

// The sample chat window (data/sample/scripts/Chat.lua) as the run uses
// it: typed text with a face sent on near chat, and the lines told to it
// shown in its list.
TEST_F(ChatBindingsNetTest, TheSampleChatWindowSendsAFaceAndShowsTheLines) {
  std::ifstream file(std::string(build_settings::kSourceDir) + "/data/sample/scripts/Chat.lua");
  std::stringstream script;
  script << file.rdbuf();
  ASSERT_FALSE(script.str().empty());
  run(script.str());
  run("UI_EditSetInfo(Chat.box, 'hi ') Chat.Smile() Chat.Send()");
  EXPECT_EQ(requests(), std::vector<Bytes>{said(u"hi <Image=200200010084012>", 0)});
  EXPECT_EQ(eval("UI_EditGetInfo(Chat.box)"), "");
  ASSERT_TRUE(deliver({names(kLin, u"Wolfie"), line(kLin, 4, u"hello")}));
  EXPECT_EQ(eval("Chat.shown[#Chat.shown]"), "[Map] Wolfie: hello");
  EXPECT_EQ(eval("UI_ListGetCount(Chat.list)"), "1");
}

}  // namespace
