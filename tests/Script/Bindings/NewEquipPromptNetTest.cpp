// The new-equipment prompt in real Lua over a real connection: a better
// sword arrives as the test server drops a piece into the bag (its record
// as the test server writes it), the world is asked for the prompt, the
// script reads the piece against the worn one with UI_NewEquipGetData, and
// its "Equip" (UI_NewEquipChange) sends the equip request the server reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/InventoryNetFixture.h"

namespace {

using testinventory::message;
using testserver::Bytes;
using testserver::ItemRecord;

constexpr uint32_t kOldSword = 2001003;
constexpr uint32_t kNewSword = 2001005;
constexpr int64_t kWorn = 700;
constexpr int64_t kDropped = 801;
constexpr int16_t kBagSlot = 6;

class NewEquipPromptNetTest : public testinventory::InventoryNetTest {
 protected:
  void SetUp() override {
    InventoryNetTest::SetUp();
    LuaControl::DestroyInstance();
    L = LuaControl::GetInstance()->GetLuaState();
    RegistLuaData();
    sword(kOldSword, 3, "Old Sword");
    sword(kNewSword, 5, "New Sword");
    items()->ClearAllEquipRecommend();
    tagStallGoodsInfo& worn = place(items()->_equipment, 0, kWorn, kOldSword, 1);
    worn.eGoodsType = GoodsType_Equip;
    worn.equipAtt[0] = tagRoleAttEffect64{33, 8};
    worn.equipAtt[1] = tagRoleAttEffect64{34, 20};
    faces.clear();
  }
  void TearDown() override {
    items()->ClearAllEquipRecommend();
    LuaControl::DestroyInstance();
    InventoryNetTest::TearDown();
  }
  static void sword(uint32_t id, int rank, const char* name) {
    addType(id, PIT_Equip, name, 0, 0);
    EquipTypeData equip;
    equip._typeid = static_cast<int>(id);
    equip.name = name;
    equip.posIndex = EEP_RightHand;
    equip.rankIndex = rank;
    testitems::addEquipType(id, equip);
  }
  // The piece the test server drops into the bag, as it writes its record.
  bool drop() {
    ItemRecord r;
    r.serial = kDropped;
    r.typeId = kNewSword;
    r.container = EICT_Bag;
    r.slot = kBagSlot;
    r.createMode = 2;
    r.equip = true;
    r.attributes = {{33, 10}, {34, 20}};
    Bytes body = testserver::itemRecord(r, false);
    body.insert(body.end(), {1, 0, 0, 0});  // picked up
    return link.deliver({message("NET_SIS_new_equip_add", body)});
  }
  void run(const std::string& code) {
    if (luaL_dostring(L, code.c_str()) != 0) {
      ADD_FAILURE() << lua_tostring(L, -1);
      lua_pop(L, 1);
    }
  }
  std::string eval(const std::string& expression) {
    run("__eval = tostring(" + expression + ")");
    lua_getglobal(L, "__eval");
    std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return value;
  }

  lua_State* L = nullptr;
  testnet::FencedRequests requests;
};

TEST_F(NewEquipPromptNetTest, TheDroppedPieceIsPromptedShownAndPutOn) {
  ASSERT_TRUE(drop());
  EXPECT_TRUE(has(faces.calls, "ShowNewEquip " + std::to_string(kDropped)));
  run("p = UI_NewEquipGetData()");
  EXPECT_EQ(eval("p.ID"), std::to_string(kDropped));
  EXPECT_EQ(eval("p.Name"), "New Sword");
  EXPECT_EQ(eval("#p.Attri"), "1") << "one row for the attack range";
  EXPECT_EQ(eval("p.Attri[1].Value"), "10-20");
  EXPECT_EQ(eval("p.Attri[1].IsUp"), "2") << "the maxima are equal: the minima are compared";
  requests.since(link.conn());
  run("UI_NewEquipChange()");
  const std::vector<Bytes> sent = requests.since(link.conn());
  const Bytes equip = Expected("NET_SIC_equip").u32(EEP_RightHand).u32(kDropped).u32(0).done();
  EXPECT_EQ(sent, std::vector<Bytes>{equip});
  EXPECT_EQ(eval("select('#', UI_NewEquipGetData())"), "0") << "the prompt is used up";
}

}  // namespace
