// The face-to-face trade over a real connection, with the local player and
// a partner in view built as the world builds them and the trade window a
// real Lua script: the bytes of every request, the invitation checks, the
// queue of invitations with its red-point event, both offers in both
// layouts, withdrawals, locks, money, cancel and finish with the bag marks
// they leave, the error texts, and messages too short to read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayerSource.h"
#include "Script/CppLua.h"
#include "Script/LuaEventManage.h"
#include "Script/ManagerFaces.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "support/CaseNames.h"
#include "support/ExpectedBytes.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/PlayerTest.h"
#include "support/TableFiles.h"
#include "testserver/Fields.h"
#include "testserver/ItemRecords.h"

namespace {

using testserver::Bytes;
using testserver::Fields;

constexpr uint32_t kLocalId = 7;  // the fixture's local player
constexpr uint32_t kPartner = 9001;
constexpr uint32_t kStranger = 9002;  // in view, never named
constexpr uint32_t kPotion = 1001001;
constexpr uint32_t kRing = 2009001;
constexpr int64_t kBagPotion = 5001;
constexpr int64_t kBagRing = 5002;
// A double keeps integers exactly only up to 2^53, so this value would round to 9007199254740992
// on its way through one. Used as a serial or an amount, it shows that all 64 bits travel.
constexpr int64_t kAboveDoubles = (int64_t{1} << 53) + 1;

// Rows named "text N" repeat their own ID, so a failed comparison of notices shows which row was
// looked up. The texts are matched word for word in the tests below.
constexpr const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES
  (153, 'level too low'), (154, 'busy'), (155, 'too far'), (156, 'refused'), (159, 'text 159'),
  (160, 'trade done'), (161, 'trade failed'), (162, 'trade cancelled'), (2036, 'text 2036'),
  (2038, 'text 2038'), (2145, 'text 2145'), (2148, 'text 2148'), (13043, 'own invitation'),
  (13173, 'text 13173'), (13174, 'text 13174'), (13175, 'text 13175'),
  (13176, 'text 13176'), (13178, 'text 13178');
)sql";

// The trade window and the red-point listener, recording what they get.
constexpr const char* kWindow = R"lua(
events = {}
local function note(...)
  local parts = {}
  for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  events[#events + 1] = table.concat(parts, '|')
end
DealWindow = { OnTrade = note }
MainMenu = { OpenDealUI = function(...) note('OpenDealUI', select('#', ...)) end }
function OnRedPoint(...) note('RedPoint', ...) end
)lua";

// The names the fixture hands to its recorder. A new request has to be added here too, or
// requests() will not return it and a test that expects silence proves nothing about it.
const std::vector<std::string> kRequests = {
    "NET_SIC_exchange_request",     "NET_SIC_exchange_request_result", "NET_SIC_add_exchange",
    "NET_SIC_cancel_exchange_item", "NET_SIC_exchange_money",          "NET_SIC_exchange_item_lock",
    "NET_SIC_exchange_cancel",      "NET_SIC_exchange_verify",
};

// Appends a 64-bit value as two 32-bit words, low word first. For kAboveDoubles these are 1 and
// 2097152. The unsigned cast before the shift keeps a negative value's sign out of the arithmetic.
// It takes a reference, so callers need a named Expected and not a temporary.
Expected& u64(Expected& e, int64_t v) {
  return e.u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}

// Bodies start at offset 8, behind the header. The message always names the inviter first and the
// invited second, so the receiver has to compare both with its own id to learn who the partner is.
Bytes requestResult(uint32_t code, uint32_t inviter, uint32_t invited) {
  return Fields(20)
      .put(8, code)
      .put(12, inviter)
      .put(16, invited)
      .message("NET_SIS_exchange_request_result");
}
Bytes invitation(uint32_t inviter) {
  return Fields(12).put(8, inviter).message("NET_SIS_exchange_request");
}
// The serial fills bytes 16 to 23, which puts the slot at 24 and the count at 28. The slot is
// signed so that a test can send -1. A code other than 0 makes the same message a refusal.
Bytes ownPlaced(int64_t serial, int32_t slot, uint32_t count, uint32_t code = 0) {
  return Fields(32)
      .put(8, code)
      .put(12, kPartner)
      .put(16, serial)
      .put(24, slot)
      .put(28, count)
      .message("NET_SIS_add_exchange_to_src");
}
// The partner's item as the server writes it, in either layout.
Bytes partnerPlaced(uint32_t from, int32_t slot, uint32_t count, const testserver::ItemRecord& item,
                    bool wide) {
  // The name and the record size depend on the same flag and have to change together. The record
  // starts at offset 20 in both layouts, and the count at 16 stands apart from the count inside
  // the record.
  const char* name = wide ? "NET_SIS_add_exchange_to_dest_ex" : "NET_SIS_add_exchange_to_dest";
  return Fields(20 + (wide ? testserver::kEquipSize64 : testserver::kEquipSize))
      .put(8, from)
      .put(12, slot)
      .put(16, count)
      .bytes(20, testserver::itemRecord(item, wide))
      .message(name);
}
// The serial sits at offset 20, straight after the two ids, and so is not aligned to 8 bytes. The
// message has no slot and no side: the receiver can find the item only by its serial.
Bytes withdrawn(int64_t serial, uint32_t code = 0) {
  return Fields(28)
      .put(8, code)
      .put(12, kPartner)
      .put(16, kLocalId)
      .put(20, serial)
      .message("NET_SIS_cancel_exchange_item");
}
Bytes lockReport(uint32_t who, uint32_t code = 0) {
  return Fields(16).put(8, code).put(12, who).message("NET_SIS_exchange_item_lock");
}
// The amount comes before the id here: 8 bytes at 12, then the id at 20.
Bytes moneyReport(int64_t money, uint32_t who, uint32_t code = 0) {
  return Fields(24).put(8, code).put(12, money).put(20, who).message("NET_SIS_exchange_money");
}
Bytes finishReport(uint32_t code) {
  return Fields(16).put(8, code).put(12, kPartner).message("NET_SIS_exchange_finish");
}
// Unlike the finish report, a cancel carries no code, only the partner's id.
Bytes cancelReport() { return Fields(12).put(8, kPartner).message("NET_SIS_exchange_cancel"); }
// A 16-byte head and one 68-byte entry: the id at 16, then room for 32 UTF-16 units from 20 up to
// 84. "Lin" lands at 20, 22 and 24. Nothing here checks the length, so a name must not exceed 32
// units.
Bytes nameAnswer(uint32_t id, const std::u16string& name) {
  Fields f(16 + 68);
  f.put(8, int32_t{0}).put(12, int32_t{1}).put(16, id);
  for (size_t i = 0; i < name.size(); ++i) f.put(20 + 2 * i, name[i]);
  return f.message("NET_SIS_role_get_some_name");
}

// Plays the server's part by hand: a test delivers built messages over the link, then reads back
// the three things the trade manager can cause, which are script calls (events), notices and
// requests. Each of these readers empties its record, so a test compares only what came since the
// last look. The managers are singletons that outlive a test, hence the cleaning at both ends.
class TradeNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // A database already in place is kept as it is, so its rows are the ones the expected notices
    // are compared with.
    if (!std::filesystem::exists(data().file("DB/String.db"))) {
      ASSERT_TRUE(
          testdb::buildFromSql(data().file("DB/String.db"), build_settings::kDataKey, kTexts));
    }
    CppLua::getInstance();
    setManagerScriptHost(&cppLuaManagerHost());
    setManagerRoles(&roleManagerManagerRoles());
    setManagerWidgets(&faces);
    local->_level = 10;
    partner = setUp(new testrole::TexturedPlayer(), kPartner, at(13, 10));  // 144 px away
    partner->_level = 5;
    setUp(new testrole::TexturedPlayer(), kStranger, at(11, 10))->_level = 5;
    addType(kPotion, PIT_YaoPin, "Small HP Potion");
    addType(kRing, PIT_Equip, "Copper Ring");
    items()->_pocket.clear();
    // The bag every test starts from: fifteen potions in slot 0 and one ring in slot 3. Offers use
    // other slot numbers on purpose in places, since a slot of the offer has nothing to do with
    // the slot in the bag.
    place(0, kBagPotion, kPotion, 15);
    place(3, kBagRing, kRing, 1);
    run(kWindow);
    LuaEventManage::getInstance()->Register("TradeMark", "UPDATE_RED_POINT_TIP", "OnRedPoint");
    trade()->SetLuaCallFunc("DealWindow.OnTrade");
    trade()->Init();
    forget();
  }
  // Destroy takes the manager's handlers off the connection before the base class ends it. The
  // widgets pointer is reset because it refers to faces, a member that dies with this fixture.
  void TearDown() override {
    trade()->Destroy();
    LuaEventManage::getInstance()->Unregister("TradeMark");
    items()->_pocket.clear();
    testitems::clearCatalogue();
    setManagerWidgets(nullptr);
    PlayerTest::TearDown();
  }

  static ExchangeBusinessMgr* trade() { return ExchangeBusinessMgr::getInstance(); }
  static PackageManager* items() { return PackageManager::getInstance(); }
  static void addType(uint32_t id, ePackageItemType kind, const char* name) {
    testitems::addItemType(testitems::typeRow(id, kind, name));
  }
  // The slot is written twice, as the key and as byIndex, and the two have to agree. Clear comes
  // first so that no field keeps a value from an earlier item.
  static void place(int16_t slot, int64_t serial, uint32_t typeId, int count) {
    tagStallGoodsInfo& r = items()->_pocket[slot];
    r.Clear();
    r.byIndex = slot;
    r.n64_Serial = serial;
    r.typeID = typeId;
    r.goodsNum = count;
  }
  // Also false when the bag no longer has the serial, so a false result alone does not prove that
  // the item is still there and unmarked.
  static bool marked(int64_t serial) {
    const tagStallGoodsInfo* item = items()->getItem(EICT_Bag, serial);
    return item && item->m_bTrade;
  }
  static std::string text(int id) { return StringMgr::getInstance()->getString(id); }

  // What the script got since the last call, one line per call.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    lua_getglobal(L, "events");
    const int n = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= n; ++i) {
      // The table is on top of the stack at the start of each pass, because the string pushed here
      // is popped again below. The string is copied into the vector before that pop, as Lua
      // guarantees the pointer only while the value is on the stack.
      lua_rawgeti(L, -1, i);
      out.push_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // Emptied only after the copy. Calling events() and ignoring the result is therefore how a
    // test discards what its preparation caused.
    run("events = {}");
    return out;
  }
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    // Every notice is also checked to be shown for 2 seconds, so each test that reads notices
    // checks the duration as well.
    for (const auto& [t, seconds] : faces.notices) {
      EXPECT_EQ(seconds, 2) << t;
      out.push_back(t);
    }
    faces.notices.clear();
    return out;
  }
  // The trade requests the server got since the last call, in order.
  std::vector<Bytes> requests() {
    forget();
    std::vector<Bytes> out;
    for (const auto& r : trades.recorded()) out.push_back(r.bytes);
    trades.clear();
    return out;
  }
  // A trade open with the partner, the window's opening taken.
  void opened() {
    // The local player is the inviter here. A failed ASSERT leaves only this helper and not the
    // calling test, which then runs on without an open trade.
    ASSERT_TRUE(link.deliver({requestResult(0, kId, kPartner)}));
    ASSERT_EQ(trade()->m_ExchangeRoleID, kPartner);
    events();
    // The tests use the two names interchangeably. Should the fixture's id change, messages built
    // with kLocalId would name somebody else, so this stops the build instead.
    static_assert(kLocalId == kId);
  }

  // Built from link, which belongs to a base class and so exists before this member.
  testserver::PlayerMoves trades{link.server(), kRequests};
  testfaces::RecordedFaces faces;
  Player* partner = nullptr;
};

// Every request, each from its call path, in the order sent.
TEST_F(TradeNetTest, EveryRequestHasItsBytes) {
  trade()->InvitePlayerExchange(kPartner);
  // The argument and the code on the wire have opposite senses: 0 refuses and is sent as 1, while
  // 1 agrees and is sent as 0.
  trade()->DesideToExchange(kStranger, 0);
  trade()->DesideToExchange(kPartner, 1);
  trade()->AddExchangeItem(kBagPotion, 3);
  // A withdrawal is asked for by slot but sent by serial. The manager learns which serial slot 4
  // holds only from this report, so it has to arrive before the cancel below.
  ASSERT_TRUE(link.deliver({ownPlaced(kBagPotion, 4, 3)}));
  trade()->CancelExchangeItemAny(4);
  trade()->AddExchangeMoney(kAboveDoubles);
  trade()->ExchangeItemLock();
  trade()->ExchangeVertify();
  // The role state is what ties walking to the trade. It is set by hand because no message here
  // sets it, and put back to 0 afterwards.
  local->setAttribute(ERA_Exchange, 1);
  local->runPathTo(at(12, 10), 3017);  // walking a path while trading cancels it
  local->setAttribute(ERA_Exchange, 0);

  // Named variables, because u64 takes its Expected by reference and cannot bind to a temporary.
  Expected money("NET_SIC_exchange_money");
  Expected added("NET_SIC_add_exchange");
  Expected withdrawal("NET_SIC_cancel_exchange_item");
  const std::vector<Bytes> want = {
      Expected("NET_SIC_exchange_request").u32(kPartner).done(),
      Expected("NET_SIC_exchange_request_result").u32(1).u32(kStranger).done(),
      Expected("NET_SIC_exchange_request_result").u32(0).u32(kPartner).done(),
      u64(added, kBagPotion).u32(3).done(),
      u64(withdrawal, kBagPotion).done(),
      u64(money, kAboveDoubles).done(),
      Expected("NET_SIC_exchange_item_lock").done(),
      Expected("NET_SIC_exchange_verify").u32(0).done(),
      Expected("NET_SIC_exchange_cancel").done(),
  };
  EXPECT_EQ(requests(), want);
  EXPECT_EQ(trade()->m_ExchangeRoleID, kPartner) << "agreeing takes the partner at once";
}

// One row of the invitation checks. A row with sent false and a null notice is a refusal the
// player is told nothing about.
struct Invitation {
  const char* name;
  uint32_t target;
  float partnerX;  // pixels right of the local player
  int localLevel;
  int targetLevel;
  int busyState;       // a role state of the local player set to 1; 0 none
  const char* notice;  // null for none
  bool sent;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// Invitation. Failures then show the row's name.
void PrintTo(const Invitation& c, std::ostream* os) { *os << c.name; }

// The distance limit is inclusive: 144.0 passes and 144.1 does not. The last three rows break
// several rules at once, and the notice shows which was tested first. Id 9999 alone is refused
// silently, but with a local level of 0 it gives "level too low", so the own level comes before
// the lookup. After that come the target's level, the stall and the distance.
const Invitation kInvitations[] = {
    {"AtExactly144", kPartner, 144.0f, 10, 5, 0, nullptr, true},
    {"At144Point1", kPartner, 144.1f, 10, 5, 0, "too far", false},
    {"NobodyId", 0xFFFFFFFF, 144.0f, 10, 5, 0, nullptr, false},
    {"Oneself", kLocalId, 144.0f, 10, 5, 0, nullptr, false},
    {"NotInView", 9999, 144.0f, 10, 5, 0, nullptr, false},
    {"LocalLevelZero", kPartner, 144.0f, 0, 5, 0, "level too low", false},
    {"TargetLevelZero", kPartner, 144.0f, 10, 0, 0, "level too low", false},
    {"RunningAStall", kPartner, 144.0f, 10, 5, ERA_Stall, "busy", false},
    {"Practising", kPartner, 144.0f, 10, 5, ERA_ShuangXiu, "busy", false},
    // The checks in order: the first that fails speaks.
    {"OwnLevelBeforeTheLookup", 9999, 144.0f, 0, 5, 0, "level too low", false},
    {"TargetLevelBeforeTheStall", kPartner, 300.0f, 10, 0, ERA_Stall, "level too low", false},
    {"TheStallBeforeTheDistance", kPartner, 300.0f, 10, 5, ERA_Stall, "busy", false},
};

class TradeInvitations : public TradeNetTest, public ::testing::WithParamInterface<Invitation> {};

TEST_P(TradeInvitations, AreSentOnlyWhenEveryCheckPasses) {
  const Invitation& c = GetParam();
  // The partner is moved along x only, so partnerX is the whole distance. This replaces the place
  // SetUp gave it.
  partner->setPosition(local->getPosition() + engine::Vec2(c.partnerX, 0));
  local->_level = c.localLevel;
  partner->_level = c.targetLevel;
  if (c.busyState) local->setAttribute(c.busyState, 1);
  // Switched on for every row, including those that are refused, because the manager has to end
  // the automatic mode before any of its checks can return.
  AutoActionMgr::getInstance()->b_auto_action = true;
  trade()->InvitePlayerExchange(c.target);
  EXPECT_FALSE(AutoActionMgr::getInstance()->b_auto_action) << "the mode stops first";
  const std::vector<Bytes> sent = requests();
  if (c.sent)
    EXPECT_EQ(sent, std::vector<Bytes>{Expected("NET_SIC_exchange_request").u32(c.target).done()});
  else
    EXPECT_TRUE(sent.empty());
  EXPECT_EQ(notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
}

// The row's name becomes part of the test's name, so names must be unique and consist of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Checks, TradeInvitations, ::testing::ValuesIn(kInvitations),
                         [](const auto& info) { return std::string(info.param.name); });

// Two invitations from one player queue twice; answering the first leaves
// the second; the last pop hides the mark, a look at an empty queue does not.
TEST_F(TradeNetTest, InvitationsQueueInOrderAndThePopsHideTheMark) {
  // The name has to be known before the invitations come, since an entry takes its strName when it
  // is queued. The stranger's entry shows the other case, an empty name.
  ASSERT_TRUE(link.deliver({nameAnswer(kPartner, u"Lin")}));
  ASSERT_TRUE(link.deliver(
      {invitation(kPartner), invitation(kPartner), invitation(kStranger), invitation(kId)}));
  EXPECT_EQ(notices(), std::vector<std::string>{"own invitation"}) << "one's own echoed";
  // Four invitations arrive but only three are queued and announced. The local player's own gives
  // a notice and no event.
  EXPECT_EQ(events(), (std::vector<std::string>{"RedPoint|3|1", "RedPoint|3|1", "RedPoint|3|1"}));
  ASSERT_EQ(trade()->m_DeqInviteBusinessData.size(), 3u);
  EXPECT_EQ(trade()->m_DeqInviteBusinessData[1].strName, "Lin");
  EXPECT_EQ(trade()->m_DeqInviteBusinessData[2].strName, "") << "not known yet";
  std::string later;
  EXPECT_FALSE(NameMgr2::getInstance()->queryName(kStranger, later)) << "asked of the server";

  // As the answering binding does: the front is answered, then dropped.
  const InviteBusinessData* front = trade()->GetInviteBusinessAskData(false);
  ASSERT_NE(front, nullptr);
  trade()->DesideToExchange(front->iRoleID, 0);
  // With true the front is dropped and the new front returned; with false the queue is only looked
  // at. From partner, partner, stranger the first pop returns the partner again, the second the
  // stranger, and the third null together with the event. The id has to be read before the pop,
  // and the pointer fetched anew after it.
  front = trade()->GetInviteBusinessAskData(true);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->iRoleID, kPartner) << "the second invitation is still pending";
  EXPECT_EQ(trade()->GetInviteBusinessAskData(true)->iRoleID, kStranger);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(trade()->GetInviteBusinessAskData(true), nullptr);
  EXPECT_EQ(events(), std::vector<std::string>{"RedPoint|3|0"});
  EXPECT_EQ(trade()->GetInviteBusinessAskData(false), nullptr);
  // Popping an empty queue still sends the event, while the look on the line before sent none.
  EXPECT_EQ(trade()->GetInviteBusinessAskData(true), nullptr);
  EXPECT_EQ(events(), std::vector<std::string>{"RedPoint|3|0"}) << "only a pop hides it";
  EXPECT_EQ(
      requests(),
      std::vector<Bytes>{Expected("NET_SIC_exchange_request_result").u32(1).u32(kPartner).done()});
  EXPECT_EQ(trade()->m_ExchangeRoleID, ExchangeBusinessMgr::kNoPartner)
      << "a refusal opens nothing";
}

TEST_F(TradeNetTest, TheResultOpensTheWindowOnEitherSide) {
  ASSERT_TRUE(link.deliver({requestResult(0, kPartner, kId)}));
  EXPECT_EQ(trade()->m_ExchangeRoleID, kPartner) << "invited: the inviter";
  // The partner is whichever of the two ids is not the local one. A second success while a trade
  // is open replaces the partner without closing anything first.
  ASSERT_TRUE(link.deliver({requestResult(0, kId, kStranger)}));
  EXPECT_EQ(trade()->m_ExchangeRoleID, kStranger) << "inviting: the invited";
  EXPECT_EQ(events(), (std::vector<std::string>{"OpenDealUI|0", "OpenDealUI|0"}));
  // A code other than 0 shows its text and leaves the partner and the window alone, whichever side
  // the local player is on.
  ASSERT_TRUE(link.deliver({requestResult(5, kId, kPartner), requestResult(13, kPartner, kId)}));
  EXPECT_EQ(trade()->m_ExchangeRoleID, kStranger);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(notices(), (std::vector<std::string>{"too far", "text 13178"}));
}

// A lock from either side, and one naming neither, reports; an own offer
// then unlocks both.
TEST_F(TradeNetTest, OwnOffersMarkTheBagAndClearTheLocks) {
  opened();
  // The last number of the event is the side: 1 for the local player, 0 for anybody else. That is
  // why the stranger's lock looks the same to the script as the partner's.
  ASSERT_TRUE(link.deliver({lockReport(kStranger), lockReport(kPartner), lockReport(kId)}));
  EXPECT_TRUE(trade()->isRemoteLock() && trade()->isLocalLock());
  EXPECT_EQ(events(),
            (std::vector<std::string>{"RecvItemLock|0", "RecvItemLock|0", "RecvItemLock|1"}));
  ASSERT_TRUE(link.deliver({ownPlaced(kBagPotion, 2, 3)}));
  const tagStallGoodsInfo& slot = trade()->m_LocalExchangeGoodsInfo[2];
  EXPECT_EQ(slot.n64_Serial, kBagPotion);
  EXPECT_EQ(slot.typeID, kPotion);
  EXPECT_EQ(slot.byIndex, 2);
  EXPECT_EQ(slot.goodsNum, 3) << "the count offered, not the stack's";
  EXPECT_FALSE(trade()->isRemoteLock() || trade()->isLocalLock());
  EXPECT_TRUE(marked(kBagPotion));
  // The offer only marks the stack. Three of fifteen are on offer, and the bag keeps showing
  // fifteen.
  EXPECT_EQ(items()->getItem(EICT_Bag, kBagPotion)->goodsNum, 15);
  EXPECT_EQ(events(), std::vector<std::string>{"RecvAddItem|2|1"});

  // Four reports that must change nothing: slots 10 and -1 lie outside the offer, serial 777 is
  // not in the bag, and the last carries error 7. Only the error is shown to the player; the
  // others are dropped without a notice.
  ASSERT_TRUE(link.deliver({ownPlaced(kBagRing, 10, 1), ownPlaced(kBagRing, -1, 1),
                            ownPlaced(777, 1, 1), ownPlaced(kBagRing, 1, 1, 7)}));
  EXPECT_FALSE(marked(kBagRing));
  EXPECT_EQ(trade()->m_LocalExchangeGoodsInfo[1].typeID, 0u);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(notices(), std::vector<std::string>{"text 159"});
}

TEST_F(TradeNetTest, RequestsStopAtTheirGuards) {
  opened();
  // The high half is 1, so comparing all 64 bits with 0xFFFFFFFF would not match this serial; the
  // low 32 bits alone do.
  trade()->AddExchangeItem(int64_t{0x1FFFFFFFF}, 1);  // the low half all ones
  trade()->CancelExchangeItemAny(10);
  // Written straight into the slot, so that the cancel below meets a slot in range whose serial
  // means none.
  trade()->m_LocalExchangeGoodsInfo[3].n64_Serial = 0xFFFFFFFF;
  trade()->CancelExchangeItemAny(3);
  // The same potion can be offered in the request test above, so here the local player's own lock
  // is what holds the request back.
  ASSERT_TRUE(link.deliver({lockReport(kId)}));
  trade()->AddExchangeItem(kBagPotion, 1);
  trade()->CancelExchangeItemAny(0);
  EXPECT_TRUE(requests().empty());
}

class TradePartnerOffers : public TradeNetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TradePartnerOffers, FillTheirSlotsFromEitherLayout) {
  const bool wide = GetParam();
  opened();
  // The record says 7 while the message offers 2. The slot must show 2, so the count of the
  // message has to be written after the record is read.
  testserver::ItemRecord potion;
  potion.serial = 6001;
  potion.typeId = kPotion;
  potion.count = 7;
  testserver::ItemRecord ring;
  ring.serial = 6002;
  ring.typeId = kRing;
  ring.equip = true;
  ring.luck = 3;
  // The lock comes first, so that the partner's offer has something to clear. The last two offers
  // must leave no trace: one comes from a player who is not the partner, the other names slot 10.
  ASSERT_TRUE(link.deliver({lockReport(kPartner), partnerPlaced(kPartner, 4, 2, potion, wide),
                            partnerPlaced(kPartner, 5, 1, ring, wide),
                            partnerPlaced(kStranger, 6, 1, potion, wide),
                            partnerPlaced(kPartner, 10, 1, potion, wide)}));
  EXPECT_FALSE(trade()->isRemoteLock());
  const tagStallGoodsInfo& first = trade()->m_RemoteExchangeGoodsInfo[4];
  EXPECT_EQ(first.n64_Serial, 6001);
  EXPECT_EQ(first.typeID, kPotion);
  EXPECT_EQ(first.byIndex, 4);
  EXPECT_EQ(first.goodsNum, 2) << "the count offered";
  const tagStallGoodsInfo& second = trade()->m_RemoteExchangeGoodsInfo[5];
  EXPECT_EQ(second.n64_Serial, 6002);
  EXPECT_EQ(second.byLuck, 3) << "read as equipment";
  EXPECT_EQ(trade()->m_RemoteExchangeGoodsInfo[6].typeID, 0u) << "another player's";
  EXPECT_EQ(events(),
            (std::vector<std::string>{"RecvItemLock|0", "RecvAddItem|4|0", "RecvAddItem|5|0"}));
}

INSTANTIATE_TEST_SUITE_P(Layouts, TradePartnerOffers, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// One serial in both offers: both slots empty, the own first.
TEST_F(TradeNetTest, AWithdrawalEmptiesEverySideHoldingTheSerial) {
  opened();
  testserver::ItemRecord same;
  same.serial = kBagPotion;
  same.typeId = kPotion;
  ASSERT_TRUE(link.deliver({ownPlaced(kBagPotion, 1, 3), partnerPlaced(kPartner, 6, 1, same, false),
                            lockReport(kPartner)}));
  events();
  // The refusal is sent first, while the remote lock is still set. Had it been handled as a
  // withdrawal, the lock would be gone.
  ASSERT_TRUE(link.deliver({withdrawn(kBagPotion, 14)}));
  EXPECT_EQ(notices(), std::vector<std::string>{"text 2038"});
  EXPECT_TRUE(trade()->isRemoteLock()) << "an error changes nothing";
  ASSERT_TRUE(link.deliver({withdrawn(kBagPotion)}));
  EXPECT_FALSE(trade()->isRemoteLock());
  EXPECT_FALSE(marked(kBagPotion));
  EXPECT_EQ(trade()->m_LocalExchangeGoodsInfo[1].typeID, 0u);
  // A withdrawn slot goes back to the cleared record, whose owner is 0xFFFFFFFF. The end of a
  // trade leaves an owner of 0 instead, so the owner field cannot be used to tell whether a slot
  // is empty; typeID is 0 in both cases.
  EXPECT_EQ(trade()->m_LocalExchangeGoodsInfo[1].unOwnerID, 0xFFFFFFFFu) << "the cleared record";
  EXPECT_EQ(trade()->m_RemoteExchangeGoodsInfo[6].typeID, 0u);
  EXPECT_EQ(events(), (std::vector<std::string>{"RecvBackBag|1|1", "RecvBackBag|6|0"}));
}

TEST_F(TradeNetTest, MoneyReachesTheScriptAsDecimalText) {
  opened();
  // The amount reaches the window as text, because a Lua number is a double and would turn ...993
  // into ...992. An own amount also clears the own lock, as a changed offer must be locked anew.
  ASSERT_TRUE(link.deliver({lockReport(kId), moneyReport(kAboveDoubles, kId)}));
  EXPECT_FALSE(trade()->isLocalLock());
  // The third argument 12 is an error code: its amount of 9 never reaches the script, only the
  // notice appears.
  ASSERT_TRUE(link.deliver({moneyReport(500, kPartner), moneyReport(9, kId, 12)}));
  EXPECT_EQ(events(), (std::vector<std::string>{"RecvItemLock|1", "RecvSetCion|9007199254740993|1",
                                                "RecvSetCion|500|0"}));
  EXPECT_EQ(notices(), std::vector<std::string>{"text 2145"});
}

// One way a trade can end: the closing message, the notice the player sees and the single event
// the window gets.
struct Ending {
  const char* name;
  Bytes message;
  const char* notice;
  const char* event;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class TradeEndings : public TradeNetTest, public ::testing::WithParamInterface<Ending> {};

// Whatever the code, the offered items are unmarked and everything empties.
TEST_P(TradeEndings, UnmarkTheOfferAndEmptyEverything) {
  const Ending& e = GetParam();
  opened();
  testserver::ItemRecord theirs;
  theirs.serial = 6001;
  theirs.typeId = kPotion;
  // Fills everything an ending has to empty: two marked items, a slot on the partner's side, a
  // lock and a waiting invitation. Without them the checks below would pass on a fresh manager as
  // well.
  ASSERT_TRUE(link.deliver({ownPlaced(kBagPotion, 0, 3), ownPlaced(kBagRing, 1, 1),
                            partnerPlaced(kPartner, 0, 1, theirs, false), lockReport(kPartner),
                            invitation(kStranger)}));
  events();
  ASSERT_TRUE(marked(kBagPotion) && marked(kBagRing));
  ASSERT_TRUE(link.deliver({e.message}));
  EXPECT_EQ(notices(), std::vector<std::string>{e.notice});
  EXPECT_EQ(events(), std::vector<std::string>{e.event});
  EXPECT_FALSE(marked(kBagPotion) || marked(kBagRing));
  EXPECT_EQ(trade()->m_ExchangeRoleID, ExchangeBusinessMgr::kNoPartner);
  EXPECT_FALSE(trade()->isRemoteLock() || trade()->isLocalLock());
  EXPECT_TRUE(trade()->m_DeqInviteBusinessData.empty());
  // Walks all slots of both sides, not just the three in use, so an ending that clears only filled
  // slots to some other state is noticed.
  for (int i = 0; i < ExchangeBusinessMgr::kSlots; ++i) {
    for (const tagStallGoodsInfo* slot :
         {&trade()->m_LocalExchangeGoodsInfo[i], &trade()->m_RemoteExchangeGoodsInfo[i]}) {
      EXPECT_EQ(slot->typeID, 0u) << i;
      EXPECT_EQ(slot->n64_Serial, 0) << i;
      EXPECT_EQ(slot->unOwnerID, 0u) << "all zero " << i;
    }
  }
}

// A finish report reads code 2 as "trade failed", whereas the same code in a lock report is
// unknown. Code 7 falls through to the texts the other reports share, and 99 shows the fallback
// with the number at its end.
INSTANTIATE_TEST_SUITE_P(
    Codes, TradeEndings,
    ::testing::Values(Ending{"Cancel", cancelReport(), "trade cancelled", "RecvCancel"},
                      Ending{"Finished", finishReport(0), "trade done", "RecvConfirm|0"},
                      Ending{"FailedWith2", finishReport(2), "trade failed", "RecvConfirm|2"},
                      Ending{"Code7", finishReport(7), "text 159", "RecvConfirm|7"},
                      Ending{"UnknownCode", finishReport(99), "UnknowError: ExchangeBusinessMgr_99",
                             "RecvConfirm|99"}),
    PrintedCaseName());

// Lock reports carry the codes, but the texts are shared: codes 5, 7, 12, 13 and 14 give the same
// notices in the other messages above. Codes 9 and 10 have one text between them, and 2 and 15
// have none of their own.
TEST_F(TradeNetTest, EveryErrorCodeHasItsNotice) {
  const std::pair<uint32_t, const char*> cases[] = {
      {1, "refused"},
      {2, "UnknowError: ExchangeBusinessMgr_2"},
      {3, "text 2036"},
      {4, "text 13173"},
      {5, "too far"},
      {6, "text 13174"},
      {7, "text 159"},
      {8, "text 13175"},
      {9, "text 13176"},
      {10, "text 13176"},
      {11, "text 2148"},
      {12, "text 2145"},
      {13, "text 13178"},
      {14, "text 2038"},
      {15, "UnknowError: ExchangeBusinessMgr_15"},
  };
  opened();
  for (const auto& [code, notice] : cases) {
    ASSERT_TRUE(link.deliver({lockReport(kId, code)}));
    EXPECT_EQ(notices(), std::vector<std::string>{notice}) << code;
  }
  // Fifteen failed reports about the local player must not have locked anything.
  EXPECT_FALSE(trade()->isLocalLock());
  EXPECT_TRUE(events().empty());
}

TEST_F(TradeNetTest, ShortMessagesAreRefusedWithALine) {
  opened();
  // One own item is on offer beforehand, so that a cut withdrawal or finish report would show if
  // it took effect: it would remove the mark.
  ASSERT_TRUE(link.deliver({ownPlaced(kBagPotion, 0, 3)}));
  events();
  testserver::ItemRecord theirs;
  theirs.typeId = kPotion;
  const Bytes whole[] = {
      invitation(kPartner),
      requestResult(0, kPartner, kId),
      ownPlaced(kBagRing, 1, 1),
      partnerPlaced(kPartner, 1, 1, theirs, false),
      partnerPlaced(kPartner, 1, 1, theirs, true),
      withdrawn(kBagPotion),
      lockReport(kId),
      finishReport(0),
      moneyReport(1, kId),
  };
  android::LogCapture log;
  for (const Bytes& msg : whole) {
    Bytes cut = msg;
    cut.pop_back();
    const uint32_t size = static_cast<uint32_t>(cut.size());
    // The size in the header, at offset 4, is lowered with the data. Otherwise the connection
    // would still expect the missing byte, and the message would never reach the handler as a
    // whole, short one.
    std::memcpy(cut.data() + 4, &size, 4);
    ASSERT_TRUE(link.deliver({cut}));
  }
  EXPECT_EQ(log.count("it needs; dropped"), std::size(whole)) << "one line each";
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(notices().empty());
  EXPECT_TRUE(trade()->m_DeqInviteBusinessData.empty());
  EXPECT_TRUE(marked(kBagPotion));
  EXPECT_EQ(trade()->m_ExchangeRoleID, kPartner);
}

TEST_F(TradeNetTest, InitBindsTheTenNamesOnceAndDestroyUnbindsThem) {
  c_tcp_client& client = link.client();
  const char* const names[] = {
      "NET_SIS_exchange_request",        "NET_SIS_exchange_request_result",
      "NET_SIS_add_exchange_to_src",     "NET_SIS_add_exchange_to_dest",
      "NET_SIS_add_exchange_to_dest_ex", "NET_SIS_cancel_exchange_item",
      "NET_SIS_exchange_item_lock",      "NET_SIS_exchange_cancel",
      "NET_SIS_exchange_finish",         "NET_SIS_exchange_money",
  };
  // SetUp has already called Init, so this is the second call. A count of 1 shows that it did not
  // bind a second handler, which would process each message twice.
  trade()->Init();
  for (const char* name : names) EXPECT_EQ(client.handler_count(name), 1u) << name;
  trade()->Destroy();
  for (const char* name : names) EXPECT_EQ(client.handler_count(name), 0u) << name;
  trade()->Reset();
  EXPECT_EQ(trade()->luaCallFunc, "DealWindow.OnTrade") << "the callback's name stays";
  // Binds again, so that TearDown calls Destroy on a manager in its usual state.
  trade()->Init();
}

}  // namespace
