// The inventory's messages over a real connection: the bindings, the
// per-login reset, and each handler in both layouts where twins exist,
// with short and lying messages beside them. The records are written byte
// by byte at the server's offsets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/ConsignManager.h"
#include "GameLogic/SkillManager.h"
#include "platform/android/Log.h"
#include "support/InventoryNetFixture.h"

namespace {

using testinventory::kLocal;
using testinventory::kOther;
using testinventory::kPotion;
using testinventory::kRing;
using testinventory::kScroll;
using testinventory::kSunWater;
using testinventory::message;
using testserver::Bytes;
using testserver::Fields;
using testserver::ItemRecord;

// The defaults suit an ordinary gain: mode 2 is announced in chat, while the cases below use 21
// for the lottery, which is not. Whether the record is equipment follows from the type alone, so
// kRing is the one id that yields an equipment record.
ItemRecord wireItem(int64_t serial, uint32_t typeId, int16_t count, int32_t con, int16_t slot,
                    int32_t mode = 2) {
  ItemRecord r;
  r.serial = serial;
  r.typeId = typeId;
  r.count = count;
  r.container = con;
  r.slot = slot;
  r.createMode = mode;
  r.equip = typeId == kRing;
  return r;
}

// A message carrying one record, and for new equipment its pick-up flag.
Bytes recordMessage(const char* name, const ItemRecord& r, bool wide, bool pickUpFlag = false) {
  Bytes body = testserver::itemRecord(r, wide);
  // Four bytes, the integer 1 with its low byte first. They account for the difference between the
  // new and the update message for equipment, 8161 against 8157 bytes, or 9061 against 9057 in the
  // wide layout.
  if (pickUpFlag) body.insert(body.end(), {1, 0, 0, 0});
  return testinventory::message(name, body);
}

class InventorySyncNetTest : public testinventory::InventoryNetTest {
 protected:
  // Counts over everything the connection has received so far, not since the last call, so a
  // caller that expects exactly one must not have caused a request earlier in the test.
  size_t keyInfoRequests() {
    size_t n = 0;
    for (const Bytes& b : link.conn().received())
      if (testserver::id_of(b) == message_id_crc("NET_SIC_key_info")) ++n;
    return n;
  }
  // Builds the expected chat line from the text table, so with 3 potions it reads "You gain Small
  // HP Potion*3".
  std::string gain(const char* name, int count) {
    return text(13012) + name + "*" + std::to_string(count);
  }
  // The market's own goods of that serial, priced as the server prices
  // them, for the consignment container to fill in.
  void consignedPrice(int64_t serial) {
    // The manager is started here but not stopped, so each test that calls this has to call
    // Destroy itself at the end. The goods must be known before a consigned record arrives, since
    // the tests later read that record's count and kind from them.
    ConsignManager::getInstance()->Init();
    ASSERT_TRUE(link.deliver({Fields(36)
                                  .put<int64_t>(8, serial)
                                  .put<uint32_t>(16, kLocal)
                                  .put<uint32_t>(24, 10)
                                  .message("NET_JM_SIC_UPDATA_SINGE_PRICE")}));
  }
};

// --- Bindings and the per-login reset ---

TEST_F(InventorySyncNetTest, InitTwiceBindsEachNameOnceAndDestroyUnbindsThem) {
  c_tcp_client& client = link.client();
  // A further init must not add a second handler under a name, or each message would be applied
  // twice.
  items()->init();
  for (const char* name : testinventory::kMessages)
    EXPECT_EQ(client.handler_count(name), 1u) << name;
  items()->destroy();
  for (const char* name : testinventory::kMessages)
    EXPECT_EQ(client.handler_count(name), 0u) << name;
  // The extension message below would set this capacity to 48 if a handler were still bound, so a
  // 7 that survives proves that the message reached nobody.
  items()->_conSize[EICT_Bag] = 7;
  ASSERT_TRUE(link.deliver(
      {Fields(18).put<int32_t>(12, 0).put<int16_t>(16, 48).message("NET_SIS_bag_extend")}));
  EXPECT_EQ(items()->_conSize[EICT_Bag], 7) << "unbound: not handled";
  // The bindings are already gone, so this checks that a second destroy does no harm and that a
  // later init still binds each name once.
  items()->destroy();
  items()->init();
  for (const char* name : testinventory::kMessages)
    EXPECT_EQ(client.handler_count(name), 1u) << name;
}

TEST_F(InventorySyncNetTest, ThePerLoginResetKeepsTheContainers) {
  items()->_NoTipNewEquip = true;
  // The values 3 are deliberately wrong, so that the 30 and the 200 expected below can come only
  // from initData.
  items()->_conSize[EICT_Equip] = 3;
  items()->_conSize[EICT_EquipEx] = 3;
  items()->m_vecEquipPartPos = {1, 2};
  items()->m_mapBestEquipRecommend[9] = 77;
  place(items()->_pocket, 2, 500, kPotion, 4);
  items()->initData();
  EXPECT_FALSE(items()->_NoTipNewEquip);
  EXPECT_EQ(items()->_conSize[EICT_Equip], 30);
  EXPECT_EQ(items()->_conSize[EICT_Horse], 10);
  EXPECT_EQ(items()->_conSize[EICT_HorseEquip], 40);
  EXPECT_EQ(items()->_conSize[EICT_EquipEx], 200);
  EXPECT_TRUE(items()->m_vecEquipPartPos.empty());
  EXPECT_TRUE(items()->m_mapBestEquipRecommend.empty());
  // The record put in the bag before the reset is still there: the reset touches settings, fixed
  // capacities and recommendations, not the items.
  EXPECT_EQ(items()->_pocket.size(), 1u);

  // Set again because initData has just cleared them; destroy has to clear both on its own.
  items()->_NoTipNewEquip = true;
  items()->m_mapBestEquipRecommend[9] = 77;
  items()->destroy();
  EXPECT_FALSE(items()->_NoTipNewEquip);
  EXPECT_TRUE(items()->m_mapBestEquipRecommend.empty());
}

// The sizes are whole messages, header included, and each message is sent one byte short of its
// size. A handler must reject it before it reads a field, so beyond the log line nothing may
// change: no refresh, no chat, no flag and no call to a neighbour.
TEST_F(InventorySyncNetTest, EveryFixedSizeMessageTooShortIsDroppedWithOneLine) {
  struct Case {
    const char* name;
    size_t size;
  };
  const Case cases[] = {
      {"NET_SIS_new_item_add", 6909},
      {"NET_SIS_new_item_add_ex", 7309},
      {"NET_SIS_new_item_update", 6909},
      {"NET_SIS_new_item_update_ex", 7309},
      {"NET_SIS_new_equip_add", 8161},
      {"NET_SIS_new_equip_add_ex", 9061},
      {"NET_SIS_new_equip_update", 8157},
      {"NET_SIS_new_equip_update_ex", 9057},
      {"NET_SIS_item_add", 29},
      {"NET_SIS_item_remove", 28},
      {"NET_SIS_role_putdown_item", 20},
      {"NET_SIS_use_item", 41},
      {"NET_SIS_bag_extend", 18},
      {"NET_SIS_learn_skill", 16},
      {"NET_SIS_get_role_init_state_item", 16},
  };
  // A use answer sets this flag to true even when it carries an error, so it starts as false here
  // to show that the short message did not get that far.
  items()->_canUseItem = false;
  std::vector<Bytes> shorts;
  for (const Case& c : cases) shorts.push_back(testserver::message(c.name, c.size - 1));
  android::LogCapture log;
  ASSERT_TRUE(link.deliver(shorts));
  // The colon and space after the name keep a plain message from also matching the line of its
  // wide twin, whose name continues with "_ex". The count would otherwise be 2.
  for (const Case& c : cases) EXPECT_EQ(log.count(std::string(c.name) + ": "), 1u) << c.name;
  EXPECT_TRUE(faces.calls.empty());
  EXPECT_TRUE(faces.chat.empty());
  EXPECT_FALSE(items()->m_bBagChanged);
  EXPECT_FALSE(items()->_canUseItem);
  EXPECT_TRUE(neighbourCalls().empty());
}

// --- The initial item list ---

class InitialListNetTest : public InventorySyncNetTest,
                           public ::testing::WithParamInterface<bool> {};

// Runs once for each layout. The list is a head of two capacities and a count, followed by the
// records, and the handler applies what is really there instead of relying on the count.
TEST_P(InitialListNetTest, SetsTheCapacitiesRefreshesAndAsksForTheKeys) {
  const bool wide = GetParam();
  const char* name =
      wide ? "NET_SIS_get_role_init_state_item_ex" : "NET_SIS_get_role_init_state_item";
  Bytes body =
      Fields(16).put<int16_t>(8, 40).put<int16_t>(10, -2).put<int32_t>(12, 3).message(name);
  // Fields builds a whole message, so its first 8 bytes, the header, are cut off. The records are
  // then appended to the remaining head, and message() puts a header in front of the complete
  // body.
  body.erase(body.begin(), body.begin() + 8);
  // Two whole records where the count says three: applied as far as they reach.
  for (const ItemRecord& r :
       {wireItem(11, kRing, 1, EICT_Equip, 9), wireItem(12, kPotion, 5, EICT_Bag, 0)}) {
    const Bytes b = testserver::itemRecord(r, wide);
    body.insert(body.end(), b.begin(), b.end());
  }
  // Set to false so that the true expected below must come from the list itself.
  items()->_init = false;
  ASSERT_TRUE(link.deliver({message(name, body)}));
  EXPECT_EQ(items()->_conSize[EICT_Bag], 40);
  // The 16-bit -2 has to stay -2 when widened; read as unsigned it would become 65534.
  EXPECT_EQ(items()->_conSize[EICT_RoleWare], -2) << "sign-extended";
  EXPECT_TRUE(items()->_init);
  EXPECT_TRUE(inOrder(faces.calls,
                      {"UpdateBagNode 0", "UpdateBagSpace", "UpdateListenItemNode",
                       "UpdateStoneNode 0", "UpdateStorageSpace", "call Package.UpDataRoleAtt 0"}));
  // The request for the keys travels back over the connection, so the test waits for it instead of
  // looking once.
  ASSERT_TRUE(testnet::waitFor([&] { return keyInfoRequests() >= 1; }));
  for (const Bytes& b : link.conn().received())
    if (testserver::id_of(b) == message_id_crc("NET_SIC_key_info")) {
      EXPECT_EQ(b, testserver::message("NET_SIC_key_info")) << "the header alone";
    }
}

// The head with -1 is followed by a whole record, so an empty bag shows that the count was obeyed
// and not the length. The capacities of that head still apply.
TEST_P(InitialListNetTest, ANegativeCountReadsNoneAndAShortHeadNothing) {
  const bool wide = GetParam();
  const char* name =
      wide ? "NET_SIS_get_role_init_state_item_ex" : "NET_SIS_get_role_init_state_item";
  Bytes body =
      Fields(16).put<int16_t>(8, 24).put<int16_t>(10, 16).put<int32_t>(12, -1).message(name);
  body.erase(body.begin(), body.begin() + 8);
  const Bytes b = testserver::itemRecord(wireItem(12, kPotion, 5, EICT_Bag, 0), wide);
  body.insert(body.end(), b.begin(), b.end());
  // The 12-byte message ends before the count, whose place is bytes 12 to 15. It goes first, so
  // the valid list after it also shows that the connection carries on.
  ASSERT_TRUE(link.deliver({testserver::message(name, 12), message(name, body)}));
  EXPECT_EQ(items()->_conSize[EICT_Bag], 24);
  EXPECT_TRUE(items()->_pocket.empty());
  ASSERT_TRUE(testnet::waitFor([&] { return keyInfoRequests() >= 1; }));
  // Waiting for at least one request cannot rule out a second, so the exact count is read after a
  // further delivery.
  ASSERT_TRUE(link.deliver({}));
  EXPECT_EQ(keyInfoRequests(), 1u) << "the short list asked for nothing";
}

INSTANTIATE_TEST_SUITE_P(Layouts, InitialListNetTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Ex" : "Plain");
                         });

// --- New and updated items and equipment ---

TEST_F(InventorySyncNetTest, NewItemsSignalRefreshAndTellTheGain) {
  // The first two flags are independent. The lottery refreshes the bag but tells nothing, while
  // the storage tells the gain without a bag refresh. A consigned item does neither and goes to
  // the market's own list.
  struct Case {
    const char* what;
    bool wide;
    int32_t con;
    int32_t mode;
    bool inBag;  // signal and bag refresh
    bool told;   // gain line and bag changed
    std::string consigned;
  };
  const Case cases[] = {
      {"looted into the bag", false, EICT_Bag, 2, true, true, ""},
      {"into the task bag", true, EICT_Task, 0, true, true, ""},
      {"from the lottery", false, EICT_Bag, 21, true, false, ""},
      {"into the storage", true, EICT_RoleWare, 2, false, true, ""},
      {"consigned", true, EICT_JiMai, 2, false, false, "call Consign.ShowMySellItemFrame 0"},
  };
  consignedPrice(31);
  std::vector<int16_t> signalled;
  struct Listener {
    std::vector<int16_t>* out;
    void on(int16_t slot) { out->push_back(slot); }
  } listener{&signalled};
  // The signal belongs to a manager that outlives this test, while the listener is a local, so it
  // has to be disconnected before the test ends.
  items()->signalBagAddNewItem.connect(&listener, &Listener::on);
  for (const Case& c : cases) {
    faces.clear();
    clearNeighbourCalls();
    signalled.clear();
    items()->m_bBagChanged = false;
    // The cases share serial 31, so without this reset the consigned case would find the number
    // left by the one before it.
    items()->m_NewItemSerId = 0;
    const char* name = c.wide ? "NET_SIS_new_item_add_ex" : "NET_SIS_new_item_add";
    ASSERT_TRUE(
        link.deliver({recordMessage(name, wireItem(31, kPotion, 3, c.con, 4, c.mode), c.wide)}));
    EXPECT_EQ(signalled, c.inBag ? std::vector<int16_t>{4} : std::vector<int16_t>{}) << c.what;
    EXPECT_EQ(has(faces.calls, "UpdateBagOneItem 4"), c.inBag) << c.what;
    EXPECT_EQ(faces.chatTexts(), c.told ? std::vector<std::string>{gain("Small HP Potion", 3)}
                                        : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(items()->m_bBagChanged, c.told) << c.what;
    const bool stored = c.consigned.empty();
    EXPECT_EQ(items()->m_NewItemSerId, stored ? 31 : 0) << c.what;
    if (stored) {
      EXPECT_EQ(items()->m_NewItemDataID, kPotion) << c.what;
    }
    EXPECT_EQ(has(faces.calls, c.consigned), !stored) << c.what;
  }
  items()->signalBagAddNewItem.disconnect(&listener, &Listener::on);
  // The price message created these goods without the count; the 3 comes from the consigned
  // record.
  EXPECT_EQ(ConsignManager::getInstance()->GetGoodsInfo(31)->goodsNum, 3) << "the market's";
  ConsignManager::getInstance()->Destroy();
}

TEST_F(InventorySyncNetTest, TheGainLineIsASystemLine) {
  ASSERT_TRUE(link.deliver(
      {recordMessage("NET_SIS_new_item_add", wireItem(31, kPotion, 3, EICT_Bag, 4), false)}));
  ASSERT_EQ(faces.chat.size(), 1u);
  const s_receive_chat_info& line = faces.chat[0];
  EXPECT_EQ(line.send_channel, ESCC_System);
  // A system line has no sender, receiver or time. These fields hold 0xFFFFFFFF and the job -1 in
  // place of a real role's values.
  EXPECT_EQ(line.send_role_id, 0xFFFFFFFFu);
  EXPECT_EQ(line.receive_role_id, 0xFFFFFFFFu);
  EXPECT_EQ(line.receive_Time, 0xFFFFFFFFu);
  EXPECT_EQ(line.iJob, -1);
  EXPECT_EQ(line.chat_text, "You gain Small HP Potion*3");
}

// Equipment follows other rules than items. The lottery still offers the piece for recommendation
// although it tells no gain, and a consigned piece marks the bag as changed, which a consigned
// item does not. Turning tips off silences the recommendation but not the gain line.
TEST_F(InventorySyncNetTest, NewEquipmentIsOfferedForRecommendationFromTheBagOnly) {
  struct Case {
    const char* what;
    bool wide;
    int32_t con;
    int32_t mode;
    bool noTip;
    bool recommended;
    bool told;
    bool changed;
  };
  const Case cases[] = {
      {"into the bag", false, EICT_Bag, 2, false, true, true, true},
      {"tips off", true, EICT_Bag, 2, true, false, true, true},
      {"into the task bag", true, EICT_Task, 2, false, false, true, true},
      {"from the lottery", false, EICT_Bag, 21, false, true, false, false},
      {"consigned", true, EICT_JiMai, 2, false, false, false, true},
  };
  // The ring needs an equip type with a worn position here, since a recommendation is made for a
  // position.
  EquipTypeData ring;
  ring.posIndex = EEP_Finger1;
  testitems::addEquipType(kRing, ring);
  consignedPrice(41);
  for (const Case& c : cases) {
    faces.clear();
    // The same serial 41 arrives in each case, so earlier recommendations are cleared to let it be
    // judged afresh.
    items()->ClearAllEquipRecommend();
    items()->m_bBagChanged = false;
    items()->_NoTipNewEquip = c.noTip;
    const char* name = c.wide ? "NET_SIS_new_equip_add_ex" : "NET_SIS_new_equip_add";
    // The record says 7 pieces, yet the gain line below must say 1, because the count field is not
    // used for equipment.
    ASSERT_TRUE(link.deliver(
        {recordMessage(name, wireItem(41, kRing, 7, c.con, 6, c.mode), c.wide, true)}));
    EXPECT_EQ(has(faces.calls, "ShowNewEquip 41"), c.recommended) << c.what;
    EXPECT_EQ(faces.chatTexts(), c.told ? std::vector<std::string>{gain("Copper Ring", 1)}
                                        : std::vector<std::string>{})
        << c.what << ": equipment counts one";
    EXPECT_EQ(items()->m_bBagChanged, c.changed) << c.what;
    EXPECT_EQ(has(faces.calls, "UpdateBagOneItem 6"), c.con != EICT_JiMai) << c.what;
    EXPECT_EQ(has(faces.calls, "call Consign.ShowMySellItemFrame 0"), c.con == EICT_JiMai)
        << c.what;
  }
  EXPECT_TRUE(ConsignManager::getInstance()->GetGoodsInfo(41)->isEquip()) << "the market's";
  ConsignManager::getInstance()->Destroy();
}

// Updates never announce a gain. An item update in the storage leaves the bag unmarked, while an
// equipment update marks it wherever the piece lies. The slot refresh happens for the bag alone.
TEST_F(InventorySyncNetTest, UpdatesApplyToTheirContainers) {
  struct Case {
    const char* what;
    const char* name;
    bool wide;
    int32_t con;
    bool refreshed;
    bool changed;
  };
  const Case cases[] = {
      {"an item in the bag", "NET_SIS_new_item_update", false, EICT_Bag, true, true},
      {"an item in the bag, wide", "NET_SIS_new_item_update_ex", true, EICT_Bag, true, true},
      {"an item in the storage", "NET_SIS_new_item_update_ex", true, EICT_RoleWare, false, false},
      {"equipment in the bag", "NET_SIS_new_equip_update", false, EICT_Bag, true, true},
      {"equipment worn", "NET_SIS_new_equip_update_ex", true, EICT_Equip, false, true},
      {"equipment in the storage", "NET_SIS_new_equip_update", false, EICT_RoleWare, false, true},
  };
  for (const Case& c : cases) {
    faces.clear();
    items()->m_bBagChanged = false;
    // The message name decides which prototype goes into the record, so that an equipment message
    // carries the ring and an item message the potion.
    const bool equip = std::string(c.name).find("equip") != std::string::npos;
    ASSERT_TRUE(link.deliver(
        {recordMessage(c.name, wireItem(51, equip ? kRing : kPotion, 2, c.con, 8), c.wide)}));
    EXPECT_EQ(has(faces.calls, "UpdateBagOneItem 8"), c.refreshed) << c.what;
    EXPECT_EQ(items()->m_bBagChanged, c.changed) << c.what;
    EXPECT_TRUE(faces.chat.empty()) << c.what;
  }
}

// --- Stacks and removals ---

TEST_F(InventorySyncNetTest, StackCountsFollowTheServerAndOnlyGainsAreTold) {
  struct Case {
    const char* what;
    int32_t con;
    int16_t slot;
    int16_t from;
    int16_t to;
    int32_t mode;
    std::vector<std::string> told;
    bool refreshed;
  };
  // The message carries the new total, and the line tells the difference: from 3 to 5 gives 2. A
  // falling count is applied in silence, and so is a rise by the lottery, mode 21.
  const Case cases[] = {
      {"up from 3 to 5", EICT_Bag, 3, 3, 5, 2, {gain("Small HP Potion", 2)}, true},
      {"down from 5 to 3", EICT_Bag, 3, 5, 3, 2, {}, true},
      {"up by the lottery", EICT_Task, 3, 3, 5, 21, {}, true},
      {"up in the storage", EICT_RoleWare, 3, 1, 2, 0, {gain("Small HP Potion", 1)}, false},
  };
  for (const Case& c : cases) {
    faces.clear();
    items()->m_bBagChanged = false;
    PackageManager::ItemMap& map = *items()->getItemMap(static_cast<EItemConType>(c.con));
    // Held as a reference into the map, so the new count is read from the very record that was
    // placed; the handler changes it in place.
    tagStallGoodsInfo& record = place(map, c.slot, 61, kPotion, c.from);
    ASSERT_TRUE(link.deliver({Fields(29)
                                  .put<int64_t>(8, 999)  // the serial is not compared
                                  .put<int32_t>(16, c.con)
                                  .put<int16_t>(20, c.slot)
                                  .put<int16_t>(22, c.to)
                                  .put<int32_t>(25, c.mode)
                                  .message("NET_SIS_item_add")}));
    EXPECT_EQ(record.goodsNum, c.to) << c.what;
    EXPECT_EQ(faces.chatTexts(), c.told) << c.what;
    EXPECT_EQ(has(faces.calls, "UpdateBagOneItem 3"), c.refreshed) << c.what;
    EXPECT_TRUE(items()->m_bBagChanged) << c.what;
    map.clear();
  }
  // No record at the slot, or no container of the id: nothing at all.
  faces.clear();
  // The maps were emptied at the end of each case, so bag slot 3 has no record now. Container 99
  // does not exist at all.
  items()->m_bBagChanged = false;
  for (int32_t con : {int32_t{EICT_Bag}, int32_t{99}})
    ASSERT_TRUE(link.deliver(
        {Fields(29).put<int32_t>(16, con).put<int16_t>(20, 3).put<int16_t>(22, 5).message(
            "NET_SIS_item_add")}));
  EXPECT_FALSE(items()->m_bBagChanged);
  EXPECT_TRUE(faces.calls.empty());
}

// What the last number means depends on the type. For a potion it is the stack that remains, so 6
// becomes 4. For the water it is the uses that remain, so m_iUseTimes becomes 4 and the stack
// keeps its 6. Zero removes the record, provided that the serial matches.
TEST_F(InventorySyncNetTest, RemovalsEmptyTheSlotOrSetWhatIsLeft) {
  struct Case {
    const char* what;
    int32_t con;
    int64_t serial;
    uint32_t typeId;
    int16_t left;
    bool gone;
    int count;
    int uses;
  };
  const Case cases[] = {
      {"count 0 removes the slot", EICT_Bag, 71, kPotion, 0, true, 6, 0},
      {"count 4 of a stack", EICT_Bag, 71, kPotion, 4, false, 4, 0},
      {"4 uses left of three-use water", EICT_Task, 71, kSunWater, 4, false, 6, 4},
      {"from the mail alias", EICT_MailItem, 71, kPotion, 0, true, 6, 0},
      {"from the storage", EICT_RoleWare, 71, kPotion, 0, true, 6, 0},
      {"a serial that differs", EICT_Bag, 72, kPotion, 0, false, 6, 0},
  };
  for (const Case& c : cases) {
    faces.clear();
    items()->m_bBagChanged = false;
    PackageManager::ItemMap& map = *items()->getItemMap(static_cast<EItemConType>(c.con));
    place(map, 5, 71, c.typeId, 6);
    ASSERT_TRUE(link.deliver({Fields(28)
                                  .put<int32_t>(8, c.con)
                                  .put<int64_t>(12, c.serial)
                                  .put<int16_t>(20, 5)
                                  .put<int16_t>(22, c.left)
                                  .message("NET_SIS_item_remove")}));
    // The slot is looked up again instead of keeping the reference from place(), because a removal
    // erases the record that the reference would point to.
    const tagStallGoodsInfo* left = PackageManager::getItem(map, int16_t{5});
    EXPECT_EQ(left == nullptr, c.gone) << c.what;
    if (left) {
      EXPECT_EQ(left->goodsNum, c.count) << c.what;
      EXPECT_EQ(left->m_iUseTimes, c.uses) << c.what;
    }
    // The refresh follows the container id in the message, not the map it leads to. A removal
    // under the mail id empties its slot but does not refresh the bag slot.
    const bool bags = c.con == EICT_Bag || c.con == EICT_Task;
    EXPECT_EQ(has(faces.calls, "UpdateBagOneItem 5"), bags && c.serial == 71) << c.what;
    // The bag is marked as changed in every case, including the one where the serial differs and
    // nothing is removed.
    EXPECT_TRUE(items()->m_bBagChanged) << c.what;
    map.clear();
  }
}

// A removal for the consignment goes on to its page, and an unknown container is not touched, but
// both still mark the bag as changed.
TEST_F(InventorySyncNetTest, RemovalsOutsideTheContainersStillMarkTheBag) {
  // The consignment hands it on; an unknown id only marks the bag.
  for (int32_t con : {int32_t{EICT_JiMai}, int32_t{99}}) {
    faces.clear();
    items()->m_bBagChanged = false;
    ASSERT_TRUE(link.deliver({Fields(28)
                                  .put<int32_t>(8, con)
                                  .put<int64_t>(12, 81)
                                  .put<int16_t>(20, 2)
                                  .put<int16_t>(22, 3)
                                  .message("NET_SIS_item_remove")}));
    EXPECT_TRUE(items()->m_bBagChanged) << con;
    EXPECT_EQ(has(faces.calls, "call Consign.UpdatePage 0"), con == EICT_JiMai) << con;
  }
  // A removed piece is withdrawn from the recommendation when there is one.
  faces.clear();
  items()->m_mapBestEquipRecommend[9] = 91;
  place(items()->_pocket, 2, 91, kRing, 1);
  ASSERT_TRUE(link.deliver({Fields(28)
                                .put<int32_t>(8, EICT_Bag)
                                .put<int64_t>(12, 91)
                                .put<int16_t>(20, 2)
                                .message("NET_SIS_item_remove")}));
  // The entry for the position stays in the map with serial 0, which is why at() finds it; it is
  // not erased.
  EXPECT_EQ(items()->m_mapBestEquipRecommend.at(9), 0);
  EXPECT_TRUE(has(faces.calls, "UpdateNewEquip"));
}

// --- Answers: put down, use, extension, skill books ---

TEST_F(InventorySyncNetTest, ThePutDownAnswerReleasesTheLockInBothBags) {
  // Both bags hold the same serial, so the test shows that the handler does not stop at the first
  // match. A record left locked after the answer would go on blocking moves.
  tagStallGoodsInfo& bag = place(items()->_pocket, 4, 101, kPotion, 2);
  tagStallGoodsInfo& mount = place(items()->_HorseBag, 1, 101, kPotion, 2);
  bag.m_bLock = true;
  mount.m_bLock = true;
  ASSERT_TRUE(link.deliver(
      {Fields(20).put<int64_t>(8, 101).put<uint32_t>(16, 5).message("NET_SIS_role_putdown_item")}));
  EXPECT_FALSE(bag.m_bLock) << "whatever the error code";
  EXPECT_FALSE(mount.m_bLock);
}

// An answer of any kind allows the next use again, even an error or one for a role that is not in
// view. The cooldown is shown for the local player's successful uses, and the hang-up ends only if
// the item used is the teleport stone as well.
TEST_F(InventorySyncNetTest, UseAnswersStopTheHangUpOnlyForTheLocalPlayersTeleportStone) {
  struct Case {
    const char* what;
    uint32_t user;
    uint32_t typeId;
    uint32_t error;
    std::vector<std::string> calls;
    bool hangUp;
  };
  const Case cases[] = {
      {"an error", kLocal, kScroll, 7, {}, true},
      {"the local player's stone",
       kLocal,
       kScroll,
       0,
       {"UpdateItemNodeCD 4000 4001001", "call Minimap.DoAutoFightBtnState 0", "SetAutoFindMap 0",
        "CancelClickAim"},
       false},
      {"another player's stone", kOther, kScroll, 0, {}, true},
      {"the local player's potion", kLocal, kPotion, 0, {"UpdateItemNodeCD 1500 1001001"}, true},
      {"a role not in view", 0x9999, kScroll, 0, {}, true},
  };
  for (const Case& c : cases) {
    // Turned on anew for each case because the stone's case turns it off. The recorded calls are
    // cleared after this, so that those compared below come from the answer alone.
    SkillManager::getInstance()->setHangUp(true, 0);
    faces.clear();
    items()->_canUseItem = false;
    ASSERT_TRUE(link.deliver({Fields(41)
                                  .put<uint32_t>(8, c.user)
                                  .put<uint32_t>(12, kOther)
                                  .put<int64_t>(16, 111)
                                  .put<uint32_t>(24, c.typeId)
                                  .put<uint32_t>(36, c.error)
                                  .message("NET_SIS_use_item")}));
    EXPECT_TRUE(items()->_canUseItem) << c.what;
    // The whole list is compared, order included: for the stone the cooldown comes first, then the
    // steps that stop automatic fighting and path finding.
    EXPECT_EQ(faces.calls, c.calls) << c.what;
    EXPECT_EQ(SkillManager::getInstance()->getHangUp(), c.hangUp) << c.what;
  }
  // The skill manager is shared by the process, so the hang-up is switched off before other tests
  // run.
  SkillManager::getInstance()->setHangUp(false, 0);
}

// Type 0 extends the bag and type 1 the storage, each with its own refreshes, while type 2 changes
// nothing. The 17 at offset 8 is an error code, and the capacity is taken over regardless.
TEST_F(InventorySyncNetTest, ExtensionSetsTheCapacityWhateverTheCode) {
  struct Case {
    int32_t type;
    int bag;
    int storage;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, 48, 24, {"UpdateBagNode 0", "UpdateBagSpace", "UpdateListenItemNode"}},
      {1, 40, 48, {"UpdateListenItemNode", "UpdateStoneNode 0", "UpdateStorageSpace"}},
      {2, 40, 24, {}},
  };
  for (const Case& c : cases) {
    faces.clear();
    // Both capacities are set before each message, so a type that changes the wrong container, or
    // both, is seen.
    items()->_conSize[EICT_Bag] = 40;
    items()->_conSize[EICT_RoleWare] = 24;
    ASSERT_TRUE(link.deliver({Fields(18)
                                  .put<uint32_t>(8, 17)
                                  .put<int32_t>(12, c.type)
                                  .put<int16_t>(16, 48)
                                  .message("NET_SIS_bag_extend")}));
    EXPECT_EQ(items()->_conSize[EICT_Bag], c.bag) << c.type;
    EXPECT_EQ(items()->_conSize[EICT_RoleWare], c.storage) << c.type;
    EXPECT_EQ(faces.calls, c.calls) << c.type;
  }
}

// The answer's code selects the text: 0 gives 2153, 1 gives 2150, 9 gives 2149, and 8 and 11 share
// 2151. A code with no text, such as 3, must show no notice at all rather than an empty one.
TEST_F(InventorySyncNetTest, SkillBookAnswersShowTheirTexts) {
  // The skill's name follows text 2153; the skill book gives none yet.
  const std::pair<uint32_t, std::string> cases[] = {
      {0, text(2153)}, {1, text(2150)}, {8, text(2151)}, {9, text(2149)}, {11, text(2151)}, {3, ""},
  };
  for (const auto& [code, want] : cases) {
    faces.clear();
    ASSERT_TRUE(link.deliver({Fields(16).put<uint32_t>(8, code).put<uint32_t>(12, 1201).message(
        "NET_SIS_learn_skill")}));
    if (want.empty()) {
      EXPECT_TRUE(faces.notices.empty()) << code;
    } else {
      // The ASSERT guards the next line, which reads the first notice and would go past the end of
      // an empty list.
      ASSERT_EQ(faces.notices.size(), 1u) << code;
      EXPECT_EQ(faces.notices[0], std::make_pair(want, 2)) << code;
    }
  }
}

}  // namespace
