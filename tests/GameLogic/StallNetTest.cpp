// The stalls over a real connection to the test server, the stall window
// script being real Lua that records the verbs it is called with: the
// bytes of every request from its call path, the edge cases of titles,
// slots, opening and title queries, the goods lists in both layouts with
// items and equipment, a list whose count runs past its end, the sale log
// and its buyers' names, the error codes, a visited seller's close beside
// an own open stall, and put-on-sale answers in request order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameLogic/FilterMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StallMgr.h"
#include "GameLogic/StringMgr.h"
#include "Script/CppLua.h"
#include "Script/ManagerFaces.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "support/ExpectedBytes.h"
#include "support/ItemCatalogue.h"
#include "support/LuaTest.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "testserver/WorldStalls.h"

namespace {

using testserver::Bytes;
using testserver::ItemRecord;
using testserver::StallGoods;

// Drives the stall manager through a real connection and checks it from three sides: the requests
// that reached the test server, the verbs the Lua window function was called with, and the notices
// and calls the faces recorded. A test calls the manager or delivers server answers, then reads
// those records; requests(), verbs() and noticeTexts() empty what they return, so each read covers
// only what happened since the one before. The manager, the bag and the name filter are singletons
// that outlive a test, so SetUp fills them and TearDown empties them again. Serials 5001 and 5002
// belong to the local player's bag, 7001 and 7002 to the seller's stall.
constexpr uint32_t kLocal = 0x1234;
constexpr uint32_t kSeller = 9001;
constexpr uint32_t kBuyer = 9002;
constexpr unsigned kPotion = 1001001;
constexpr unsigned kRing = 2009001;
constexpr int64_t kPotionSerial = 5001;
constexpr int64_t kOtherSerial = 5002;
// Must differ from every request name the client sends, since requests() drops whatever carries
// this id.
constexpr const char* kClientMarker = "NET_SIC_test_marker";

// Texts the notices are looked up in. A notice expected by a test needs its row here; error codes
// 2 and 26 both end in the text of row 167.
const char* const kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES
  (2047, 'No title'), (189, 'Banned title'), (2037, 'Nothing on sale'), (187, 'Practising'),
  (13652, 'Price too low'), (13160, 'Stall error 1'), (13165, 'Stall error 40'),
  (13172, 'Stall error 47'), (167, 'Stall error 2');
)sql";

// The stall window script: each call appends "VERB VALUE" to `verbs`.
const char* const kWindowScript = R"lua(
verbs = {}
function StallWindow(verb, value)
  verbs[#verbs + 1] = value == nil and verb or (verb .. " " .. tostring(value))
end
)lua";

// The faces, with the stall names set over players recorded.
class StallFaces : public testfaces::RecordedFaces {
 public:
  // Records the pair as one string, so an answer for 9002 titled Cheap reads "9002 Cheap".
  bool setStallName(uint32_t id, const std::string& name) override {
    stallNames.push_back(std::to_string(id) + " " + name);
    return true;
  }
  // Belongs to this class alone, so clear() of the base does not empty it; it grows for the length
  // of one test.
  std::vector<std::string> stallNames;
};

// Appends a 64-bit value as two 32-bit words, low word first: 5001 goes out as 5001, 0. The cast
// to unsigned keeps the shift free of the sign. Returning the message lets calls nest, the inner
// one being written first.
Expected& u64(Expected& e, int64_t v) {
  const auto bits = static_cast<uint64_t>(v);
  return e.u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
}

// For answers whose body is the result code and nothing else; those that also carry an id or a
// slot are built where they are used.
Bytes answer(const char* name, uint32_t code) { return Expected(name).u32(code).done(); }

// The owner is fixed to the seller, so these records suit a visited stall and not the local
// player's goods.
ItemRecord wireItem(int64_t serial, unsigned typeId, int16_t count, bool equip) {
  ItemRecord r;
  r.serial = serial;
  r.typeId = typeId;
  r.count = count;
  r.equip = equip;
  r.ownerId = kSeller;
  return r;
}

// Slot number to goods, with the price and money type after the record: five potions at 100 in
// money type 0, one ring at 5000 in type 1. The map is ordered by slot, so the ring is the last
// entry, which the test that cuts a list short relies on.
std::map<uint8_t, StallGoods> sellersGoods() {
  return {{0, StallGoods{wireItem(7001, kPotion, 5, false), 100, 0}},
          {1, StallGoods{wireItem(7002, kRing, 1, true), 5000, 1}}};
}

// Public: the case tables' actions reach the fixture.
class StallNetTest : public LuaTest {
 public:
  // The order matters: the text table and the window script exist before the manager is
  // initialised, and the connection is up before a test can send.
  void SetUp() override {
    LuaTest::SetUp();
    std::filesystem::create_directories(folder.file("DB"));
    ASSERT_TRUE(
        testdb::buildFromSql(folder.file("DB/String.db"), build_settings::kDataKey, kTexts));
    // Defines the Lua function whose name is handed to the manager further down; the two names
    // have to match or no verb is recorded.
    run(kWindowScript);
    // The script host registers its own widgets when it first starts: it
    // starts before the faces, so that the faces keep the notices.
    CppLua::getInstance();
    faces.localId = kLocal;
    faces.visible = {kLocal, kSeller};
    faces.registerAll();
    setManagerScriptHost(&cppLuaManagerHost());
    // The names given here come back in the sale log, which finds them by type id.
    addType(kPotion, PIT_YaoPin, "Small HP Potion");
    addType(kRing, PIT_Equip, "Copper Ring");
    // Stacks of 6 and 2; the tests put whole stacks on sale, so these amounts return in the
    // expected counts.
    putInBag(0, kPotionSerial, kPotion, 6);
    putInBag(1, kOtherSerial, kPotion, 2);
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    stalls()->Init();
    stalls()->SetLuaCallFunc("StallWindow");
    // Drops whatever the setup itself made the faces record, so a test can compare the whole list
    // of calls.
    faces.clear();
  }
  // Empties each singleton by hand, as the next test would otherwise find this one's items, filter
  // words and item types. The window function's name is taken from the manager before the Lua side
  // is torn down in the base class, which goes last.
  void TearDown() override {
    stalls()->Destroy();
    stalls()->SetLuaCallFunc("");
    items()->_pocket.clear();
    FilterMgr::getInstance()->m_vec_name_filter.clear();
    link.server().stop();
    testitems::clearCatalogue();
    testfaces::RecordedFaces::unregisterAll();
    LuaTest::TearDown();
  }

  static StallMgr* stalls() { return StallMgr::getInstance(); }
  static PackageManager* items() { return PackageManager::getInstance(); }
  static void addType(unsigned id, ePackageItemType kind, const char* name) {
    testitems::addItemType(testitems::typeRow(id, kind, name));
  }
  // The bag takes its items in the same record type the stall slots use; the container type marks
  // it as a bag item, which is where the tests look it up again by serial.
  static void putInBag(int16_t slot, int64_t serial, unsigned typeId, int count) {
    tagStallGoodsInfo r;
    r.n64_Serial = serial;
    r.typeID = typeId;
    r.byIndex = slot;
    r.iContainerType = EICT_Bag;
    r.goodsNum = count;
    items()->addNewItem(r);
  }
  static std::string text(int id) { return StringMgr::getInstance()->getString(id); }

  // The stall requests the server got since the last call, in order.
  // A marker of the client's own goes last; sends keep their order.
  std::vector<Bytes> requests() {
    const Bytes marker = Expected(kClientMarker).done();
    link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(marker.data()), NP_NORMAL, false);
    const auto isMarker = [](const Bytes& b) {
      return testserver::id_of(b) == message_id_crc(kClientMarker);
    };
    // Each poll copies the server's whole history. The size test is needed because the marker of
    // the previous call is still the last message at first: without it the wait would end at once,
    // before the new requests arrive. After a timeout the failure is noted and the messages that
    // did arrive are still returned.
    std::vector<Bytes> all;
    EXPECT_TRUE(testnet::waitFor([&] {
      all = link.conn().received();
      return all.size() > m_seen && isMarker(all.back());
    }));
    std::vector<Bytes> out;
    for (size_t i = m_seen; i < all.size(); ++i)
      if (!isMarker(all[i])) out.push_back(all[i]);
    // Counts markers too, so the next call starts right behind this one's marker.
    m_seen = all.size();
    return out;
  }
  // Empties the pending requests like requests(), giving names in the order sent. A request whose
  // name is not in the list is left out without a word, so a new request has to be added here
  // before a test can see it.
  std::vector<std::string> requestNames() {
    std::vector<std::string> names;
    for (const Bytes& b : requests())
      for (const char* n :
           {"NET_SIC_stall_start", "NET_SIC_stall_set_goods", "NET_SIC_stall_unset_goods",
            "NET_SIC_stall_set_title", "NET_SIC_stall_set_finish", "NET_SIC_stall_close",
            "NET_SIC_stall_get", "NET_SIC_stall_sell_log_get", "NET_SIC_stall_buy",
            "NET_SIC_stall_get_title"})
        if (testserver::id_of(b) == message_id_crc(n)) names.push_back(n);
    return names;
  }
  // A failed delivery is a fatal failure, but it returns from this helper only; the test body
  // carries on.
  void deliver(const std::vector<Bytes>& msgs) { ASSERT_TRUE(link.deliver(msgs)); }
  // The server's builders return a name with the bytes; only the bytes are delivered.
  void deliver(const testserver::Named& named) { deliver({named.second}); }
  // Joins the recorded verbs with commas, then puts a new table in place. The script looks up the
  // global on each call, so later verbs land in the new one. No verbs give an empty string.
  std::string verbs() {
    const std::string all = eval("table.concat(verbs, ',')");
    run("verbs = {}");
    return all;
  }
  // Keeps the texts and drops how long each notice is shown.
  std::vector<std::string> noticeTexts() {
    std::vector<std::string> out;
    for (const auto& [t, seconds] : faces.notices) out.push_back(t);
    faces.notices.clear();
    return out;
  }
  const tagStallGoodsInfo& own(int slot) { return stalls()->GetStallGoodsInfo(kLocal)[slot]; }
  // Valid only while the seller is being visited: after the seller's close the manager returns
  // null for that id.
  const tagStallGoodsInfo& visited(int slot) { return stalls()->GetStallGoodsInfo(kSeller)[slot]; }

  // The own stall started, the potion on sale in slot 3 and opened.
  void openOwnStall() {
    // Walks the whole path to an open stall, one request and its answer at a time. The goods must
    // be accepted before the finish request, because opening with an empty stall is refused on the
    // client with a notice.
    stalls()->PrepareBaitan();
    deliver({Expected("NET_SIS_stall_start").u32(0).u8(32).u8(1).done()});
    stalls()->StallSetGoods(kPotionSerial, 250, 3, 1, 6);
    deliver({answer("NET_SIS_stall_set_goods", 0)});
    stalls()->StallSetFinish();
    deliver({Expected("NET_SIS_stall_set_finish").u32(0).u32(kLocal).u8(1).done()});
    ASSERT_TRUE(stalls()->IsInStateStalling());
    // Throws away the requests and verbs of the opening, so the caller sees only its own. The
    // calls the faces recorded stay.
    requests();
    verbs();
  }
  // Visits as the server would answer: first the list of goods on sale, then an empty sold-out
  // list. The requests this causes are discarded, while the face calls are left for the caller to
  // check.
  void visitSeller(bool layout64 = false) {
    stalls()->GetAllGoodsFromSeller(kSeller);
    deliver(testserver::stallGoodsList(0, kSeller, sellersGoods(), false, layout64));
    deliver(testserver::stallGoodsList(0, kSeller, {}, true, layout64));
    requests();
  }

  testdb::DataKeyScope m_key;
  StallFaces faces;
  testnet::ServerLink link;
  // Messages of the connection's history already handed out by requests().
  size_t m_seen = 0;
};

// Follows one session from setting up to buying. Each step reads the requests at once, so every
// comparison also proves that nothing else was sent.
TEST_F(StallNetTest, EveryRequestGoesOutAsItsBytes) {
  stalls()->PrepareBaitan();
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_stall_start").u32(0).done()}));
  deliver({Expected("NET_SIS_stall_start").u32(0).u8(32).u8(1).done()});
  EXPECT_TRUE(stalls()->IsInStatePreStall());

  // 0x101 & 0xFF is 1, the money type expected in the bytes below.
  stalls()->StallSetGoods(kPotionSerial, 250, 3, 0x101, 6);
  // The body is the serial and the price in 64 bits each, then slot 3 and money type 1. The amount
  // of 6 is not sent; the client keeps it for the time the answer comes.
  Expected goods("NET_SIC_stall_set_goods");
  u64(u64(goods, kPotionSerial), 250).u8(3).u8(1);
  EXPECT_EQ(requests(), (std::vector<Bytes>{goods.done()})) << "the money type's low 8 bits";
  deliver({answer("NET_SIS_stall_set_goods", 0)});

  // Three Latin letters and two Chinese characters make 5 units; with the closing zero the field
  // has 6.
  stalls()->StallSetTitle("Lin的店");
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Expected("NET_SIC_stall_set_title").utf16(u"Lin的店", 6).done()}))
      << "the units and one zero unit";
  deliver({answer("NET_SIS_stall_set_title", 0)});
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_stall_set_finish").done()}))
      << "an accepted title opens the stall";

  // Slot 3 was accepted above, so the server has to be asked; for an empty slot the client settles
  // it alone.
  stalls()->StallUnSetGoods(3);
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_stall_unset_goods").u8(3).done()}));
  // The finish request has no answer yet, so the stall is not open, but closing is still asked
  // for.
  stalls()->StallSetClose();
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_stall_close").done()}));

  stalls()->GetAllGoodsFromSeller(kSeller);
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_stall_get").u32(kSeller).done()}));
  // An accepted goods list makes the client ask for that seller's sale log by itself.
  deliver(testserver::stallGoodsList(0, kSeller, sellersGoods(), false, false));
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Expected("NET_SIC_stall_sell_log_get").u32(kSeller).done()}));

  // Serial 7001 and price 100 are taken from slot 0 of the list just received. The price goes out
  // as listed, not multiplied by the amount of 2.
  stalls()->BuyProduct(0, 2);
  Expected buy("NET_SIC_stall_buy");
  u64(u64(buy, 7001), 100).u32(kSeller).u16(2).u8(0).u32(0);
  EXPECT_EQ(requests(), (std::vector<Bytes>{buy.done()}));

  // Asking for a name only queues the id; update() sends the queue once half a second has passed.
  // The body is the number of ids, then the ids in the order they were asked for.
  stalls()->getStallName(kSeller);
  stalls()->getStallName(kBuyer);
  stalls()->update(0.6f);
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{
                Expected("NET_SIC_stall_get_title").u32(2).u32(kSeller).u32(kBuyer).done()}));

  stalls()->GetAllGoodsFromSeller(kLocal);
  stalls()->GetAllGoodsFromSeller(0xFFFFFFFF);
  EXPECT_TRUE(requests().empty()) << "neither the own id nor none is asked for";
}

// What each call or answer does locally: the notices, the verbs the window
// script got and the requests that went out.
TEST_F(StallNetTest, EdgeCases) {
  struct Case {
    const char* name;
    // Receives the fixture because the lambdas in the table capture nothing; the managers are
    // reached through static helpers and need no fixture.
    std::function<void(StallNetTest&)> act;
    std::vector<std::string> notices;
    std::string verbs;
    // Names as requestNames() gives them, empty when the client settles the case without the
    // server.
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"a title of 20 units is sent",
       [](StallNetTest&) { stalls()->StallSetTitle("店店店店店店店店店店店店店店店店店店店店"); },
       {},
       "",
       {"NET_SIC_stall_set_title"}},
      {"a title of 21 units is refused",
       [](StallNetTest&) { stalls()->StallSetTitle("店店店店店店店店店店店店店店店店店店店店店"); },
       {"最多20个字"},
       "",
       {}},
      {"an empty title is refused",
       [](StallNetTest&) { stalls()->StallSetTitle(""); },
       {"No title"},
       "",
       {}},
      {"a banned word is refused",
       [](StallNetTest&) {
         // The filter word is lower case and the title has it in capitals, so this also covers
         // matching without regard to case; "Cheap" alone does not match.
         FilterMgr::getInstance()->m_vec_name_filter = {"cheat"};
         stalls()->StallSetTitle("Cheap CHEAT shop");
       },
       {"Banned title"},
       "",
       {}},
      {"an empty slot is taken off at once",
       [](StallNetTest&) { stalls()->StallUnSetGoods(7); },
       {},
       "RecvUnSetGoods 7",
       {}},
      {"a slot past the stall is not taken off",
       [](StallNetTest&) { stalls()->StallUnSetGoods(32); },
       {},
       "",
       {}},
      {"opening with nothing on sale",
       [](StallNetTest&) { stalls()->StallSetFinish(); },
       {"Nothing on sale"},
       "",
       {}},
      {"a price below 1",
       [](StallNetTest&) { stalls()->StallSetGoods(kPotionSerial, 0, 0, 0, 1); },
       {"Price too low"},
       "",
       {}},
      {"no money type",
       [](StallNetTest&) { stalls()->StallSetGoods(kPotionSerial, 5, 0, 0xFFFFFFFF, 1); },
       {"Error TypeID: -1"},
       "",
       {}},
      {"a serial not in the bag",
       [](StallNetTest&) { stalls()->StallSetGoods(777, 5, 0, 0, 1); },
       {},
       "",
       {}},
      {"setting up while practising",
       [](StallNetTest& t) {
         // With this attribute at 1 the setup ends in a notice and no start request.
         t.faces.attributes[10010] = 1;
         stalls()->PrepareBaitan();
       },
       {"Practising"},
       "",
       {}},
      {"setting up while riding dismounts first",
       [](StallNetTest& t) {
         // The dismount and the start request come from the same call: the client does not wait
         // for an answer to the first.
         t.faces.attributes[10005] = 1;
         stalls()->PrepareBaitan();
         EXPECT_EQ(t.faces.calls, (std::vector<std::string>{"sendUnRideMsg"}));
       },
       {},
       "",
       {"NET_SIC_stall_start"}},
      {"setting up leaves the visited stall",
       [](StallNetTest& t) {
         t.visitSeller();
         stalls()->PrepareBaitan();
         // 0xFFFFFFFF means that no stall is visited. The window hears of it through a close verb
         // that carries the seller's id, not the local one.
         EXPECT_EQ(stalls()->visitedSeller(), 0xFFFFFFFF);
       },
       {},
       "RecvClose 9001",
       {"NET_SIC_stall_start"}},
      {"closing asks nothing without a stall",
       [](StallNetTest&) { stalls()->StallSetClose(); },
       {},
       "",
       {}},
      {"buying nothing, none or from no stall",
       [](StallNetTest& t) {
         stalls()->BuyProduct(0, 1);
         t.visitSeller();
         stalls()->BuyProduct(0, 0);
         // The seller's goods fill slots 0 and 1 only, so slot 5 is empty, and 32 lies past the
         // last slot.
         stalls()->BuyProduct(5, 1);
         stalls()->BuyProduct(32, 1);
       },
       {},
       "",
       {}},
  };
  for (const Case& c : cases) {
    c.act(*this);
    EXPECT_EQ(noticeTexts(), c.notices) << c.name;
    EXPECT_EQ(verbs(), c.verbs) << c.name;
    EXPECT_EQ(requestNames(), c.sent) << c.name;
    // Puts the manager back for the next case; otherwise a stall visited or begun here would
    // change what the next one does.
    stalls()->Reset();
    faces.attributes.clear();
    faces.clear();
    FilterMgr::getInstance()->m_vec_name_filter.clear();
  }
}

// 121 calls leave 120 ids, as the second request for id 1 finds it still queued. They go out as
// 50, 50 and 20, and the fourth round sends nothing, hence three counts.
TEST_F(StallNetTest, TitleQueriesGoInBatchesOfFifty) {
  for (uint32_t id = 1; id <= 120; ++id) stalls()->getStallName(id);
  stalls()->getStallName(1);
  std::vector<uint32_t> counts;
  for (int i = 0; i < 4; ++i) {
    // The first step of a round stays below half a second and the second brings it to 0.6, so a
    // round sends at most one batch.
    stalls()->update(0.3f);
    EXPECT_TRUE(requests().empty()) << "not before half a second";
    stalls()->update(0.3f);
    // Offset 8 is the first field after the message header, here the number of ids.
    for (const Bytes& b : requests()) counts.push_back(testnet::u32At(b, 8));
  }
  EXPECT_EQ(counts, (std::vector<uint32_t>{50, 50, 20}));

  // Id 7 was sent in the first batch and has had no answer; it is queued again, but only once for
  // two calls.
  stalls()->getStallName(7);
  stalls()->getStallName(7);
  stalls()->update(0.6f);
  std::vector<Bytes> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Expected("NET_SIC_stall_get_title").u32(1).u32(7).done());
  stalls()->getStallName(7);
  stalls()->update(0.6f);
  EXPECT_EQ(requests().size(), 1u) << "a sent id can be queued again";
}

// A title from the wire is read within its 20 units and set over the
// player; an answer with a code is ignored.
TEST_F(StallNetTest, TitleAnswersNameTheBoards) {
  // Twenty units fill the field completely and leave no room for a closing zero. A reader that
  // looked for the zero would run on into the X behind the field.
  const std::u16string full(20, u'好');
  Bytes unended = Expected("NET_SIS_stall_get_title").u32(0).u32(kSeller).utf16(full, 20).done();
  unended.insert(unended.end(), {'X', 0, 0, 0});  // bytes after the field are not the title
  deliver({unended, testserver::stallTitle(0, kBuyer, u"Cheap").second,
           testserver::stallTitle(2, 77, u"Refused").second});
  EXPECT_EQ(faces.stallNames,
            (std::vector<std::string>{
                std::to_string(kSeller) + " " + "好好好好好好好好好好好好好好好好好好好好",
                std::to_string(kBuyer) + " Cheap"}));
}

TEST_F(StallNetTest, GoodsListsInBothLayouts) {
  // The same goods in either layout must give the same records.
  for (const bool layout64 : {false, true}) {
    SCOPED_TRACE(layout64 ? "_ex" : "plain");
    visitSeller(layout64);
    EXPECT_EQ(stalls()->visitedSeller(), kSeller);
    EXPECT_EQ(visited(0).n64_Serial, 7001);
    EXPECT_EQ(visited(0).typeID, kPotion);
    EXPECT_EQ(visited(0).goodsNum, 5);
    EXPECT_EQ(visited(0).nPrice, 100);
    EXPECT_EQ(visited(0).iMoneyType, 0);
    EXPECT_EQ(visited(1).n64_Serial, 7002);
    // Comes from the equipment flag of the wire record, which is set for the ring and not for the
    // potion.
    EXPECT_EQ(visited(1).eGoodsType, GoodsType_Equip);
    EXPECT_EQ(visited(1).nPrice, 5000);
    EXPECT_EQ(visited(1).iMoneyType, 1);
    EXPECT_EQ(visited(1).goodsNum, 1);
    // One call for two lists: the sold-out list that follows does not open the window again.
    EXPECT_EQ(faces.calls, (std::vector<std::string>{"ShowSellPlayerUI 9001"}));

    // Sold-out entries overwrite what the goods list filled, with count 0.
    auto soldOut = sellersGoods();
    // The sold-out list now names slot 0 only, so slot 1 must keep its count of 1.
    soldOut.erase(1);
    deliver(testserver::stallGoodsList(0, kSeller, soldOut, true, layout64));
    EXPECT_EQ(visited(0).goodsNum, 0);
    // The serial stays, so a sold-out slot is told from an empty one by its count.
    EXPECT_EQ(visited(0).n64_Serial, 7001);
    EXPECT_EQ(visited(1).goodsNum, 1);

    // A refused list changes nothing and asks nothing.
    deliver(testserver::stallGoodsList(2, 4242, {}, false, layout64));
    EXPECT_EQ(stalls()->visitedSeller(), kSeller);
    EXPECT_TRUE(requests().empty());
    // Without this the second layout would start with the first one's goods and its recorded
    // window call, and the checks would pass or fail for the wrong reason.
    stalls()->Reset();
    faces.clear();
  }
}

// A list whose count runs past its end keeps the entries read so far, with
// one log line; an entry whose record is cut is not read.
TEST_F(StallNetTest, AGoodsListThatRunsPastItsEnd) {
  // Delivered without a request before it: the answer alone makes this seller the visited one.
  Bytes list = testserver::stallGoodsList(0, kSeller, sellersGoods(), false, false).second;
  // Byte 16 holds the number of entries; the list really has two.
  list[16] = 3;                    // three announced
  list.resize(list.size() - 100);  // the equipment's record cut short
  const uint32_t size = static_cast<uint32_t>(list.size());
  // The message size sits at offset 4 of the header and must follow the cut, or the header would
  // claim 100 bytes that are not there.
  std::memcpy(list.data() + 4, &size, sizeof size);
  android::LogCapture log;
  deliver({list});
  EXPECT_EQ(visited(0).goodsNum, 5);
  EXPECT_EQ(visited(1).n64_Serial, 0) << "the cut record is not read";
  EXPECT_EQ(log.count("NET_SIS_stall_get"), 1u);
  // The damaged list still counts as accepted, so the sale log is asked for as after a whole one.
  EXPECT_EQ(requestNames(), (std::vector<std::string>{"NET_SIC_stall_sell_log_get"}));
}

TEST_F(StallNetTest, SalesAndTheirBuyersNames) {
  openOwnStall();
  // The time is packed as hour, minute and second with 6 bits each for the last two: 12 * 4096 +
  // 30 * 64 + 5 = 51077 is shown as 12:30:05.
  deliver({testserver::stallSale(kBuyer, (12u << 12) | (30u << 6) | 5u, kPotion, 2, 250, 1).second,
           testserver::stallRefresh(kLocal, 4, 3).second});
  ASSERT_EQ(stalls()->soldLog().size(), 1u);
  const tagStallGoodsLog& sale = stalls()->soldLog().front();
  EXPECT_EQ(sale.uPlayerID, kBuyer);
  EXPECT_STREQ(sale.cPlayerName, "") << "the name is not known yet";
  EXPECT_STREQ(sale.cSoldTime, "12:30:05");
  EXPECT_EQ(sale.cItemName, "Small HP Potion");
  EXPECT_EQ(sale.num, 2);
  EXPECT_EQ(sale.price, 250);
  EXPECT_EQ(sale.nMoneyType, 1);
  // The refresh carries the remaining amount, 6 less the 2 sold.
  EXPECT_EQ(own(3).goodsNum, 4);
  // In message order: the sale passes the buyer's id, the refresh the slot.
  EXPECT_EQ(verbs(), "RecvBuyMsg 9002,RecvBuyRefresh 3");

  // The name comes later, cut to 19 bytes at a whole character.
  const std::u16string longName = u"一二三四五六七";  // 21 bytes of UTF-8
  Expected names("NET_SIS_role_get_some_name");
  names.u32(0).u32(1).u32(kBuyer).utf16(longName, 32);
  deliver({names.done()});
  // Six characters of 3 bytes make 18; the seventh would end at 21, and a plain cut at 19 would
  // leave a third of it. The entry logged earlier is filled in place.
  EXPECT_STREQ(stalls()->soldLog().front().cPlayerName, "一二三四五六");
  EXPECT_EQ(verbs(), "onGetName 9002");

  // A refresh past the slots changes none, and still tells the window.
  deliver({testserver::stallRefresh(kLocal, 1, 40).second});
  EXPECT_EQ(verbs(), "RecvBuyRefresh 40");
}

TEST_F(StallNetTest, ErrorCodes) {
  struct Case {
    uint32_t code;
    const char* notice;  // null: none
  };
  // Code 26 shares its text with code 2, code 48 has no text and falls back to one that names the
  // code, and 5 gives no notice. It stands last because it leaves the stall open for the checks
  // after the loop.
  const Case cases[] = {{1, "Stall error 1"},
                        {26, "Stall error 2"},
                        {40, "Stall error 40"},
                        {47, "Stall error 47"},
                        {48, "UnknowError: StallMgr_48"},
                        {5, nullptr}};
  for (const Case& c : cases) {
    deliver({Expected("NET_SIS_stall_start").u32(c.code).u8(32).u8(1).done()});
    EXPECT_EQ(noticeTexts(),
              c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{})
        << c.code;
  }
  EXPECT_TRUE(stalls()->IsInStateStalling()) << "code 5 opens the stall anyway";
  // A single call for six answers: none of the other codes opened the window.
  EXPECT_EQ(faces.calls, (std::vector<std::string>{"ShowSellUI"}));

  // Answers that ignore their codes.
  stalls()->Reset();
  faces.clear();
  // Code 1 gave a notice in the answer to the start request, so silence here comes from these
  // handlers and not from the code.
  deliver({answer("NET_SIS_stall_set_title", 1), answer("NET_SIS_stall_unset_goods", 1),
           Expected("NET_SIS_stall_close").u32(1).u32(kLocal).done(),
           testserver::stallGoodsList(1, kSeller, {}, false, false).second,
           testserver::stallGoodsList(1, kSeller, {}, true, false).second});
  EXPECT_TRUE(noticeTexts().empty());
  EXPECT_EQ(verbs(), "");
  EXPECT_TRUE(faces.calls.empty());
  EXPECT_TRUE(requests().empty());
  // The answer to a purchase does report its code.
  deliver({answer("NET_SIS_stall_buy", 2)});
  EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"Stall error 2"}));
}

// A visited seller's close resets the visited stall alone; the own one
// stays open with its goods marked in trade until its own close.
TEST_F(StallNetTest, AVisitedSellersCloseLeavesTheOwnStall) {
  // The own stall and the visited one are held side by side, so each close must reach only the one
  // whose id it carries.
  openOwnStall();
  visitSeller();
  // Belongs to the visited stall, which is why the seller's close empties it.
  stalls()->SetPlayerStallTitle("Lin's");
  deliver(testserver::stallClose(0, kSeller));
  EXPECT_EQ(verbs(), "RecvClose 9001");
  EXPECT_EQ(stalls()->visitedSeller(), 0xFFFFFFFF);
  EXPECT_EQ(stalls()->GetStallGoodsInfo(kSeller), nullptr);
  EXPECT_EQ(stalls()->GetPlayerStallTitle(), "");
  EXPECT_TRUE(stalls()->IsInStateStalling());
  EXPECT_EQ(own(3).n64_Serial, kPotionSerial);
  EXPECT_TRUE(items()->getItem(EICT_Bag, kPotionSerial)->m_bTrade);

  deliver(testserver::stallClose(0, 4242));
  EXPECT_EQ(verbs(), "") << "another id's close is ignored";

  deliver(testserver::stallClose(0, kLocal));
  // 4660 is the local id 0x1234 in decimal.
  EXPECT_EQ(verbs(), "RecvClose 4660");
  EXPECT_FALSE(stalls()->IsBeginStalling());
  EXPECT_EQ(own(3).goodsNum, 0);
  // Closing lifts the trade mark from the bag item, which the seller's close above had left alone.
  EXPECT_FALSE(items()->getItem(EICT_Bag, kPotionSerial)->m_bTrade);
}

// Answers carry neither record nor slot: each applies its own request's.
TEST_F(StallNetTest, PutOnSaleAnswersInRequestOrder) {
  // The same potion goes to slots 0 and 2 and the other stack to slot 1, all three sent before any
  // answer arrives. An answer applied to the wrong request would therefore show in a serial, price
  // or count below.
  stalls()->StallSetGoods(kPotionSerial, 250, 0, 0, 6);
  stalls()->StallSetGoods(kOtherSerial, 90, 1, 1, 2);
  stalls()->StallSetGoods(kPotionSerial, 250, 2, 0, 6);
  EXPECT_EQ(requestNames().size(), 3u);
  deliver({answer("NET_SIS_stall_set_goods", 0), answer("NET_SIS_stall_set_goods", 0),
           answer("NET_SIS_stall_set_goods", 2)});
  EXPECT_EQ(own(0).n64_Serial, kPotionSerial);
  EXPECT_EQ(own(0).nPrice, 250);
  EXPECT_EQ(own(0).goodsNum, 6);
  EXPECT_EQ(own(1).n64_Serial, kOtherSerial);
  EXPECT_EQ(own(1).nPrice, 90);
  EXPECT_EQ(own(1).iMoneyType, 1);
  EXPECT_EQ(own(1).goodsNum, 2);
  EXPECT_EQ(own(2).goodsNum, 0) << "the refused one stays off";
  EXPECT_TRUE(items()->getItem(EICT_Bag, kOtherSerial)->m_bTrade);
  // The value is the answer's code and not the slot: the second answer belongs to slot 1 and still
  // reports 0.
  EXPECT_EQ(verbs(), "RecvSetGoods 0,RecvSetGoods 0,RecvSetGoods 2");
  EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"Stall error 2"}));

  // Take-offs likewise: each answer empties its own slot.
  stalls()->StallUnSetGoods(1);
  // Taken off in the order 1, 0, so that answers matched by slot number instead of request order
  // would show. Unlike the put-on-sale verb, the take-off verb carries the slot.
  stalls()->StallUnSetGoods(0);
  deliver({answer("NET_SIS_stall_unset_goods", 0), answer("NET_SIS_stall_unset_goods", 0)});
  EXPECT_EQ(own(0).goodsNum, 0);
  EXPECT_EQ(own(1).goodsNum, 0);
  EXPECT_FALSE(items()->getItem(EICT_Bag, kOtherSerial)->m_bTrade);
  EXPECT_EQ(verbs(), "RecvUnSetGoods 1,RecvUnSetGoods 0");
}

}  // namespace
