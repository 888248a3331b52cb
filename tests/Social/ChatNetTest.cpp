// The chat over a real connection to the test server: every line the
// server sends goes through the client's framing and dispatch, and every
// request the manager builds is read at the server as bytes. The roles,
// map, world and scripts are a recording face: roles in view are ids the
// test places, the word filter bans one word, and each command, bubble,
// script run and line told to the scripts is kept in order ("+text" for a
// new line, "-text" for a removed one). Texts come from a "String" table
// the data builder made ("T<id>").
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Base/ClientCfg.h"
#include "Base/SecretTalkCfg.h"
#include "Base/utf_text.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "GameLogic/TeamMgr.h"
#include "GameUI/MessageBoxUi.h"
#include "Social/ChatMgr.h"
#include "Social/GuildMgr.h"
#include "Social/SecretMgr.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrButton.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "support/BoxPictures.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/SkillBook.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "support/TestDirector.h"

namespace {

using testserver::Bytes;
using Names = std::vector<std::string>;

constexpr uint32_t kMe = 1;
// Stands for "nobody" as an addressee, but the tests also use it as the guild id of a role without
// a guild and as the receive_Time of lines that keep no arrival time.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kLin = 9001;
constexpr uint32_t kMei = 9002;
// Differs from the tag 2 that line() puts in by default, so the sender's type and the local role's
// type cannot be mixed up unnoticed.
constexpr int kMyType = 3;

// The ids put in the table; a notice a test expects needs its id here.
constexpr int kTexts[] = {175, 177, 178, 179, 233, 234, 2029, 2047, 13371, 13372};

// Text 234 alone has a place for a name: the purchase question fills it in ("T234 Horn"), while
// the server's refusal shows it as it stands ("T234 %s").
std::string t(int id) { return "T" + std::to_string(id) + (id == 234 ? " %s" : ""); }

// One folder for the whole run, made at first use, since every test reads the same table.
TempFolder& data() {
  static TempFolder folder("chat-net");
  return folder;
}

// Runs before each test. Creating a folder that exists is no error, so repeating it does no harm.
void buildTexts() {
  std::filesystem::create_directories(data().file("DB"));
  std::string csv = "ID:INTEGER,str:TEXT\n";
  for (int id : kTexts) csv += std::to_string(id) + "," + t(id) + "\n";
  testdb::buildTableOnce(data().file("DB/String.db"), "String", csv);
}

ChatMgr* chat() { return ChatMgr::getInstance(); }

// An item of the type in the bag, and the bag emptied.
void putInBag(int64_t serial, unsigned type) {
  // The record always goes to position 0 of the bag, so a second call replaces the first item
  // instead of adding one. LuaInputFromBag(slot, 0) relies on that position.
  tagStallGoodsInfo record;
  record.n64_Serial = serial;
  record.typeID = type;
  record.goodsNum = 1;
  record.iContainerType = EICT_Bag;
  (*PackageManager::getInstance()->getItemMap(EICT_Bag))[0] = record;
}
void emptyBag() { PackageManager::getInstance()->getItemMap(EICT_Bag)->clear(); }

// The faces with roles in view, a word filter and what is asked of them.
class ChatFaces : public testfaces::RecordedFaces {
 public:
  // An id missing here makes findRole return null, which is how a sender out of view is played.
  std::set<uint32_t> inView;
  // FilterText replaces exactly three bytes, so a banned word must be three bytes long: "bad" is,
  // and so is "传" in UTF-8. It must not be empty either, or the search would succeed for ever.
  std::string banned = "bad";
  // One list for all kinds of entry, so a test can check the order between them, such as a line
  // told before its bubble. did() of the fixture empties it.
  Names did;  // commands, bubbles, script runs and script lines, in order

  // Hands out a pointer to a stored id dressed up as a Role. It serves as a token only:
  // ShowTalkPaoPao casts it back to read the id, and nothing may use it as a real Role.
  Role* findRole(unsigned id) const override {
    if (!inView.count(id)) return nullptr;
    auto& slot = m_roles[id];
    if (!slot) slot = std::make_unique<uint32_t>(id);
    return reinterpret_cast<Role*>(slot.get());
  }
  void ShowTalkPaoPao(Role* role, const std::string& text) override {
    did.push_back("bubble " + std::to_string(*reinterpret_cast<uint32_t*>(role)) + " " + text);
  }
  // The brackets make an empty map name visible in the record.
  void GotoNPCForID(const std::string& map, int npc, int task) override {
    did.push_back("npc [" + map + "] " + std::to_string(npc) + " " + std::to_string(task));
  }
  void qdvpos(const engine::Vec2& p) override {
    did.push_back("qdvpos " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
  }
  void qdvreset() override { did.push_back("qdvreset"); }
  void setTestBlock(bool on) override { did.push_back("testBlock " + std::to_string(on)); }
  void logoutToLogin() override { did.push_back("logout"); }
  void FilterText(std::string& text) const override {
    // Each round removes one occurrence, and the "*" put in cannot form the word again, so the
    // loop ends.
    for (size_t at; (at = text.find(banned)) != std::string::npos;) text.replace(at, 3, "*");
  }
  void ToExeFile(const std::string& file) override { did.push_back("run " + file); }
  void OpenShowLayer(const std::string& window) override { did.push_back("show " + window); }
  // Only the name and the number of arguments are recorded; the values are dropped.
  int callFunction(const std::string& name, const std::vector<ScriptArg>& args) override {
    did.push_back("call " + name + " " + std::to_string(args.size()));
    return 0;
  }
  // Passes the line to the base first, so that its own record stays complete too.
  void LuaAppendMsg(const s_receive_chat_info& record) override {
    RecordedFaces::LuaAppendMsg(record);
    did.push_back("+" + record.chat_text);
  }
  void LuaDeleteMsg(const s_receive_chat_info& record) override {
    did.push_back("-" + record.chat_text);
  }
  void onManualAttackBtnPressed(int skill) override {
    did.push_back("attack " + std::to_string(skill));
  }
  // Null unless a test sets the scene; the leave questions need one to put their box on.
  engine::Node* worldScene() const override { return scene; }
  void returnToSelectRole() override { did.push_back("role selection"); }
  engine::Node* scene = nullptr;

 private:
  // Each id sits in its own allocation, so a pointer handed out stays valid as the map grows. It
  // is mutable because findRole is const.
  mutable std::map<uint32_t, std::unique_ptr<uint32_t>> m_roles;
};

// A line as the server sends it.
Bytes line(uint32_t code, uint32_t src, uint8_t channel, const std::u16string& text,
           uint32_t dest = kNone, uint8_t autoReply = 0, int32_t tag = 2) {
  // The fixed fields end at byte 27: 8 of header, three words of 4, two single bytes, the tag and
  // one more byte. The text follows with its closing zero unit. Code 0 is an accepted line, and
  // the tag arrives as iJob.
  return Expected("NET_SIS_role_char")
      .u32(code)
      .u32(src)
      .u32(dest)
      .u8(channel)
      .u8(autoReply)
      .u32(static_cast<uint32_t>(tag))
      .u8(0)
      .utf16(text, text.size() + 1)
      .done();
}

Bytes names(const std::vector<std::pair<uint32_t, std::u16string>>& list) {
  // After a zero code and the count, each entry is an id and a name padded to 32 units, however
  // short the name is.
  Expected e("NET_SIS_role_get_some_name");
  e.u32(0).u32(static_cast<uint32_t>(list.size()));
  for (const auto& [id, name] : list) e.u32(id).utf16(name, 32);
  return e.done();
}

// The golden bytes of a line the client says.
Bytes said(const std::u16string& text, uint8_t channel, uint32_t dest = kNone,
           int32_t tag = kMyType, uint8_t autoReply = 0) {
  // For "@badxy" this gives 8 bytes of header, 14 of fixed fields and 7 units with the closing
  // zero, 36 in all.
  return Expected("NET_SIC_role_char")
      .u32(dest)
      .u8(channel)
      .u8(autoReply)
      .u32(0)
      .u32(static_cast<uint32_t>(tag))
      .utf16(text, text.size() + 1)
      .done();
}

Bytes secretSaid(const std::u16string& name, const std::u16string& text, uint32_t dest) {
  Expected e("NET_SIC_role_char_secret");
  e.utf16(name, 32);
  // The ordinary line is copied whole, its own header included, behind 8 bytes of header and 64 of
  // name; hence it starts at byte 72.
  for (uint8_t b : said(text, 13, dest)) e.u8(b);
  return e.done();
}

Bytes gm(const std::u16string& order) {
  // The order fills a fixed field of 128 units, so the message is 264 bytes whatever its length.
  return Expected("NET_SIC_gm_command").utf16(order, 128).done();
}

std::u16string u16(const std::string& utf8) {
  // A UTF-8 byte never yields more than one UTF-16 unit, so the byte count plus one is room
  // enough, and the zero fill closes the text. The converter takes the room in bytes, hence the
  // factor 2.
  std::vector<WCHAR> units(utf8.size() + 1, 0);
  Utf8ToUtf16(utf8.c_str(), units.data(), static_cast<int>(units.size() * 2), 0);
  return std::u16string(units.data());
}

// Every test talks to singletons that outlive it, so SetUp brings each to a known state and
// TearDown puts it back. Requests, notices and did entries are collected as they come, and each
// reader takes what it returns, so a check sees only what happened since the one before.
class ChatNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buildTexts();
    // The old search paths and writable path are kept to be restored in TearDown, as the file
    // helper is shared with other tests.
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({data().path()});
    m_writable = files()->getWritablePath();
    // What the chat stores on disk, such as the quick slots, lands in a folder of this test's own.
    files()->setWritablePath(talkFolder.path());
    talkStore = std::make_unique<SecretTalkCfg>();
    SecretMgr::getInstance()->useStore(talkStore.get());
    // A name left from an earlier test would let lines through that should wait for one.
    NameMgr2::getInstance()->clear();
    faces.localId = kMe;
    faces.roleType = kMyType;
    faces.registerAll();
    // The connection has to stand before Init, which binds the chat's handlers to the client.
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    chat()->Init();
    faces.registerAll();  // Init registers the chat's own face of the system lines
    // Any id but kNone will do: guild chat is refused to a role without a guild, and most rows
    // need it allowed.
    GuildMgr::getInstance()->_localGuildDesc.id = 5;
    GuildMgr::getInstance()->_vecTalkDataList.clear();
    TeamMgr::getInstance()->InitData();
  }
  void TearDown() override {
    // Destroy goes first, while the client and the faces it may reach are still there.
    chat()->Destroy();
    SecretMgr::getInstance()->Reset();
    // The manager must let go of the store before the next line deletes it, or it would keep a
    // pointer to freed memory.
    SecretMgr::getInstance()->useStore(nullptr);
    talkStore.reset();
    files()->setWritablePath(m_writable);
    GuildMgr::getInstance()->_localGuildDesc.id = 0;
    TeamMgr::getInstance()->InitData();
    emptyBag();
    testitems::clearCatalogue();
    // A static that some tests change to another item; later tests count on this value.
    PackageManager::MsgCostId = 1400033;
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    files()->setSearchPaths(m_paths);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  // Joins all messages into one payload, so the client has to split them by their lengths, and
  // everything is handled before the call returns to the checks.
  bool deliver(const std::vector<Bytes>& messages) {
    Bytes payload;
    for (const Bytes& m : messages) payload.insert(payload.end(), m.begin(), m.end());
    return link.deliver({payload});
  }
  std::vector<Bytes> requests() { return fence.since(link.conn()); }
  // Writes each notice as "text/seconds" and empties the list, so every case sees only its own.
  Names noticeTexts() {
    Names out;
    for (const auto& [text, seconds] : faces.notices)
      out.push_back(text + "/" + std::to_string(seconds));
    faces.notices.clear();
    return out;
  }
  // Takes the entries and leaves the list empty; calling it without using the result discards what
  // came before.
  Names did() { return std::exchange(faces.did, {}); }
  static Names texts(int tab) {
    Names out;
    for (const s_receive_chat_info& r : chat()->m_receive_chat_array[tab])
      out.push_back(r.chat_text);
    return out;
  }
  // Puts both names in the cache. Without this, their lines on the tabs wait as parked lines
  // instead of being shown.
  void nameLin() { ASSERT_TRUE(deliver({names({{kLin, u"Lin"}, {kMei, u"Mei"}})})); }

  testdb::DataKeyScope key;
  ChatFaces faces;
  testnet::ServerLink link;
  testnet::FencedRequests fence;
  std::vector<std::string> m_paths;
  std::string m_writable;
  TempFolder talkFolder{"chat-talk"};
  // Given to SecretMgr as a bare pointer; the fixture owns it.
  std::unique_ptr<SecretTalkCfg> talkStore;
};

// --- Sending ---

TEST_F(ChatNetTest, RequestsHaveTheirLayouts) {
  struct Case {
    const char* what;
    std::function<void()> send;
    Bytes wire;
  };
  // The marker "~~gm " is five bytes and does not travel: "~~gm level 9" is sent as "level 9". In
  // the first row the "@" moves a line from channel 4 to 0, and "bad" stays in it.
  const Case cases[] = {
      {"an \"@\" line on the map channel: a near line, unfiltered, 36 bytes",
       [] { chat()->Send_Chat("@badxy", 4, kNone); }, said(u"@badxy", 0)},
      {"a private line by id", [] { chat()->Send_Chat("hi", 13, 77); }, said(u"hi", 13, 77)},
      {"a private line by name: the name, then the whole line at byte 72",
       [] { chat()->Send_Private_Chat("hi", 13, "Bob", 77); }, secretSaid(u"Bob", u"hi", 77)},
      {"a name of 17 units keeps 16",
       [] { chat()->Send_Private_Chat("hi", 13, "ABCDEFGHIJKLMNOPQ", 77); },
       secretSaid(u"ABCDEFGHIJKLMNOP", u"hi", 77)},
      {"a game-master order", [] { chat()->Send_Chat("~~gm level 9", 0, kNone); }, gm(u"level 9")},
      {"an order of 130 units keeps 128",
       [] { chat()->Send_Chat("~~gm " + std::string(130, 'x'), 0, kNone); },
       gm(std::u16string(128, u'x'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.send();
    // Comparing with a list of one also proves that nothing else was sent.
    EXPECT_EQ(requests(), std::vector<Bytes>{c.wire});
  }
  EXPECT_EQ(said(u"@badxy", 0).size(), 36u);
  EXPECT_EQ(secretSaid(u"Bob", u"hi", 77).size(), 100u);
  EXPECT_EQ(gm(u"x").size(), 264u);
}

TEST_F(ChatNetTest, WithoutALocalPlayerTheRoleTypeIsMinusOne) {
  // With no local player there is no type to read, so the tag goes out as -1, all bits set on the
  // wire.
  faces.localId.reset();
  chat()->Send_Chat("hello", 0, kNone);
  EXPECT_EQ(requests(), std::vector<Bytes>{said(u"hello", 0, kNone, -1)});
}

TEST_F(ChatNetTest, LongLinesAreCutTo1500UnitsBetweenWholeCharacters) {
  std::string cjk;
  for (int i = 0; i < 2000; ++i) cjk += "中";
  chat()->Send_Chat(cjk, 0, kNone);
  // 2000 characters of one unit each are cut at 1500.
  EXPECT_EQ(requests(), std::vector<Bytes>{said(std::u16string(1500, u'中'), 0)});
  // A character outside the basic plane across the cut is left out whole.
  chat()->Send_Chat(std::string(1499, 'a') + "\xF0\x9F\x98\x80" + "b", 0, kNone);
  // 1499 letters and a character of two units would make 1501. Half of it may not be sent, so the
  // line ends at 1499 and the "b" behind is lost as well.
  EXPECT_EQ(requests(), std::vector<Bytes>{said(std::u16string(1499, u'a'), 0)});
}

TEST_F(ChatNetTest, TypedLinesFollowTheirCommandsChecksAndCosts) {
  struct Case {
    const char* what;
    std::string text;
    int channel;
    // Empty where the row needs nothing beyond the fixture's state: a guild, no team and an empty
    // bag.
    std::function<void()> setUp;
    std::vector<Bytes> wire;
    Names did;
    Names notices;
  };
  const auto noGuild = [] { GuildMgr::getInstance()->_localGuildDesc.id = kNone; };
  // Sets both the team id and a member. InitData undoes both after the row.
  const auto team = [] {
    TeamMgr* team = TeamMgr::getInstance();
    team->m_TeamID = 7;
    team->m_TeammatesInfo.push_back({});
  };
  // Decree and long-range lines cost different items: 1400034 here, 1400033 below, the latter
  // being the default MsgCostId.
  const auto decreeItem = [] { putInBag(11, 1400034); };
  const auto horn = [] { putInBag(12, 1400033); };
  // The NPC id is read from byte 9, the length of "/qdv npc ", wherever the command stands. In
  // "abcdef /qdv npc 5" byte 9 falls inside "/qdv", no number is found there and the id becomes 0.
  // Commands match to the end: "/qdv pos" with a space behind it is plain chat.
  const Case cases[] = {
      {"the route to NPC 1203", "/qdv npc 1203", 0, {}, {}, {"npc [] 1203 0"}, {}},
      {"the command after other words: the id from byte 9",
       "abcdef /qdv npc 5",
       0,
       {},
       {},
       {"npc [] 0 0"},
       {}},
      {"/qdv pos", "/qdv pos", 0, {}, {}, {"qdvpos 0,0"}, {}},
      {"/qdv pos and a space is chat", "/qdv pos ", 2, team, {said(u"/qdv pos ", 2)}, {}, {}},
      {"the test block off", "/qdv noblock", 0, {}, {}, {"testBlock 0"}, {}},
      {"the test block on", "/qdv block", 0, {}, {}, {"testBlock 1"}, {}},
      {"the reset hook", "/qdv reset", 0, {}, {}, {"qdvreset"}, {}},
      {"the logout", "/qdv login", 0, {}, {}, {"logout"}, {}},
      {"the effects reload", "x /qdv loadxml", 0, {}, {}, {}, {}},
      {"~~gm alone", "~~gm", 0, {}, {}, {}, {}},
      {"~~gm and a space", "~~gm ", 0, {}, {}, {}, {}},
      {"~~gm skips its fifth byte", "~~gmXgo", 0, {}, {gm(u"go")}, {}, {}},
      {"a private line of one space", " ", 13, {}, {}, {}, {}},
      {"two spaces are said", "  ", 13, {}, {said(u"  ", 13, 77)}, {}, {}},
      {"an empty line", "", 0, {}, {}, {}, {t(2047) + "/2"}},
      {"the word filter", "so bad", 0, {}, {said(u"so *", 0)}, {}, {}},
      {"item markup goes unfiltered", "bad <*E12>", 0, {}, {said(u"bad <*E12>", 0)}, {}, {}},
      {"guild chat", "hi", 3, {}, {said(u"hi", 3)}, {}, {}},
      {"guild chat without a guild", "hi", 3, noGuild, {}, {}, {t(175) + "/2"}},
      {"team chat without a team", "hi", 2, {}, {}, {}, {t(175) + "/2"}},
      {"team chat", "hi", 2, team, {said(u"hi", 2)}, {}, {}},
      {"map chat", "hi", 4, {}, {said(u"hi", 4)}, {}, {}},
      {"channel 1 goes out through the map sender", "hi", 1, {}, {said(u"hi", 1)}, {}, {}},
      {"channel 9 unchanged", "hi", 9, {}, {said(u"hi", 9)}, {}, {}},
      {"decree with its item", "hear", 7, decreeItem, {said(u"hear", 7)}, {}, {}},
      {"long-range with its item", "hear", 6, horn, {said(u"hear", 6)}, {}, {}},
      {"long-range without item or prototype: nothing", "hear", 6, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.setUp) c.setUp();
    // The addressee 77 is passed in every row, but only the private rows on channel 13 may send
    // it.
    chat()->Send_Chat(c.text, c.channel, 77);
    EXPECT_EQ(requests(), c.wire);
    EXPECT_EQ(did(), c.did);
    EXPECT_EQ(noticeTexts(), c.notices);
    // No row may end in a question to the player. The text behind << is evaluated only when the
    // check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(faces.calls.empty()) << faces.calls.front();
    // The rows share one fixture, so what a setUp changed is undone here and not in TearDown.
    GuildMgr::getInstance()->_localGuildDesc.id = 5;
    TeamMgr::getInstance()->InitData();
    emptyBag();
    testitems::clearCatalogue();
    PackageManager::MsgCostId = 1400033;
  }
}

TEST_F(ChatNetTest, AMissingCostItemAsksToBuyAndTheBuyButtonOpensTheMall) {
  // The bag is empty, so a decree line sends nothing and asks with text 233.
  chat()->Send_Chat("hear", 7, kNone);
  EXPECT_EQ(faces.calls, (Names{"askTwoButton 提示|T233|购买|取消"}));
  // Another cost item, now with a known type: its name "Horn" goes into text 234. Without a known
  // type a long-range line asks nothing at all.
  PackageManager::MsgCostId = 1400099;
  testitems::addItemType(testitems::typeRow(1400099, PIT_YaoPin, "Horn"));
  chat()->Send_Chat("hear", 6, kNone);
  EXPECT_EQ(faces.calls,
            (Names{"askTwoButton 提示|T233|购买|取消", "askTwoButton 提示|T234 Horn|购买|取消"}));
  // Neither line was sent, and confirming the purchase will not send them later.
  EXPECT_TRUE(requests().empty()) << "the typed text is not kept";
  ASSERT_TRUE(faces.lastOk);
  // Plays the press on the buy button. The window's script has to run before its function is
  // called and the window shown, and the recorded order checks that.
  faces.lastOk();
  EXPECT_EQ(did(), (Names{"run Script/Mall.lua", "call Mall.main 0", "show Mall"}));
  // The item now present is the one MsgCostId names, so the same line goes through.
  putInBag(12, 1400099);
  chat()->Send_Chat("hear", 6, kNone);
  EXPECT_EQ(requests(), std::vector<Bytes>{said(u"hear", 6)}) << "the cost id the table set";
}

// --- Receiving ---

TEST_F(ChatNetTest, TabsKeepTheirCapsAndTellTheRemovalFirst) {
  // With the names known, the lines go straight to their tabs, which is where the caps apply.
  nameLin();
  struct Case {
    const char* what;
    uint8_t channel;
    int tab;
    size_t cap;
  };
  const Case cases[] = {
      {"near", 0, ERCC_Near, 20},         {"team", 2, ERCC_Team, 20},
      {"guild", 3, ERCC_Guild, 40},       {"map", 4, ERCC_Map, 20},
      {"long-range", 6, ERCC_Qianli, 20}, {"decree", 7, ERCC_Decree, 3},
      {"announcement", 10, ERCC_All, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Bytes> lines;
    // One line more than the tab holds, L0 to L<cap>, so exactly the last one pushes out exactly
    // the first.
    for (size_t i = 0; i <= c.cap; ++i)
      lines.push_back(line(0, kLin, c.channel, u"L" + u16(std::to_string(i))));
    ASSERT_TRUE(deliver(lines));
    const Names told = did();
    ASSERT_GE(told.size(), 3u);
    // The scripts hear of the removal before the addition, so they never have to hold more than
    // the cap.
    EXPECT_EQ(Names(told.end() - 2, told.end()), (Names{"-L0", "+L" + std::to_string(c.cap)}));
    const Names kept = texts(c.tab);
    ASSERT_EQ(kept.size(), c.cap);
    EXPECT_EQ(kept.front(), "L1");
    const s_receive_chat_info& last = chat()->m_receive_chat_array[c.tab].back();
    // An announcement has no sender's name, although the same role id is sent with it.
    EXPECT_EQ(last.send_role_name, c.channel == 10 ? "" : "Lin");
    // Compares two truths: the time is unset on each channel but decree, whose lines need it to
    // expire.
    EXPECT_EQ(last.receive_Time == kNone, c.channel != 7) << "decree lines keep their arrival";
    EXPECT_EQ(last.iJob, 2);
  }
  // The guild's own list has no such cap here: all 41 lines are in it, while the tab kept 40.
  ASSERT_EQ(GuildMgr::getInstance()->_vecTalkDataList.size(), 41u);
  const GuildTalkData& talk = GuildMgr::getInstance()->_vecTalkDataList.back();
  EXPECT_EQ(talk.strName, "Lin");
  EXPECT_EQ(talk.iIsITalk, 0);
  EXPECT_EQ(talk.strTalkInfo, "L40");
  EXPECT_GT(talk.TalkTime, 0);
}

TEST_F(ChatNetTest, LinesOfUnnamedSendersWaitForTheirNames) {
  // None of the names is cached yet, so the lines are neither shown nor told to the scripts, only
  // parked.
  ASSERT_TRUE(deliver(
      {line(0, kLin, 4, u"first"), line(0, kLin, 4, u"second"), line(0, kMei, 0, u"other")}));
  EXPECT_TRUE(texts(ERCC_Map).empty());
  EXPECT_TRUE(did().empty());
  EXPECT_EQ(chat()->m_receive_Temp.size(), 3u);
  // A full map tab takes the named lines without a removal: 40 on this path.
  nameLin();
  // One answer names both senders. Lin's two lines are released in their order, then Mei's.
  Names expected = {"+first", "+second", "+other"};
  EXPECT_EQ(did(), expected) << "every parked line of the sender, oldest first";
  EXPECT_TRUE(chat()->m_receive_Temp.empty());
  EXPECT_EQ(chat()->m_receive_chat_array[ERCC_Map].back().send_role_name, "Lin");

  std::vector<Bytes> full;
  // With "first" and "second" already there, twenty more lines leave the tab at its cap of 20.
  for (int i = 0; i < 20; ++i) full.push_back(line(0, kLin, 4, u"m"));
  ASSERT_TRUE(deliver(full));
  ASSERT_EQ(texts(ERCC_Map).size(), 20u);
  // Discards the additions and removals so far; only the late line is of interest.
  did();
  ASSERT_TRUE(deliver({line(0, 9005, 4, u"late")}));
  ASSERT_TRUE(deliver({names({{9005, u"Wu"}})}));
  // No "-" entry: a line released by its name is added beyond the ordinary cap, so the tab holds
  // 21.
  EXPECT_EQ(did(), (Names{"+late"}));
  EXPECT_EQ(texts(ERCC_Map).size(), 21u);
}

TEST_F(ChatNetTest, ParkedLinesAreBoundedOldestFirst) {
  // A small limit makes the fourth line the one too many: "a" is dropped with one log entry and
  // "b" becomes the oldest.
  chat()->m_maxParked = 3;
  android::LogCapture log;
  ASSERT_TRUE(deliver({line(0, 9100, 0, u"a"), line(0, 9101, 0, u"b"), line(0, 9102, 0, u"c"),
                       line(0, 9103, 0, u"d")}));
  ASSERT_EQ(chat()->m_receive_Temp.size(), 3u);
  EXPECT_EQ(chat()->m_receive_Temp.front().chat_text, "b");
  EXPECT_EQ(log.count("NET_SIS_role_char: "), 1u);
  // The manager is shared by all tests, so the limit is put back.
  chat()->m_maxParked = 200;
}

TEST_F(ChatNetTest, RefusalsShowTheirTexts) {
  struct Case {
    uint32_t code;
    uint8_t channel;
    Names notices;
  };
  // Code 10 depends on the channel: 6 shows text 234 with its place unfilled, 7 shows 233, and 2
  // shows nothing. Code 2 has no notice either.
  const Case cases[] = {
      {1, 0, {t(177) + "/2"}},
      {3, 0, {t(179) + "/2"}},
      {10, 6, {"T234 %s/2"}},
      {10, 7, {t(233) + "/2"}},
      {10, 2, {}},
      {21, 0, {t(2029) + "/2"}},
      {35, 0, {t(2029) + "/2"}},
      {30, 0, {t(178) + "/2"}},
      {40, 3, {t(175) + "/2"}},
      {50, 3, {t(175) + "/2"}},
      {2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(deliver({line(c.code, kLin, c.channel, u"no")}));
    EXPECT_EQ(noticeTexts(), c.notices);
  }
  // A refused line is not a line: it is neither shown nor parked, although its sender has no
  // cached name.
  EXPECT_TRUE(did().empty());
  EXPECT_TRUE(chat()->m_receive_Temp.empty());
}

TEST_F(ChatNetTest, ChannelsWithoutATabAreNeitherKeptNorTold) {
  // Names are cached first, so an empty tab here cannot be due to a line waiting for its name.
  nameLin();
  for (uint8_t channel : {1, 5, 8, 9, 11, 12, 21})
    ASSERT_TRUE(deliver({line(0, kLin, channel, u"x")}));
  EXPECT_TRUE(did().empty());
  for (int tab = 0; tab < ChatMgr::kTabs; ++tab) EXPECT_TRUE(texts(tab).empty()) << tab;
}

TEST_F(ChatNetTest, NearLinesRaiseTheBubbleOfARoleInView) {
  nameLin();
  // Only Lin is in view. Mei's near line is listed without a bubble.
  faces.inView = {kLin};
  ASSERT_TRUE(deliver({line(0, kLin, 0, u"hello"), line(0, kMei, 0, u"far"),
                       line(0, kLin, 4, u"map"), line(0, kLin, 0, u"")}));
  // The map line gets no bubble although its sender is in view, and an empty near line is listed
  // but raises none.
  EXPECT_EQ(did(), (Names{"+hello", "bubble 9001 hello", "+far", "+map", "+"}));
}

TEST_F(ChatNetTest, PrivateLinesAreFiledAndHandedToThePrivateTalk) {
  nameLin();
  ASSERT_TRUE(deliver({line(0, kLin, 13, u"psst", kMe), line(0, kMe, 13, u"back", kMei),
                       line(0, 9300, 13, u"stranger", kMe)}));
  // Private lines do not wait for names: the stranger's is filed at once, unlike on the other
  // tabs.
  EXPECT_EQ(texts(ERCC_SiLiao), (Names{"psst", "back", "stranger"}));
  const auto& partners = SecretMgr::getInstance()->m_mapSecretTalkData;
  ASSERT_EQ(partners.size(), 3u);
  // Partners are kept with the latest first, so the order is the reverse of arrival.
  EXPECT_EQ(SecretMgr::getInstance()->m_deqPlayerID, (std::deque<uint32_t>{9300, kMei, kLin}));
  EXPECT_EQ(partners.at(kLin).vecTalkList.at(0).strName, "Lin");
  EXPECT_EQ(partners.at(kMei).strName, "Mei") << "the own line names its addressee";
  // Marks a line as spoken by the local role, here because its source is kMe.
  EXPECT_EQ(partners.at(kMei).vecTalkList.at(0).iIsITalk, 1);
  EXPECT_EQ(partners.at(9300).strName, "") << "filed before the name is known";
}

TEST_F(ChatNetTest, TheAutomaticReplyAnswersAPartnerButNeverAReply) {
  nameLin();
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  struct Case {
    const char* what;
    int on;
    std::string reply;
    uint8_t incomingAutoReply;
    std::vector<Bytes> wire;
  };
  // The answer carries 1 in its auto-reply byte, and a line arriving with that byte set gets none.
  // Without this rule two clients with the setting on would answer each other for ever.
  const Case cases[] = {
      {"on: the reply, marked as one", 1, "away", 0, {said(u"away", 13, kLin, kMyType, 1)}},
      {"off", 0, "away", 0, {}},
      {"an empty reply", 1, "", 0, {}},
      {"another client's reply is not answered", 1, "away", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings->m_mapFunEvent[EAutoGame_TalkAutoBack] = c.on;
    settings->m_Talk_BackStrInfo = c.reply;
    ASSERT_TRUE(deliver({line(0, kLin, 13, u"are you there", kMe, c.incomingAutoReply)}));
    // Checked per row, so a reply sent in the wrong row cannot hide behind another.
    EXPECT_EQ(requests(), c.wire);
  }
  // The settings are shared, and any later private line would be answered if they stayed on.
  settings->m_mapFunEvent[EAutoGame_TalkAutoBack] = 0;
  settings->m_Talk_BackStrInfo.clear();
}

TEST_F(ChatNetTest, OwnLinesFollowTheCurrentLocalPlayer) {
  // Another role after a return to role selection: its own lines are its.
  faces.localId = 2;
  // A line of the local role needs no cached name, so "mine" is shown at once. The id that was
  // local in SetUp is now a stranger's, and its line waits.
  ASSERT_TRUE(deliver({line(0, 2, 4, u"mine"), line(0, kMe, 4, u"old me")}));
  EXPECT_EQ(texts(ERCC_Map), (Names{"mine"}));
  EXPECT_EQ(chat()->m_receive_Temp.size(), 1u) << "the former role is someone else now";
  ASSERT_TRUE(deliver({line(0, 2, 3, u"guild")}));
  ASSERT_EQ(GuildMgr::getInstance()->_vecTalkDataList.size(), 1u);
  EXPECT_EQ(GuildMgr::getInstance()->_vecTalkDataList[0].iIsITalk, 1);
}

TEST_F(ChatNetTest, ShortAndLyingLinesAreReadWithinTheMessage) {
  nameLin();
  android::LogCapture log;
  Bytes shortLine = line(0, kLin, 0, u"");
  // The fixed part takes 27 bytes, so 26 is one short of a whole line. It must be logged and
  // dropped, not read past its end.
  shortLine.resize(26);
  // Byte 4 is the low byte of the message's length. It has to match the new size, or the framing
  // would wait for bytes that never come and the chat would not see the message.
  shortLine[4] = 26;
  ASSERT_TRUE(deliver({shortLine}));
  EXPECT_EQ(log.count("NET_SIS_role_char: "), 1u);
  EXPECT_TRUE(did().empty());

  // No zero unit and a stray byte: the whole units up to the end.
  Bytes lying = line(0, kLin, 0, u"abc");
  // Takes off the closing zero unit; the "z" then leaves an odd byte at the end. The reader has to
  // stop at the message's length, as no terminator will stop it.
  lying.resize(lying.size() - 2);
  lying.push_back('z');
  lying[4] = static_cast<uint8_t>(lying.size());
  ASSERT_TRUE(deliver({lying}));
  EXPECT_EQ(did(), (Names{"+abc"}));

  // A received text is cut at 3000 bytes, between whole characters.
  ASSERT_TRUE(deliver({line(0, kLin, 0, std::u16string(1500, u'中'))}));
  std::string cut;
  for (int i = 0; i < 1000; ++i) cut += "中";
  // 1500 characters of three bytes are 4500, and the limit of 3000 falls exactly after 1000 of
  // them.
  EXPECT_EQ(texts(ERCC_Near).back(), cut);
}

TEST_F(ChatNetTest, OtherManagersLinesGoByChannel) {
  s_receive_chat_info system = systemChatLine("gold +5");
  // The flag decides: true sends the line to the notices alone, false to the tab of its channel.
  chat()->ShowInfoByChatChannel(system, true);
  EXPECT_EQ(faces.takeInfo, (Names{"gold +5"}));
  EXPECT_TRUE(did().empty()) << "only the bottom-left notices";
  chat()->ShowInfoByChatChannel(system, false);
  EXPECT_EQ(texts(ERCC_All), (Names{"gold +5"}));
  s_receive_chat_info secret = system;
  secret.send_channel = ESCC_SiLiao;
  secret.chat_text = "offline";
  chat()->ShowInfoByChatChannel(secret, false);
  EXPECT_EQ(texts(ERCC_SiLiao), (Names{"offline"}));
  // The system line has no sender, so its private talk is filed under kNone.
  EXPECT_EQ(SecretMgr::getInstance()->m_deqPlayerID, std::deque<uint32_t>{kNone});
  s_receive_chat_info near = system;
  near.send_channel = ESCC_Near;
  chat()->ShowInfoByChatChannel(near, false);
  // The near line left no entry: through this function it is not told to the scripts, while the
  // two earlier lines were.
  EXPECT_EQ(did(), (Names{"+gold +5", "+offline"}));
}

TEST_F(ChatNetTest, DestroyEmptiesTheTabsAndUnbinds) {
  nameLin();
  // One line is shown and one parked, so Destroy has both stores to empty.
  ASSERT_TRUE(deliver({line(0, kLin, 0, u"a"), line(0, 9400, 0, u"b")}));
  chat()->Destroy();
  EXPECT_EQ(link.client().handler_count("NET_SIS_role_char"), 0u);
  EXPECT_TRUE(texts(ERCC_Near).empty());
  EXPECT_TRUE(chat()->m_receive_Temp.empty());
  // The connection still works; the line simply finds no handler.
  ASSERT_TRUE(deliver({line(0, kLin, 0, u"c")}));
  EXPECT_TRUE(texts(ERCC_Near).empty());
  chat()->Init();
  // A second Init must not bind again, or each line would be handled twice.
  chat()->Init();
  EXPECT_EQ(link.client().handler_count("NET_SIS_role_char"), 1u);
}

TEST_F(ChatNetTest, DecreeLinesExpireAfterFortySeconds) {
  nameLin();
  ASSERT_TRUE(deliver({line(0, kLin, 7, u"old"), line(0, kLin, 7, u"new")}));
  // Moves the arrival 40000 ms back instead of waiting. The second line keeps its time and must
  // survive the same Update.
  chat()->m_receive_chat_array[ERCC_Decree][0].receive_Time -= 40000;
  did();
  chat()->Update();
  EXPECT_EQ(texts(ERCC_Decree), (Names{"new"}));
  EXPECT_EQ(did(), (Names{"-old"}));
}

}  // namespace

// --- The input line ---

// A typed line goes out on the channel its prefix names, without the
// prefix; the private target comes from the name cache and is kept.
TEST_F(ChatNetTest, TypedLinesGoOnTheChannelTheirPrefixChooses) {
  // The private rows find "Lin" by name in the cache and send her id.
  nameLin();
  const auto team = [] {
    TeamMgr::getInstance()->m_TeamID = 7;
    TeamMgr::getInstance()->m_TeammatesInfo.push_back({});
  };
  const auto horn = [] {
    PackageManager::MsgCostId = 1400033;
    putInBag(12, 1400033);
  };
  struct Case {
    const char* what;
    std::string text;
    std::function<void()> setUp;
    std::vector<Bytes> wire;
    Names did;
  };
  // The prefix picks the channel and is cut off before the body is filtered and sent. "/Lin "
  // leaves no body, which becomes one space, and a private line of a single space is dropped. "@传
  // " needs its item just as a direct long-range line does.
  const Case cases[] = {
      {"no prefix: near", "hello", {}, {said(u"hello", 0)}, {}},
      {"\"!!\": team", "!!hi", team, {said(u"hi", 2)}, {}},
      {"\"!~\": guild", "!~hi", {}, {said(u"hi", 3)}, {}},
      {"\"!\" and a letter: map", "!x", {}, {said(u"x", 4)}, {}},
      {"one byte is near", "!", {}, {said(u"!", 0)}, {}},
      {"long-range", "@传 hello", horn, {said(u"hello", 6)}, {}},
      {"the body alone is filtered", "!!so bad", team, {said(u"so *", 2)}, {}},
      {"a private line to a cached name", "/Lin hi", {}, {said(u"hi", 13, kLin)}, {}},
      {"a private target without text: one space, dropped", "/Lin ", {}, {}, {}},
      {"a name the cache does not hold", "/Nobody hi", {}, {}, {}},
      {"a client command", "/qdv pos", {}, {}, {"qdvpos 0,0"}},
      {"a window command", "~LUAUI=a,b,c", {}, {}, {}},
      {"a game-master order", "~~gmXgo", {}, {gm(u"go")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.setUp) c.setUp();
    // The channel a row chose stays in the shared manager, so each row also shows that its prefix
    // overrides the one before.
    chat()->SendTalk(c.text);
    EXPECT_EQ(requests(), c.wire);
    EXPECT_EQ(did(), c.did);
    TeamMgr::getInstance()->InitData();
    emptyBag();
  }
  // The last private target found stays the input line's, so the box
  // gets its prefix back and a later line needs no cache.
  chat()->SendTalk("/Lin hi");
  (void)requests();
  uint32_t id = 0;
  std::string name;
  // Reads back the target that the private line just sent has set.
  chat()->GetChatTargetInfo(id, name);
  EXPECT_EQ(id, kLin);
  EXPECT_EQ(name, "Lin");
  // Leading spaces do not hide the prefix, and the one given back is built from the stored target.
  EXPECT_EQ(chat()->LuaBackChatInput("  /Lin hi"), "/Lin ");
  // With the cache empty the id can come only from the target kept by the earlier line.
  NameMgr2::getInstance()->clear();
  chat()->SendTalk("/Lin again");
  EXPECT_EQ(requests(), std::vector<Bytes>{said(u"again", 13, kLin)});
}

// A keyword in the prefix used to shift the cut into the body, and a bare
// prefix to be cut past its end.
TEST_F(ChatNetTest, TheCutTakesThePrefixAsTypedBeforeTheFilter) {
  PackageManager::MsgCostId = 1400033;
  putInBag(12, 1400033);
  // Three bytes like "bad", as the test's filter requires, and part of the prefix itself. Filtered
  // first, "@传 " would shrink from five bytes to three, and cutting five would take two letters of
  // "hello".
  faces.banned = "传";
  chat()->SendTalk("@传 hello");
  EXPECT_EQ(requests(), std::vector<Bytes>{said(u"hello", 6)});
  std::string name;
  chat()->SetChannel(IT_Qianli);
  // The text is a byte shorter than the full prefix with its space, so the cut must stop at the
  // end. The lone "!" below is the same for the two-byte team prefix.
  EXPECT_EQ(chat()->LuaCutSendInfoText("@传", name), "");
  chat()->SetChannel(IT_Team);
  EXPECT_EQ(chat()->LuaCutSendInfoText("!", name), "");
}

TEST_F(ChatNetTest, PrefixesAndTheirTexts) {
  // For each text: the channel it selects, the body left after the cut, the private name found in
  // it, and the prefix the box gets back after sending.
  const struct {
    std::string text;
    int tag;
    std::string cut, name, back;
  } cases[] = {
      {"", IT_Near, "", "", ""},
      {"a", IT_Near, "a", "", ""},
      {"hi there", IT_Near, "hi there", "", ""},
      {"!!go", IT_Team, "go", "", "!!"},
      {"!~go", IT_Guild, "go", "", "!~"},
      {"!go", IT_Map, "go", "", "!"},
      {"@传 go", IT_Qianli, "go", "", "@传 "},
      {"/Lin go on", IT_SiLiao, "go on", "Lin", ""},
      {"/ go", IT_SiLiao, "go", "", ""},
      {"/Lin", IT_SiLiao, "", "Lin", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Must come before the cut, which goes by the channel chosen here and not by the text alone.
    chat()->ChangeTalkChannel(c.text);
    EXPECT_EQ(chat()->m_InputChannel, c.tag);
    std::string name;
    EXPECT_EQ(chat()->LuaCutSendInfoText(c.text, name), c.cut);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(chat()->LuaBackChatInput(c.text), c.back) << "no private target yet";
  }
  // Only the marker is removed here, one byte or two, with no regard to a name: "/x" leaves "x".
  for (const auto& [typed, old] : std::vector<std::pair<std::string, std::string>>{
           {"", ""}, {"~x", "x"}, {"/x", "x"}, {"!!x", "x"}, {"!~x", "x"}, {"!x", "x"}, {"x", "x"}})
    EXPECT_EQ(ChatMgr::GetOldInputInfoText(typed), old) << typed;
  // Blocking one channel must not touch the others, so two unblocked ones are asked as well.
  chat()->SetForbiddenChatChannel(IT_Team, true);
  EXPECT_TRUE(chat()->LuaCheckShield(ESCC_Team));
  EXPECT_FALSE(chat()->LuaCheckShield(ESCC_Guild));
  EXPECT_FALSE(chat()->LuaCheckShield(ESCC_Near));
  EXPECT_EQ(ChatMgr::my_strnicmp("HeLLo", "hello", 5), 0);
  EXPECT_LT(ChatMgr::my_strnicmp("abc", "abd", 3), 0);
  EXPECT_EQ(ChatMgr::my_strnicmp("ab", "ab", 10), 0) << "stops at the end of the first";
  EXPECT_EQ(ChatMgr::my_strnicmp("abX", "abY", 2), 0);
}

TEST_F(ChatNetTest, QuickSlotsAreLinesOfTheRolesSettings) {
  // iQuickPut is set to let the potion be placed in a slot.
  testitems::addItemType([] {
    ItemTypeData potion = testitems::typeRow(1101, PIT_YaoPin, "potion");
    potion.iQuickPut = 1;
    return potion;
  }());
  putInBag(21, 1101);
  chat()->LuaInputFromBag(1, 0);
  // The same bag item again, in another slot: an item sits in one slot at a time, so slot 1
  // becomes empty.
  chat()->LuaInputFromBag(3, 0);
  // Slot 10 does not exist. Writing to it is ignored, and reading it below gives 0 and 0.
  chat()->SaveQuickKey(10, 5, 1);  // no such slot
  // Start values that no read returns, so it shows that GetQuickKey writes both, even for an empty
  // slot.
  int32_t id = -1;
  uint32_t kind = 9;
  chat()->GetQuickKey(1, id, kind);
  EXPECT_EQ(std::make_pair(id, kind), std::make_pair(0, 0u)) << "the same item leaves slot 1";
  chat()->GetQuickKey(3, id, kind);
  EXPECT_EQ(std::make_pair(id, kind), std::make_pair(1101, 1u));
  chat()->GetQuickKey(10, id, kind);
  EXPECT_EQ(std::make_pair(id, kind), std::make_pair(0, 0u));
  // Slot 7 was empty, so the exchange moves the potion there and leaves 3 empty; both ends are
  // then looked for in the file.
  chat()->SwitchQuickKey(3, 7);

  std::ifstream file(talkFolder.file("ClientConfig.cfg"));
  const std::string stored((std::istreambuf_iterator<char>(file)), {});
  EXPECT_NE(stored.find("[set_1]"), std::string::npos) << stored;
  EXPECT_NE(stored.find("NewQuickKeyId_7=1101"), std::string::npos) << stored;
  EXPECT_NE(stored.find("NewQuickKeyType_7=1"), std::string::npos) << stored;
  EXPECT_NE(stored.find("NewQuickKeyId_3=0"), std::string::npos) << stored;

  // Init clears the slots in memory only. The zero read next proves it, so the potion found after
  // ReadQuickKey can have come only from the file.
  chat()->Init();  // the slots forgotten, then read back
  chat()->GetQuickKey(7, id, kind);
  EXPECT_EQ(id, 0);
  chat()->ReadQuickKey();
  chat()->GetQuickKey(7, id, kind);
  EXPECT_EQ(std::make_pair(id, kind), std::make_pair(1101, 1u));
}

TEST_F(ChatNetTest, AQuickSlotUsesWhatItHoldsUnlessTheRoleIsBusy) {
  // Other tests share the skill book, so it is emptied before this one and again at its end.
  testskills::forgetBook();
  SkillTypeData passive = testskills::row(20101);
  passive.iPassive = 1;
  for (const SkillTypeData& r : {testskills::row(10101), passive, testskills::toggle(30101)})
    testskills::addSkillType(r);
  for (int skill : {10101, 20101, 30101}) SkillManager::getInstance()->addSkill(skill, true);
  // Every row overwrites slot 0. Kind 1 is an item by its type, kind 2 a skill by its type without
  // the last two digits: 101 stands for skill 10101.
  const auto slot = [](int32_t id, uint32_t kind) { chat()->SaveQuickKey(0, id, kind); };
  const struct {
    const char* what;
    std::function<void()> setUp;
    Names did;
    bool used;  // a use request went out
  } cases[] = {
      {"a potion in the bag", [&] { slot(1101, 1), putInBag(21, 1101); }, {}, true},
      {"a potion not in the bag", [&] { slot(1101, 1); }, {}, false},
      {"an ordinary skill presses attack", [&] { slot(101, 2); }, {"attack 10101"}, false},
      {"a passive skill", [&] { slot(201, 2); }, {}, false},
      {"an empty slot", [&] { slot(0, 0); }, {}, false},
      {"while stalling", [&] { slot(101, 2), faces.attributes[10011] = 1; }, {}, false},
      {"while trading", [&] { slot(101, 2), faces.attributes[10012] = 1; }, {}, false},
      {"without a local player", [&] { slot(101, 2), faces.localId.reset(); }, {}, false},
  };
  // Each row checks both outcomes, because an item is used by a request to the server and an
  // ordinary skill by pressing attack, and neither may happen in place of the other.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.setUp();
    chat()->OnUseItemIndex(0);
    EXPECT_EQ(did(), c.did);
    EXPECT_EQ(!requests().empty(), c.used);
    // Stalling and trading are attributes of the role; left set, they would block every later row.
    faces.attributes.clear();
    faces.localId = kMe;
    emptyBag();
  }
  // A toggle is switched over at each use.
  slot(301, 2);
  // The state is read first and compared with its opposite, so the test does not depend on how the
  // skill starts.
  const bool was = SkillManager::getInstance()->getSkillDataByType(301)->activity;
  chat()->OnUseItemIndex(0);
  EXPECT_EQ(SkillManager::getInstance()->getSkillDataByType(301)->activity, !was);
  chat()->OnUseItemIndex(0);
  EXPECT_EQ(SkillManager::getInstance()->getSkillDataByType(301)->activity, was);
  // An index beyond the slots has to return without using anything.
  chat()->OnUseItemIndex(12);  // no such slot
  testskills::forgetBook();
}

// The two questions before leaving: a box over the scene, whose OK decides.
TEST_F(ChatNetTest, TheLeaveQuestionsAskAndOkDecides) {
  engine::Scene* scene = startTestDirector();
  boxpictures::BoxPictures pictures;
  faces.scene = scene;
  // Looks the box up anew each time, as an answered box is gone and an old pointer to it must not
  // be used.
  const auto box = [&]() { return dynamic_cast<MessageBoxUi*>(scene->getChildByTag(109)); };
  chat()->BackLoginAsk();
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->getLocalZOrder(), 99998);
  // Two confirmations within 0.1 s leave one return, 0.1 s after the second.
  boxpictures::tap(box()->getOkButton());
  EXPECT_EQ(box(), nullptr) << "an answered box leaves";
  engine::Director::getInstance()->tick(0.05f);
  // A second confirmation at 0.05 s starts the wait over. At 0.10 s and 0.14 s nothing may have
  // happened yet; at 0.16 s, past 0.05 + 0.1, the return comes.
  chat()->DesideBackLogin();
  engine::Director::getInstance()->tick(0.05f);
  engine::Director::getInstance()->tick(0.04f);
  EXPECT_EQ(did(), Names{});
  engine::Director::getInstance()->tick(0.02f);
  EXPECT_EQ(did(), Names{"role selection"});
  // Half a second more shows that the first confirmation's return was replaced and not merely
  // delayed.
  engine::Director::getInstance()->tick(0.5f);
  EXPECT_EQ(did(), Names{});

  chat()->ExitGameAsk();
  ASSERT_NE(box(), nullptr);
  // Asking alone must not end the game; only the tap on OK does.
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
  boxpictures::tap(box()->getOkButton());
  EXPECT_TRUE(engine::Director::getInstance()->isEnded());
  // The faces let go of the scene before the director is reset, so they hold no pointer to it
  // afterwards.
  faces.scene = nullptr;
  engine::Director::getInstance()->reset();
}
