// The bag, equipment and storage windows' requests over a real connection
// to the test server, each made by a Lua call: the exact bytes of use by
// serial and by type, equip, unequip, bag to storage and back, drop and the
// two sorts, and the calls that must send nothing (a storage potion, a full
// bag or storage, a serial of 0).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/RemoteRoleStateMgr.h"
#include "ItemBindingsFixture.h"
#include "Socket/c_tcp_client.h"
#include "support/ExpectedBytes.h"
#include "support/FakeManagerRoles.h"
#include "support/FencedRequests.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "testserver/Fields.h"
#include "testserver/ItemRecords.h"
#include "testserver/Scenario.h"
#include "testserver/WorldInspect.h"

namespace {

using screens::kPotion;
using screens::kRing;
using screens::kStone;
using testserver::Bytes;

constexpr uint32_t kLocal = 0x1234;
constexpr unsigned kSword = 2001001;
constexpr uint32_t kStorageKeeper = 1002006;  // the NPC the inventory names for the storage

// The low half goes first: 4294967397 is 2^32 + 101 and is written as 101, then 1.
Expected& u64(Expected& e, int64_t v) {
  const auto bits = static_cast<uint64_t>(v);
  return e.u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
}
// Positions travel as the raw bits of a float, so the value is copied bit by bit and not converted
// to a whole number.
uint32_t bitsOf(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
// The layouts, field by field, as the inventory's own request tests pin them.
Bytes useRequest(int64_t serial) {
  // The position 300, 0, 200 is that of the fake local role, whose {300, 200} is set in SetUp; the
  // two have to be changed together.
  Expected e("NET_SIC_use_item");
  e.u32(bitsOf(300)).u32(0).u32(bitsOf(200)).u32(kLocal);
  return u64(e, serial).u32(0).done();
}
// The same layout serves both directions, with source and target container swapped. The storage
// NPC's number is sent either way, also for a move into the bag.
Bytes moveAcross(int32_t srcCon, int64_t serial, int32_t dstCon, int16_t dst) {
  Expected e("NET_SIC_item_position_change_extend");
  e.u32(static_cast<uint32_t>(srcCon));
  return u64(e, serial)
      .u32(static_cast<uint32_t>(dstCon))
      .u16(static_cast<uint16_t>(dst))
      .u16(0)
      .u32(kStorageKeeper)
      .u32(0)
      .done();
}
Bytes equip(int32_t pos, int64_t serial) {
  Expected e("NET_SIC_equip");
  e.u32(static_cast<uint32_t>(pos));
  return u64(e, serial).done();
}
// The target bag slot comes first as 16 bits and is followed by 16 zero bits; the position the
// item is taken from comes last.
Bytes unequip(int16_t dst, int64_t serial, int32_t pos) {
  Expected e("NET_SIC_unequip");
  e.u16(static_cast<uint16_t>(dst)).u16(0);
  return u64(e, serial).u32(static_cast<uint32_t>(pos)).done();
}
Bytes putDown(int64_t serial) {
  Expected e("NET_SIC_role_putdown_item");
  return u64(e, serial).u8(0).u32(0).done();
}
Bytes stack(int32_t con) {
  return Expected("NET_SIC_stack_item").u32(static_cast<uint32_t>(con)).done();
}

// The item windows' Lua fixture is joined to a test server, so each Lua call can be compared with
// the bytes that arrive there. Items are placed directly in the inventory, and the server sends no
// answer unless a test delivers one.
class BagRequestsNetTest : public screens::ItemBindingsTest {
 protected:
  void SetUp() override {
    ItemBindingsTest::SetUp();
    // The sword needs both records: the item type makes it equipment, and the equipment type names
    // the right hand, the position expected in the equip request.
    ItemTypeData sword = testitems::typeRow(kSword, PIT_Equip, "Sword");
    testitems::addItemType(sword);
    EquipTypeData equipment;
    equipment._typeid = static_cast<int>(kSword);
    equipment.posIndex = EEP_RightHand;
    equipment.level = 0;
    equipment.bySex = -1;
    testitems::addEquipType(kSword, equipment);
    roles.facts = playerWithId(kLocal);
    roles.facts->position = {300, 200};
    setManagerRoles(&roles);
    ASSERT_TRUE(link.start());
    conn = link.connect();
    ASSERT_NE(conn, nullptr);
    // Four slots each in bag and storage are few enough for a test to fill them completely and to
    // work out the first free slot by hand.
    items()->_conSize[EICT_Bag] = 4;
    items()->_conSize[EICT_RoleWare] = 4;
    items()->_conSize[EICT_Equip] = 30;
  }
  void TearDown() override {
    setManagerRoles(nullptr);
    link.server().stop();
    ItemBindingsTest::TearDown();
  }
  // Each call returns what has arrived since the one before, so a case is compared with its own
  // requests alone.
  std::vector<Bytes> sent() { return m_requests.since(*conn); }

  FakeManagerRoles roles;
  testnet::ServerLink link;
  std::shared_ptr<testserver::Connection> conn;
  testnet::FencedRequests m_requests;
};

TEST_F(BagRequestsNetTest, EachLuaCallSendsItsRequest) {
  // The first argument is the container: 1 the bag, 4 the storage, 5 the equipment, followed by
  // the slot, the serial as text and the type. Bag slots 0 to 2 are taken, leaving 3 free; in the
  // storage just slot 2 is taken. The first serial is larger than 32 bits, so a cut one would show
  // in the bytes.
  run(R"lua(
    T_Put(1, 0, '4294967397', 1001001, 3)
    T_Put(1, 1, '102', 2001001)
    T_Put(5, 0, '103', 2001001)
    T_Put(4, 2, '104', 1001001)
    T_Put(1, 2, '105', 1001002)
  )lua");
  // The targets follow from the free slots: taking off 103 or fetching 104 goes to bag slot 3, and
  // a move to the storage goes to slot 0. Use by type finds the potion in the bag, not the one of
  // the same type in the storage. For serial '5', which no item has, the given slot 2 decides and
  // 104 is moved, while serial '0' sends nothing even with a slot. Item 105 can be dropped, but
  // using it sends nothing.
  const struct {
    const char* call;
    std::vector<Bytes> want;
  } cases[] = {
      {"UI_BagUseItem('4294967397')", {useRequest(4294967397)}},
      {"UI_BagUseItemByType(1001001)", {useRequest(4294967397)}},
      {"UI_BagUseItem('102')", {equip(EEP_RightHand, 102)}},
      {"UI_EquipTakeOff('103', 0)", {unequip(3, 103, 0)}},
      {"UI_EquipTakeOff('103', 0, 3)", {unequip(3, 103, 0)}},
      {"UI_EquipTakeOff('103', 0, -1)", {}},
      {"UI_BagPutInStorage('4294967397')", {moveAcross(EICT_Bag, 4294967397, EICT_RoleWare, 0)}},
      {"UI_StoragePutInBag('5', 2)", {moveAcross(EICT_RoleWare, 104, EICT_Bag, 3)}},
      {"UI_StoragePutInBag('0', 2)", {}},
      {"UI_PutDownBagItem('105')", {putDown(105)}},
      {"UI_PutDownBagItem('0')", {}},
      {"UI_BagSortOut()", {stack(EICT_Bag)}},
      {"UI_StorageSortOut()", {stack(EICT_RoleWare)}},
      {"UI_BagUseItem('104')", {}},
      {"UI_BagUseItem('105')", {}},
      {"UI_BagUseItem('0')", {}},
  };
  // The requests do not change the inventory by themselves, so the same items can be used again in
  // later cases.
  for (const auto& c : cases) {
    run(c.call);
    EXPECT_EQ(sent(), c.want) << c.call;
    // Every request locks what it touches until the answer; the next case
    // starts unlocked.
    for (EItemConType con : {EICT_Bag, EICT_RoleWare, EICT_Equip}) items()->unLockItem(con, false);
  }
}

// All four slots on both sides are filled, so no move has a free target. An explicit slot, as in
// the last call, does not get round this: the request is held back before anything is sent.
TEST_F(BagRequestsNetTest, AFullBagOrStorageStopsAMove) {
  run(R"lua(
    for i = 0, 3 do T_Put(1, i, tostring(200 + i), 1001001) end
    for i = 0, 3 do T_Put(4, i, tostring(300 + i), 1001001) end
    T_Put(5, 0, '400', 2001001)
  )lua");
  for (const char* call : {"UI_EquipTakeOff('400', 0)", "UI_StoragePutInBag('300', 0)",
                           "UI_BagPutInStorage('200')", "UI_BagPutInStorage('200', 0)"}) {
    run(call);
    EXPECT_TRUE(sent().empty()) << call;
  }
}

}  // namespace

namespace {

// The inspected player's equipment as the test server's inspection answer
// brings it.
TEST_F(BagRequestsNetTest, TheInspectedPlayersEquipmentFromTheServersAnswer) {
  constexpr uint32_t kLin = 9001;
  RemoteRoleStateMgr* inspect = RemoteRoleStateMgr::getInstance();
  inspect->init();
  testserver::Player lin;
  lin.name = u"Lin";
  // The second value of each entry is the equipment position the Lua calls below ask for: the
  // sword is at 0 and the ring at 6.
  lin.inspect.equipment = {{kSword, 0, 10, false}, {kRing, 6, 3, true}};
  // The inspection of this role is started before the answer is delivered, and the answer carries
  // the same role id.
  inspect->RefreshRemoteRoleAllInfo(kLin, "Lin");
  ASSERT_TRUE(link.deliver({testserver::equipView(kLin, lin, false)}));
  EXPECT_EQ(eval("UI_GetOtherPlayerEquipDataWithIndex(0).ItemType"), std::to_string(kSword));
  EXPECT_EQ(eval("UI_GetOtherPlayerEquipDataWithIndex(6).ItemType"), std::to_string(kRing));
  EXPECT_EQ(eval("string.format('%d', UI_GetOtherPlayerEquipDataWithIndex(6).OwnerID)"),
            std::to_string(kLin));
  // A position with nothing on it and one below the range both give a record with type 0, so a
  // window's script can read ItemType without testing for nil.
  EXPECT_EQ(eval("UI_GetOtherPlayerEquipDataWithIndex(1).ItemType"), "0");
  EXPECT_EQ(eval("UI_GetOtherPlayerEquipDataWithIndex(-1).ItemType"), "0");
  inspect->Destroy();
}

}  // namespace

namespace {

// The server's initial item list, in both layouts, into the boxes and the
// labels the windows bound.
TEST_F(BagRequestsNetTest, TheInitialListFillsTheBoundBoxesAndSpaceLabels) {
  items()->init();
  // The helper builds both windows alike. Each box gets its index as its ID, which ties box 3 to
  // slot 3, and the window is bound before any item arrives, so the boxes can be filled by the
  // list alone.
  run(R"lua(
    local function window(name, count, kind, bind, sign, space)
      UI_WndCreate(name, 10, 0)
      local frame = UI_MainFrameCreate(name, 'main', 0, '200100010007001', 400, 300)
      for i = 0, count - 1 do
        local box = UI_ItemBoxCreate(name, 'box' .. i, frame, {})
        kind(box)
        UI_ItemBoxSetID(box, i)
        bind(name, box)
      end
      sign(name)
      local label = UI_TextCreate(name, 'space', frame, 0, 14, '', '', '')
      space(name, label, 0)
      return label
    end
    BagSpace = window('Bag', 40, UI_ItemBoxBagItem, UI_BagSignBindItem, UI_BagSignThisLayer,
                      UI_BagSignSpace)
    StoreSpace = window('Storage', 24, UI_ItemBoxStorehouseItem, UI_StorageSignBindItem,
                        UI_StorageSignThisLayer, UI_StorageSignSpace)
  )lua");
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "the 64-bit layout" : "the 32-bit layout");
    // Both containers are taken away before each pass; otherwise the second layout could pass on
    // items left by the first.
    items()->destoryCon(EICT_Bag);
    items()->destoryCon(EICT_RoleWare);
    const char* name =
        wide ? "NET_SIS_get_role_init_state_item_ex" : "NET_SIS_get_role_init_state_item";
    // The fields are the bag size 40, the storage size 24 and the number of records, 2. That last
    // number has to match the records added below.
    Bytes body =
        testserver::Fields(16).put<int16_t>(8, 40).put<int16_t>(10, 24).put<int32_t>(12, 2).message(
            name);
    // The offsets count the 8-byte message header. It is cut off here because testserver::message
    // puts one in front again once the records have been added.
    body.erase(body.begin(), body.begin() + 8);
    testserver::ItemRecord potion;
    // The serial 6442450944 is 0x180000000: its low half has the top bit set and its high half is
    // 1, so a cut to 32 bits or a wrong sign would change the text read back.
    potion.serial = 6442450944;
    potion.typeId = kPotion;
    potion.count = 5;
    potion.container = EICT_Bag;
    potion.slot = 3;
    testserver::ItemRecord stone = potion;
    stone.serial = 77;
    stone.typeId = kStone;
    stone.count = 1;
    stone.container = EICT_RoleWare;
    stone.slot = 2;
    for (const testserver::ItemRecord& r : {potion, stone}) {
      const Bytes b = testserver::itemRecord(r, wide);
      body.insert(body.end(), b.begin(), b.end());
    }
    ASSERT_TRUE(link.deliver({testserver::message(message_id_crc(name), body)}));
    EXPECT_EQ(eval("T_Box(UI_GetNode('Bag', 'box3')).serial"), "6442450944");
    EXPECT_EQ(eval("T_Box(UI_GetNode('Bag', 'box3')).num"), "5");
    EXPECT_EQ(eval("T_Box(UI_GetNode('Bag', 'box4')).serial"), "0");
    EXPECT_EQ(eval("T_Box(UI_GetNode('Storage', 'box2')).serial"), "77");
    // The labels count used slots, not pieces: the stack of 5 potions fills one slot of 40.
    EXPECT_EQ(eval("UI_TextGetString(BagSpace) .. ' ' .. UI_TextGetString(StoreSpace)"),
              "1/40 1/24");
  }
  items()->destroy();
}

}  // namespace
