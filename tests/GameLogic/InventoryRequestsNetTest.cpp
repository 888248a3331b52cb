// The inventory's requests over a real connection to the test server: each
// request's exact bytes on the wire, the local rules that refuse a move,
// equip, drop or sort before it is sent (and leave no lock), the slot
// chosen for paired equipment, the drop count per type, and the locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Base/message_id.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StoreMgr.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/FakeManagerRoles.h"
#include "support/FencedRequests.h"
#include "support/InventoryAnswers.h"
#include "support/ItemCatalogue.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"

namespace {

using testserver::Bytes;

// The NPC field these tests expect in moves within the bag and within the worn equipment, even
// while a storage NPC is set. Moves within the storage carry StoreMgr's _npcSID instead.
constexpr uint32_t kNoNpc = 0xFFFFFFFF;
constexpr const char* kWrongSex = "Not for your sex";

// Prototypes: kinds, worn slots, levels and sex limits the rules read.
constexpr unsigned kPotion = 1001001;
constexpr unsigned kSword = 2001001;
constexpr unsigned kMaleArmour = 2002002;
constexpr unsigned kBracer = 2005001;
constexpr unsigned kPaidBracer = 2105001;
constexpr unsigned kRing20 = 2009020;
constexpr unsigned kRing25 = 2009025;
constexpr unsigned kRing30 = 2009030;
constexpr unsigned kHorse = 2013001;

// Fills the catalogue that the local rules read, so it must run before any record is put in a
// container. The potion gets an item type alone. Each wearable piece gets an item type and an
// equip type under the same id, because its kind is kept in the first and its slot, level and sex
// limit in the second.
void enterPrototypes() {
  ItemTypeData potion;
  potion._typeid = kPotion;
  potion.type = PIT_YaoPin;
  potion.stackNumber = 20;
  testitems::addItemType(potion);
  struct Piece {
    unsigned id;
    EEquipPos pos;
    int level;
    int sex;
  };
  // A sex of -1 sets no limit, and 1 admits male players. The level 25 ring names the second
  // finger while the other two name the first, yet the cases below send it to 9 or to 10,
  // depending on what is worn.
  const Piece pieces[] = {
      {kSword, EEP_RightHand, 1, -1}, {kMaleArmour, EEP_Body, 1, 1},
      {kBracer, EEP_Wrist1, 1, -1},   {kPaidBracer, EEP_MoneyWrist1, 1, -1},
      {kRing20, EEP_Finger1, 20, -1}, {kRing25, EEP_Finger2, 25, -1},
      {kRing30, EEP_Finger1, 30, -1}, {kHorse, EEP_Ride, 1, -1},
  };
  for (const Piece& p : pieces) {
    ItemTypeData item;
    item._typeid = static_cast<int>(p.id);
    item.type = PIT_Equip;
    testitems::addItemType(item);
    EquipTypeData equip;
    equip._typeid = static_cast<int>(p.id);
    equip.posIndex = p.pos;
    equip.level = p.level;
    equip.bySex = p.sex;
    testitems::addEquipType(p.id, equip);
  }
}

PackageManager* items() { return PackageManager::getInstance(); }

// The managers are singletons, so whatever one test or case leaves in them would reach the next.
// Besides the item maps this resets the chosen equip slots, the drop counts, m_bLeftEquip and the
// storage NPC, all of which a request may read or change.
void clearContainers() {
  PackageManager* pm = items();
  for (PackageManager::ItemMap* map : {&pm->_pocket, &pm->_Task, &pm->_equipment, &pm->_storage,
                                       &pm->_MyHorse, &pm->_HorseBag, &pm->_EX_equipment})
    map->clear();
  pm->_tmpEquipData.clear();
  pm->_mapPutdownItem.clear();
  pm->m_bLeftEquip = false;
  StoreMgr::getInstance()->_npcSID = 0;
}

// A record as the inventory handlers enter it.
void put(EItemConType con, int16_t slot, int64_t serial, unsigned typeId, bool locked = false) {
  tagStallGoodsInfo record;
  record.n64_Serial = serial;
  record.typeID = typeId;
  // The id is checked before its type is looked up, so an id that is not in the catalogue becomes
  // a plain item. With the prototypes above, kSword gives GoodsType_Equip and kPotion gives
  // GoodsType_Item.
  record.eGoodsType =
      items()->isValidItem(typeId) && items()->getItemTypeData(typeId).type == PIT_Equip
          ? GoodsType_Equip
          : GoodsType_Item;
  record.byIndex = slot;
  record.iContainerType = con;
  // Each record holds a single piece. Moves below that ask for 5, 7 or 300 still expect that
  // number on the wire, so the requested count is not cut to the stack.
  record.goodsNum = 1;
  record.m_bLock = locked;
  items()->addNewItem(record);
}

// Gathers the locked serials as a sorted set, so the order of containers and slots does not matter
// to the comparison. Two locked records with one serial would show as one, so cases give their
// records distinct serials. The task bag is not looked at.
std::set<int64_t> lockedSerials() {
  std::set<int64_t> out;
  PackageManager* pm = items();
  for (PackageManager::ItemMap* map : {&pm->_pocket, &pm->_equipment, &pm->_storage, &pm->_MyHorse,
                                       &pm->_HorseBag, &pm->_EX_equipment})
    for (const auto& [slot, record] : *map)
      if (record.m_bLock) out.insert(record.n64_Serial);
  return out;
}

// The requests' layouts, field by field.
Expected& u64(Expected& e, int64_t v) {
  // The cast to unsigned comes before the shift, so a negative serial is split by its bit pattern.
  // The low half goes first: 0x0102030405060708 is written as 0x05060708, then 0x01020304, and -2
  // as 0xFFFFFFFE, then 0xFFFFFFFF.
  const auto bits = static_cast<uint64_t>(v);
  return e.u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
}
// The count and the slot are cast to 16 bits without a range check, so a count of -2 is expected
// as 0xFFFE.
Bytes moveIn(int32_t con, int64_t serial, int16_t num, int16_t dst, uint32_t npc) {
  Expected e("NET_SIC_item_position_change");
  e.u32(static_cast<uint32_t>(con));
  return u64(e, serial)
      .u16(static_cast<uint16_t>(num))
      .u16(static_cast<uint16_t>(dst))
      .u32(npc)
      .done();
}
// Unlike a move within one container, this layout has no place for the count: the 1 that callers
// pass appears nowhere in it. Two zero bytes after the slot put the NPC at offset 20 of the body,
// and a zero word closes it.
Bytes moveAcross(int32_t srcCon, int64_t serial, int32_t dstCon, int16_t dst, uint32_t npc) {
  Expected e("NET_SIC_item_position_change_extend");
  e.u32(static_cast<uint32_t>(srcCon));
  return u64(e, serial)
      .u32(static_cast<uint32_t>(dstCon))
      .u16(static_cast<uint16_t>(dst))
      .u16(0)
      .u32(npc)
      .u32(0)
      .done();
}
// The position comes first here, while the request to take off begins with the bag slot and ends
// with the position.
Bytes equip(int32_t pos, int64_t serial) {
  Expected e("NET_SIC_equip");
  e.u32(static_cast<uint32_t>(pos));
  return u64(e, serial).done();
}
// Two zero bytes follow the 16-bit slot, so the serial starts at offset 4 of the body.
Bytes unequip(int16_t dst, int64_t serial, int32_t pos) {
  Expected e("NET_SIC_unequip");
  e.u16(static_cast<uint16_t>(dst)).u16(0);
  return u64(e, serial).u32(static_cast<uint32_t>(pos)).done();
}
// Getting on and off the mount share one layout and differ in the message name alone, so the
// caller passes the name.
Bytes ride(const char* name, int64_t serial) {
  Expected e(name);
  return u64(e, serial).done();
}
// The zero word follows a single byte directly, with no filling between them, which makes the body
// 13 bytes long.
Bytes putDown(int64_t serial) {
  Expected e("NET_SIC_role_putdown_item");
  return u64(e, serial).u8(0).u32(0).done();
}
Bytes stack(int32_t con) {
  return Expected("NET_SIC_stack_item").u32(static_cast<uint32_t>(con)).done();
}

// The local player's sex (none: no local player) and the mount data asked.
// The player's sex (10007); no local player without one.
class PlayerFake : public FakeManagerRoles {
 public:
  // Passing no value removes both the player and the attributes, which is how the case loop
  // returns to having no local player. With a value, 0 stands for female and 1 for male in the
  // cases below.
  void setSex(std::optional<int64_t> sex) {
    if (sex) {
      facts = playerWithId(1);
      attributes[10007] = *sex;
    } else {
      facts.reset();
      attributes.clear();
    }
  }
};

using NoticeFake = answers::RecordingWidgets;

// The text table, made once for the process (tables are opened once).
TempFolder& data() {
  static TempFolder folder("inventory-requests");
  return folder;
}

// Each test gets its own server, connection, player and widgets, while the inventory, the store
// and the catalogue are shared by the whole process. SetUp and TearDown therefore both empty the
// containers, and TearDown also empties the catalogue.
class InventoryRequestsNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(data().file("DB"));
    // The table holds one row, the text with id 2019. The sex rule's notice is compared with this
    // text, so the search path must lead here before a rule asks for it.
    testdb::buildTableOnce(data().file("DB/String.db"), "String",
                           std::string("ID:INTEGER,str:TEXT\n2019,") + kWrongSex + "\n");
    engine::FileUtils::getInstance()->setSearchPaths({data().path()});
    // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still runs.
    // Its steps must therefore cope with a fixture that was set up only in part.
    ASSERT_TRUE(link.start());
    conn = link.connect();
    ASSERT_NE(conn, nullptr);
    enterPrototypes();
    clearContainers();
    setManagerRoles(&player);
    setManagerWidgets(&widgets);
  }
  void TearDown() override {
    // The managers were given the addresses of this fixture's members, so they have to let go of
    // them before the members are destroyed.
    setManagerRoles(nullptr);
    setManagerWidgets(nullptr);
    clearContainers();
    testitems::clearCatalogue();
    link.server().stop();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  // The requests sent since the last call: a fence sent last shows that
  // everything queued before it has arrived.
  std::vector<Bytes> sent() { return m_requests.since(*conn); }

  testdb::DataKeyScope m_key;
  testnet::ServerLink link;
  std::shared_ptr<testserver::Connection> conn;
  PlayerFake player;
  NoticeFake widgets;
  testnet::FencedRequests m_requests;
};

// The serials have a different value in each byte, or lie at the ends of the range, so that
// swapped bytes, swapped halves or a lost sign would show. The records are put once and not reset
// between cases: bag slot 2 serves the split, the move to the storage and the drop in turn.
TEST_F(InventoryRequestsNetTest, EachRequestHasItsLayout) {
  constexpr int64_t kSerial = 0x0102030405060708;
  put(EICT_Bag, 2, kSerial, kPotion);
  put(EICT_Bag, 3, 0x7FFFFFFFFFFFFFF0, kSword);
  put(EICT_Equip, 7, -2, kSword);
  put(EICT_Horse, 0, 0x1112131415161718, kHorse);
  put(EICT_Equip, 13, 0x2122232425262728, kHorse);
  put(EICT_RoleWare, 1, 0x3132333435363738, kPotion);
  // A value other than zero tells the three NPC fields apart: the storage move must carry this
  // one, the split in the bag kNoNpc, and the move from bag to storage the fixed 1002006.
  StoreMgr::getInstance()->_npcSID = 0xA1B2C3D4;
  android::LogCapture log;
  struct Case {
    const char* what;
    std::function<void()> act;
    Bytes want;
  };
  // The target slots 300 (0x012C) and 258 (0x0102) have two different bytes each, so a wrong byte
  // order cannot pass. The counts 300 and -2 lie outside what the record holds and are expected
  // unchanged.
  const Case cases[] = {
      {"a split in the bag", [] { items()->changeItemPosition(EICT_Bag, 2, 9, 300); },
       moveIn(EICT_Bag, kSerial, 300, 9, kNoNpc)},
      {"a move in the storage", [] { items()->changeItemPosition(EICT_RoleWare, 1, 0, -2); },
       moveIn(EICT_RoleWare, 0x3132333435363738, -2, 0, 0xA1B2C3D4)},
      {"bag to storage", [] { items()->changeItemPosition(EICT_Bag, EICT_RoleWare, 2, 300, 1); },
       moveAcross(EICT_Bag, kSerial, EICT_RoleWare, 300, 1002006)},
      {"putting on", [] { items()->changeItemPosition(EICT_Bag, EICT_Equip, 3, 0, 1); },
       equip(0, 0x7FFFFFFFFFFFFFF0)},
      {"taking off", [] { items()->changeItemPosition(EICT_Equip, EICT_Bag, 7, 258, 1); },
       unequip(258, -2, 7)},
      {"the mount", [] { items()->equipRide(0x1112131415161718); },
       ride("NET_SIC_Equip_ride", 0x1112131415161718)},
      {"off the mount", [] { items()->unEquipRide(0x2122232425262728); },
       ride("NET_SIC_UnEquip_ride", 0x2122232425262728)},
      {"a drop", [] { items()->putDownBagItem(kSerial); }, putDown(kSerial)},
      {"a sort of a container the client does not hold",
       [] { items()->reorderPackage(EICT_GuildWare); }, stack(EICT_GuildWare)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    // The comparison is with a list of exactly one request, so a second request sent by the same
    // act fails as well.
    EXPECT_EQ(sent(), std::vector<Bytes>{c.want});
  }
  // The log prints the serial as a signed decimal: 0x7FFFFFFFFFFFFFF0 is 9223372036854775792.
  EXPECT_TRUE(log.contains("NET_SIC_equip cmd.n64_serial = 9223372036854775792, cmd.ePosDst = 0"));
  EXPECT_TRUE(
      log.contains("NET_SIC_unequip cmd.n64_serial = -2, cmd.n16PosDst = 258, cmd.ePosDst= 7"));
}

// Each case puts its own records, acts, and states both the requests and the locks left behind. A
// refused act has to show an empty list and no new lock, since a lock without a request would have
// no answer to release it.
TEST_F(InventoryRequestsNetTest, LocalRulesChooseWhatIsSentAndWhatIsLocked) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<Bytes> want;
    std::set<int64_t> locked;
  };
  PackageManager* pm = items();
  // Serials tell where a record lies, as a base plus its slot: 100 for the bag, 400 for the
  // storage, 500 for worn pieces, 600 for the extra equipment and 1400 for mounts. So 510 is worn
  // in slot 10.
  const Case cases[] = {
      {"worn wrists 5 and 6 swap",
       [pm] {
         put(EICT_Equip, 5, 505, kBracer);
         put(EICT_Equip, 6, 506, kBracer);
         // Both ends of the swap are locked, not just the piece that is named in the request.
         pm->changeItemPosition(EICT_Equip, 5, 6, 1);
       },
       {moveIn(EICT_Equip, 505, 1, 6, kNoNpc)},
       {505, 506}},
      {"worn 5 and 7 are no pair",
       [pm] {
         put(EICT_Equip, 5, 505, kBracer);
         put(EICT_Equip, 7, 507, kSword);
         pm->changeItemPosition(EICT_Equip, 5, 7, 1);
       },
       {},
       {}},
      {"onto a locked bag slot",
       [pm] {
         // The target's lock refuses the move before the source is locked, so 101 remains the only
         // locked record.
         put(EICT_Bag, 0, 100, kPotion);
         put(EICT_Bag, 1, 101, kPotion, true);
         pm->changeItemPosition(EICT_Bag, 0, 1, 5);
       },
       {},
       {101}},
      {"onto a locked storage slot, with the storage NPC",
       [pm] {
         // The same locked target does not stop a move here, where the container is the storage
         // and an NPC is set. The request goes out and the source is locked too.
         StoreMgr::getInstance()->_npcSID = 1234;
         put(EICT_RoleWare, 0, 400, kPotion);
         put(EICT_RoleWare, 1, 401, kPotion, true);
         pm->changeItemPosition(EICT_RoleWare, 0, 1, 5);
       },
       {moveIn(EICT_RoleWare, 400, 5, 1, 1234)},
       {400, 401}},
      {"a bag move names no NPC",
       [pm] {
         StoreMgr::getInstance()->_npcSID = 1234;
         put(EICT_Bag, 0, 100, kPotion);
         pm->changeItemPosition(EICT_Bag, 0, 3, 7);
       },
       {moveIn(EICT_Bag, 100, 7, 3, kNoNpc)},
       {100}},
      {"rings at levels 30 and 20 give way at 10",
       [pm] {
         // The new ring replaces the worn ring of the lower level: 30 is worn in slot 9 and 20 in
         // slot 10, so 10 is chosen. The chosen slot is kept in _tmpEquipData under the new ring's
         // serial, and the ring that gives way is locked along with the new one.
         put(EICT_Equip, 9, 509, kRing30);
         put(EICT_Equip, 10, 510, kRing20);
         put(EICT_Bag, 0, 100, kRing25);
         EXPECT_TRUE(pm->changEquip(100));
         EXPECT_EQ(pm->_tmpEquipData[100], 10);
       },
       {equip(10, 100)},
       {100, 510}},
      {"rings at levels 20 and 30 give way at 9",
       [pm] {
         put(EICT_Equip, 9, 509, kRing20);
         put(EICT_Equip, 10, 510, kRing30);
         put(EICT_Bag, 0, 100, kRing25);
         pm->changEquip(100);
       },
       {equip(9, 100)},
       {100, 509}},
      {"rings of one level take turns from 10",
       [pm] {
         // No answer comes between the three requests, so the worn rings stay at level 20 and the
         // levels cannot decide. The slots then alternate, 10, 9, 10, and each worn ring is locked
         // as its turn comes.
         put(EICT_Equip, 9, 509, kRing20);
         put(EICT_Equip, 10, 510, kRing20);
         for (int16_t slot = 0; slot < 3; ++slot) {
           put(EICT_Bag, slot, 100 + slot, kRing30);
           pm->changEquip(100 + slot);
         }
       },
       {equip(10, 100), equip(9, 101), equip(10, 102)},
       {100, 101, 102, 509, 510}},
      {"a free finger is taken first",
       [pm] {
         // Slot 10 is empty, so the levels are not weighed and the ring in slot 9 stays unlocked.
         put(EICT_Equip, 9, 509, kRing30);
         put(EICT_Bag, 0, 100, kRing25);
         pm->changEquip(100);
       },
       {equip(10, 100)},
       {100}},
      {"a paid slot is equipped directly, its extra record locked",
       [pm] {
         // A paid piece is numbered 100 above its slot in the extra container, so slot 5 there is
         // position 105 in the request. The record already in that slot is locked because it will
         // be replaced.
         put(EICT_EquipEx, 5, 605, kPaidBracer);
         put(EICT_Bag, 0, 100, kPaidBracer);
         pm->changEquip(100);
         EXPECT_EQ(pm->_tmpEquipData[100], 105);
       },
       {equip(105, 100)},
       {100, 605}},
      {"a serial outside the bag equips nothing",
       [pm] {
         put(EICT_RoleWare, 0, 400, kSword);
         EXPECT_FALSE(pm->changEquip(400));
       },
       {},
       {}},
      {"window slot 105 takes off the extra record in slot 5",
       [pm] {
         // Both containers hold a record in slot 5, so the expected serial 605 shows that window
         // slot 105 is looked up in the extra equipment and not among the ordinary worn pieces.
         put(EICT_EquipEx, 5, 605, kPaidBracer);
         put(EICT_Equip, 5, 505, kBracer);
         pm->changeItemPosition(EICT_Equip, EICT_Bag, 105, 3, 1);
       },
       {unequip(3, 605, 105)},
       {605}},
      {"taking off onto an occupied bag slot",
       [pm] {
         put(EICT_Equip, 0, 500, kSword);
         put(EICT_Bag, 3, 103, kPotion);
         pm->changeItemPosition(EICT_Equip, EICT_Bag, 0, 3, 1);
       },
       {},
       {}},
      {"taking off into the storage",
       [pm] {
         put(EICT_Equip, 0, 500, kSword);
         pm->changeItemPosition(EICT_Equip, EICT_RoleWare, 0, 3, 1);
       },
       {},
       {}},
      {"a male-only piece on a female player",
       [this, pm] {
         // The refusal comes with a notice, the text of row 2019 and the number 2, and leaves the
         // piece unlocked.
         player.setSex(0);
         put(EICT_Bag, 0, 100, kMaleArmour);
         pm->changeItemPosition(EICT_Bag, EICT_Equip, 0, 2, 1);
         EXPECT_EQ(widgets.notices, (std::vector<std::pair<std::string, int>>{{kWrongSex, 2}}));
       },
       {},
       {}},
      {"a male-only piece on a male player",
       [this, pm] {
         player.setSex(1);
         put(EICT_Bag, 0, 100, kMaleArmour);
         pm->changeItemPosition(EICT_Bag, EICT_Equip, 0, 2, 1);
         EXPECT_TRUE(widgets.notices.empty());
       },
       {equip(2, 100)},
       {100}},
      {"across from the storage into itself: asserted, then sent",
       [pm] {
         // Naming the same container twice in the five-argument form is logged but does not stop
         // the move. The request still uses the layout for moves between containers.
         android::LogCapture log;
         put(EICT_RoleWare, 0, 400, kPotion);
         pm->changeItemPosition(EICT_RoleWare, EICT_RoleWare, 0, 3, 1);
         EXPECT_TRUE(log.contains("function:changeItemPosition"));
       },
       {moveAcross(EICT_RoleWare, 400, EICT_RoleWare, 3, 1002006)},
       {400}},
      {"a sort twice sends once",
       [pm] {
         // The first sort locks both records in the bag, and the second, finding them locked,
         // sends nothing.
         put(EICT_Bag, 0, 100, kPotion);
         put(EICT_Bag, 4, 104, kPotion);
         pm->reorderPackage(EICT_Bag);
         pm->reorderPackage(EICT_Bag);
       },
       {stack(EICT_Bag)},
       {100, 104}},
      {"a drop of a storage item counts its type",
       [pm] {
         put(EICT_RoleWare, 0, 400, kPotion);
         // The explicit int64_t picks the form that takes a serial. That form counts the type but
         // sets no lock, while the form by slot further down does lock.
         pm->putDownBagItem(int64_t{400});
         EXPECT_EQ(pm->_mapPutdownItem[kPotion], 1);
       },
       {putDown(400)},
       {}},
      {"the drop count stops at 255",
       [pm] {
         put(EICT_Bag, 0, 100, kPotion);
         // Starting at 254, the first drop reaches 255 and the second leaves it there. Both
         // requests are still sent, so the count limits nothing but itself.
         pm->_mapPutdownItem[kPotion] = 254;
         pm->putDownBagItem(int64_t{100});
         pm->putDownBagItem(int64_t{100});
         EXPECT_EQ(pm->_mapPutdownItem[kPotion], 255);
       },
       {putDown(100), putDown(100)},
       {}},
      {"an unknown serial is dropped uncounted",
       [pm] {
         // A serial that is not held has no type to count under, but the request goes out all the
         // same.
         pm->putDownBagItem(int64_t{999});
         EXPECT_TRUE(pm->_mapPutdownItem.empty());
       },
       {putDown(999)},
       {}},
      {"a drop by slot locks the record",
       [pm] {
         put(EICT_Bag, 2, 102, kPotion);
         pm->putDownBagItem(int16_t{2}, EICT_Bag);
         // Slot 3 is empty, so this second call sends nothing, and the list holds the request for
         // 102 alone.
         pm->putDownBagItem(int16_t{3}, EICT_Bag);
       },
       {putDown(102)},
       {102}},
      {"a locked mount is not ridden",
       [pm] {
         put(EICT_Horse, 0, 1400, kHorse, true);
         pm->equipRide(1400);
       },
       {},
       {1400}},
      {"off the mount asks for the mount data again",
       [this, pm] {
         put(EICT_Equip, 13, 513, kHorse);
         pm->unEquipRide(513);
         // The case loop does not reset rideSyncs, so this 1 also states that no earlier case
         // asked for the mount data. A new case that does so before this one would change the
         // number.
         EXPECT_EQ(player.rideSyncs, 1);
       },
       {ride("NET_SIC_UnEquip_ride", 513)},
       {513}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset comes before the act, so the containers still hold a case's records when its locks
    // are read below.
    clearContainers();
    player.setSex(std::nullopt);
    widgets.notices.clear();
    c.act();
    // The fence makes an empty list meaningful: the act sent nothing, rather than something still
    // on its way.
    EXPECT_EQ(sent(), c.want);
    EXPECT_EQ(lockedSerials(), c.locked);
  }
}

TEST_F(InventoryRequestsNetTest, LocksChangeOnlyTheRecordsNamed) {
  PackageManager* pm = items();
  put(EICT_Bag, 0, 100, kPotion);
  put(EICT_Bag, 1, 101, kPotion);
  put(EICT_RoleWare, 0, 400, kPotion);
  // The explicit integer types choose between the forms by slot and by serial, as a bare 1 would
  // suit both equally. The last argument is not the lock state: the next line passes false and
  // still locks 100, which it finds in the bag under the mail id. The call for a whole container
  // changes nothing for EICT_Baibao.
  pm->lockItem(EICT_Bag, int16_t{1}, true);
  pm->lockItem(EICT_MailItem, int64_t{100}, false);
  pm->lockItem(EICT_Baibao, true);
  EXPECT_EQ(lockedSerials(), (std::set<int64_t>{100, 101}));
  EXPECT_TRUE(pm->hasLockItem(EICT_Bag));
  EXPECT_FALSE(pm->hasLockItem(EICT_RoleWare));
  EXPECT_FALSE(pm->hasLockItem(EICT_Baibao));
  pm->unLockItem(EICT_Bag, int64_t{100}, true);
  // Storage slot 1 is empty, so this releases nothing, and 101 stays locked after 100 is released.
  pm->unLockItem(EICT_RoleWare, int16_t{1}, true);
  EXPECT_EQ(lockedSerials(), (std::set<int64_t>{101}));
  pm->lockItem(EICT_RoleWare, false);
  // Neither a null record nor a record paired with EICT_Baibao changes a lock. Only the storage
  // call above adds to the set, with 400.
  pm->LockItemEx(nullptr, EICT_Bag, true);
  pm->LockItemEx(pm->getItem(EICT_Bag, int16_t{0}), EICT_Baibao, true);
  EXPECT_EQ(lockedSerials(), (std::set<int64_t>{101, 400}));
  pm->LockItemEx(pm->getItem(EICT_Bag, int16_t{0}), EICT_Bag, true);
  pm->unLockItemEx(pm->getItem(EICT_Bag, int16_t{1}), EICT_Bag, true);
  EXPECT_EQ(lockedSerials(), (std::set<int64_t>{100, 400}));
  pm->unLockItem(EICT_Bag, false);
  // In LockAllItem the last argument is the lock state itself: false releases the storage here,
  // and true below locks both bag records through the mail id.
  pm->LockAllItem(EICT_RoleWare, false);
  EXPECT_TRUE(lockedSerials().empty());
  pm->LockAllItem(EICT_MailItem, true);
  EXPECT_EQ(lockedSerials(), (std::set<int64_t>{100, 101}));
}

TEST_F(InventoryRequestsNetTest, ATradeMarkRefreshesOnlyTheBagSlot) {
  answers::RecordingHost host;
  // The host is local to this test, so it must be taken out again at the end, before it goes out
  // of scope.
  setManagerScriptHost(&host);
  put(EICT_Bag, 6, 106, kPotion);
  put(EICT_RoleWare, 2, 402, kPotion);
  items()->SetItemTrade(106, true);
  items()->SetItemTrade(402, true);
  items()->SetItemTrade(999, true);
  EXPECT_TRUE(items()->getItem(int64_t{106})->m_bTrade);
  EXPECT_TRUE(items()->getItem(int64_t{402})->m_bTrade);
  // Three marks give one round of refreshes: the storage record is marked silently and the unknown
  // serial is ignored. The calls are compared before the mark is taken back, so what that second
  // change triggers is not counted.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"UpdateBagOneItem 6", "UpdateBagSpace",
                                                  "UpdateListenItemNode"}));
  items()->SetItemTrade(106, false);
  EXPECT_FALSE(items()->getItem(int64_t{106})->m_bTrade);
  setManagerScriptHost(nullptr);
}

}  // namespace
