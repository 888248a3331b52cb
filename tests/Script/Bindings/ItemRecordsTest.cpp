// Item records as scripts see them, through real Lua: the three table
// forms and their reading back, the JSON item text, the look-ups of the
// player's own items and the record handle's check.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "GameLogic/PackageManager.h"
#include "Map/MapManager.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/LuaItemData.h"
#include "Script/LuaDefine.h"
#include "databuilder/DataBuilder.h"
#include "support/ContainerRecords.h"
#include "support/ItemCatalogue.h"
#include "support/LuaTest.h"

namespace {

// 2^32 + 2^31 is 6442450944. It needs more than 32 bits, and its low half has the sign bit set, so
// it splits into a high half of 1 and a low half of -2147483648. Joining the halves with the low
// one left signed would give 2147483648 instead, which the comparisons notice.
constexpr int64_t kBig = (int64_t{1} << 32) + (int64_t{1} << 31);

// The values are picked so that a narrowed or wrongly signed field shows: ids and times above 2^31
// would turn negative as signed 32-bit numbers, and byIndex and byLuck are negative to begin with.
// m_bTrade and m_iAllData keep their defaults, as the tables do not carry them.
tagStallGoodsInfo everyFieldSet() {
  tagStallGoodsInfo r;
  r.n64_Serial = kBig;
  r.nPrice = kBig;
  r.iMoneyType = 3;
  r.typeID = 4000000000u;
  r.eGoodsType = GoodsType_Equip;
  r.byIndex = -7;
  r.goodsNum = 12;
  r.m_bBind = true;
  r.m_bLock = true;
  r.m_iUseTimes = 9;
  r.byConsolidateLevel = 5;
  r.byQuality = 4;
  r.Power = 1234;
  r.byLuck = -2;
  r.dwGainTime = 4000000001u;
  r.tLeftTime = kBig;
  r.unOwnerID = 4000000002u;
  r.iContainerType = EICT_Bag;
  r.dwFromID = 0;
  r.dwCreateTime2 = 4000000003u;
  r.dwMapID = 0;
  r.dwRoleID = 4000000004u;
  for (int i = 0; i < tagStallGoodsInfo::kExtensions; ++i) {
    r.m_iExterndData[i] = int64_t{5000000000} + i;
    // Each text carries its own index, so entries shifted by one slot do not compare equal.
    r.m_strExterndData[i] = "ext" + std::to_string(i);
  }
  // Three Chinese characters take 9 bytes in UTF-8 and 6 in GBK, so the length seen in Lua tells
  // which encoding crossed.
  r.m_strExterndData[3] = "银戒指";
  // Odd slots get 5000000000 and even slots -5000000000, so slot 0 is {1, -5000000000} and slot 1
  // is {2, 5000000000}: both signs, beyond 32 bits.
  for (int i = 0; i < tagStallGoodsInfo::kAttributes; ++i)
    r.equipAtt[i] = {i + 1, int64_t{5000000000} * (i % 2 ? 1 : -1)};
  for (int i = 0; i < tagStallGoodsInfo::kHoles; ++i) r.dwHoleGemID[i] = 4000000010u + i;
  r.iCreateMode = 6;
  return r;
}

// Every field the tables carry (the trade flag and the all-data word do not
// cross).
void expectSameRecord(const tagStallGoodsInfo& a, const tagStallGoodsInfo& b) {
  EXPECT_EQ(a.n64_Serial, b.n64_Serial);
  EXPECT_EQ(a.nPrice, b.nPrice);
  EXPECT_EQ(a.iMoneyType, b.iMoneyType);
  EXPECT_EQ(a.typeID, b.typeID);
  EXPECT_EQ(a.eGoodsType, b.eGoodsType);
  EXPECT_EQ(a.byIndex, b.byIndex);
  EXPECT_EQ(a.goodsNum, b.goodsNum);
  EXPECT_EQ(a.m_bBind, b.m_bBind);
  EXPECT_EQ(a.m_bLock, b.m_bLock);
  EXPECT_EQ(a.m_iUseTimes, b.m_iUseTimes);
  EXPECT_EQ(a.byConsolidateLevel, b.byConsolidateLevel);
  EXPECT_EQ(a.byQuality, b.byQuality);
  EXPECT_EQ(a.Power, b.Power);
  EXPECT_EQ(a.byLuck, b.byLuck);
  EXPECT_EQ(a.dwGainTime, b.dwGainTime);
  EXPECT_EQ(a.tLeftTime, b.tLeftTime);
  EXPECT_EQ(a.unOwnerID, b.unOwnerID);
  EXPECT_EQ(a.iContainerType, b.iContainerType);
  EXPECT_EQ(a.dwFromID, b.dwFromID);
  EXPECT_EQ(a.dwCreateTime2, b.dwCreateTime2);
  EXPECT_EQ(a.dwMapID, b.dwMapID);
  EXPECT_EQ(a.dwRoleID, b.dwRoleID);
  EXPECT_EQ(a.m_iExterndData, b.m_iExterndData);
  EXPECT_EQ(a.m_strExterndData, b.m_strExterndData);
  for (int i = 0; i < tagStallGoodsInfo::kAttributes; ++i) {
    // The unary plus hands EXPECT_EQ a promoted copy, so no reference is bound to the struct's
    // field and a one-byte value prints as a number.
    EXPECT_EQ(+a.equipAtt[i].eRoleAtt, +b.equipAtt[i].eRoleAtt) << i;
    EXPECT_EQ(+a.equipAtt[i].nValue, +b.equipAtt[i].nValue) << i;
  }
  EXPECT_EQ(a.dwHoleGemID, b.dwHoleGemID);
  EXPECT_EQ(a.iCreateMode, b.iCreateMode);
}

// The package manager is a singleton that outlives a test, so its containers are emptied both
// before and after each one; the catalogue, which single tests fill, is cleared afterwards. pushAs
// and readBack are a pair: the first leaves a record's table in a Lua global, the second reads
// that global into a record.
class ItemRecords : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    testitems::emptyContainers(PackageManager::getInstance());
  }
  void TearDown() override {
    testitems::emptyContainers(PackageManager::getInstance());
    testitems::clearCatalogue();
    LuaTest::TearDown();
  }

  // The record's table in the form as the Lua global `name`.
  void pushAs(const std::string& name, const tagStallGoodsInfo& record, int form) {
    // Form 0 is the part form and 1 the full one, both from MakeItemDataToLua; 2 is the short form
    // with a function of its own. Either way the new table is on top of the stack for
    // lua_setglobal to take.
    if (form == 2)
      MakeItemDataSimplifyToLua(L, &record);
    else
      MakeItemDataToLua(L, &record, form);
    lua_setglobal(L, name.c_str());
  }

  // The global table read back: an empty string, or the Lua error.
  std::string readBack(const std::string& name, tagStallGoodsInfo& out) {
    // The reader may raise a Lua error, which has to happen inside lua_pcall, as an unprotected
    // error ends the program. A lambda can only become a lua_CFunction if it captures nothing, so
    // the target record travels as light userdata in argument 1.
    lua_pushcfunction(L, [](lua_State* s) -> int {
      auto* target = static_cast<tagStallGoodsInfo*>(lua_touserdata(s, 1));
      // Fixes the height at two, pointer and table, with the table on top where the reader is to
      // find it.
      lua_settop(s, 2);
      MakeItemLuaToData(s, *target);
      // The height after reading is the result: 2 means that the reader left nothing behind and
      // took nothing away.
      lua_pushinteger(s, lua_gettop(s));
      return 1;
    });
    lua_pushlightuserdata(L, &out);
    lua_getglobal(L, name.c_str());
    // The function and its two arguments are on the stack by now, so the height before them is
    // three less. The call swaps them for one result or error, and the pop below brings the height
    // back to this.
    const int top = lua_gettop(L) - 3;
    std::string error;
    if (lua_pcall(L, 2, 1, 0) != 0) {
      // Copied into a std::string before the pop, since Lua may free its own string once it is off
      // the stack.
      error = lua_tostring(L, -1);
    } else {
      EXPECT_EQ(lua_tointeger(L, -1), 2) << "the stack was left as found";
    }
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), top);
    return error;
  }
};

TEST_F(ItemRecords, TheFullFormOfARecordWithEveryFieldReadsBackIntoTheSameRecord) {
  const tagStallGoodsInfo record = everyFieldSet();
  pushAs("Full", record, 1);
  pushAs("Short", record, 0);
  // 6442450944 is 1 * 2^32 + 2147483648, and the low half is shown as a signed 32-bit number.
  EXPECT_EQ(eval("Full.SerialHigh .. ' ' .. Full.SerialLow"), "1 -2147483648");
  EXPECT_EQ(eval("Full.strServerID"), std::to_string(kBig));
  EXPECT_EQ(eval("Full.PriceHigh .. ' ' .. Full.PriceLow"), "1 -2147483648");
  EXPECT_EQ(eval("Full.LeftTimeHigh .. ' ' .. Full.LeftTimeLow"), "1 -2147483648");
  // The %d format writes the plain digits, whatever form tostring would give so large a number.
  EXPECT_EQ(eval("string.format('%d', Full.ItemType)"), "4000000000");
  EXPECT_EQ(eval("Full.Index .. ' ' .. Full.Bind .. ' ' .. Full.Lock .. ' ' .. Full.Luck"),
            "-7 1 1 -2");
  // The sub-tables count from 0 as the C++ arrays do, so the five holes are 0 to 4 and index 5 is
  // nil.
  EXPECT_EQ(eval("Full.HoleGemID[0] == 4000000010 and Full.HoleGemID[5] == nil"), "true");
  EXPECT_EQ(eval("Full.EquipAttriValue[0] == -5e9 and Full.EquipAttriValue[1] == 5e9"), "true");
  EXPECT_EQ(eval("#Full.ExterndString[3]"), "6") << "texts cross as GBK";
  EXPECT_EQ(eval("Full._Addresses"), eval("Short._Addresses"));
  EXPECT_EQ(eval("Short.HoleGemID"), "nil");
  // The part form's keys are the full form's, with the same values.
  EXPECT_EQ(eval(R"((function()
      local n = 0
      for k, v in pairs(Short) do
        if Full[k] ~= v then return k end
        n = n + 1
      end
      return n
    end)())"),
            "30");

  // Both uncarried fields are set to something other than their defaults first, so a reader that
  // reset the whole record would be noticed.
  tagStallGoodsInfo back;
  back.m_bTrade = true;
  back.m_iAllData = 1;
  EXPECT_EQ(readBack("Full", back), "");
  expectSameRecord(back, record);
  EXPECT_TRUE(back.m_bTrade) << "no key feeds the trade flag";
  EXPECT_EQ(back.m_iAllData, 1);
}

TEST_F(ItemRecords, TheEmptyRecordsTablesShowNoItem) {
  pushAs("Null", m_gNullData, 1);
  // The empty record's owner has all 32 bits set, which Lua sees as the unsigned 4294967295 and
  // not as -1.
  EXPECT_EQ(eval("Null.ItemType .. ' ' .. string.format('%d', Null.OwnerID)"), "0 4294967295");
  // The names are empty texts that a script can join without a check, while the handle is missing
  // altogether, so a script can tell the empty record by it.
  EXPECT_EQ(eval("Null.MonsterName .. '|' .. Null.MapName .. '|' .. tostring(Null._Addresses)"),
            "||nil");
  // The loops return the index of the first slot that differs, so a failure names the slot. Only
  // when all 25 attributes and 5 holes match does the last line give true.
  EXPECT_EQ(eval(R"((function()
      for i = 0, 24 do
        if Null.EquipAttriType[i] ~= -1 or Null.EquipAttriValue[i] ~= -1 then return i end
      end
      for i = 0, 4 do if Null.HoleGemID[i] ~= 2^32 - 1 then return i end end
      return Null.EquipAttriType[25] == nil and Null.ExterndString[99] == ''
    end)())"),
            "true");
  // Starting from a record with every field set shows that the reader writes each compared field:
  // one it skipped would keep its old value and differ from the empty record.
  tagStallGoodsInfo back = everyFieldSet();
  EXPECT_EQ(readBack("Null", back), "");
  expectSameRecord(back, m_gNullData);

  // No row for type 4000000000 is in the catalogue yet, so iQuickUse falls back to 0 while the
  // other keys come from the record.
  pushAs("Simple", everyFieldSet(), 2);
  EXPECT_EQ(eval("Simple.strServerID .. ' ' .. Simple.eGoodsType .. ' ' .. Simple.Num .. ' ' .. "
                 "Simple.iQuickUse"),
            std::to_string(kBig) + " 1 12 0");
  ItemTypeData potion = testitems::typeRow(4000000000u, PIT_YaoPin, "potion");
  potion.iQuickUse = 3;
  testitems::addItemType(potion);
  // The same record is pushed again, and only the new catalogue row has changed: iQuickUse is
  // looked up by typeID when the table is made.
  pushAs("Simple", everyFieldSet(), 2);
  EXPECT_EQ(eval("Simple.iQuickUse"), "3");
}

TEST_F(ItemRecords, ThePartFormNamesTheCreatureAndTheMapFromTheTables) {
  std::filesystem::create_directories(folder.file("DB"));
  std::string creatures;
  ASSERT_TRUE(databuilder::readTextFile(
      std::string(build_settings::kSourceDir) + "/tests/Role/tables/CreatureInfo.csv", creatures));
  databuilder::DataBuilder creatureTable;
  ASSERT_TRUE(creatureTable.addCsv("CreatureInfo", creatures) &&
              creatureTable.write(folder.file("DB/CreatureInfo.db"), build_settings::kDataKey))
      << creatureTable.error();
  databuilder::DataBuilder mapTable;
  // One row is enough: map id 7 has a name, and id 8 used further down has none.
  ASSERT_TRUE(mapTable.addCsv("Mapinfo", "id:INTEGER,mapid,mapcopy,mapname\n7,m07,m07,银杏村\n") &&
              mapTable.write(folder.file("DB/Mapinfo.db"), build_settings::kDataKey))
      << mapTable.error();
  // Must come after the file is written and before the record is pushed, as the map's name is
  // looked up while the table is made.
  MapManager::getInstance()->loadCustomMap();
  tagStallGoodsInfo record = m_gNullData;
  record.typeID = 1001001;
  record.dwFromID = 1001;
  record.dwMapID = 7;
  pushAs("Named", record, 0);
  EXPECT_EQ(eval("Named.MonsterName"),
            UTF8ToGBK(RoleManager::getInstance()->getCreatureInfo(1001).creatureName));
  // Without this line the comparison above would also pass if the creature were unknown and both
  // names empty.
  EXPECT_NE(eval("Named.MonsterName"), "");
  EXPECT_EQ(eval("Named.MapName"), UTF8ToGBK("银杏村")) << "GBK on the Lua side";
  // Neither id has a row now. The names must then be empty texts and not nil, or the joining in
  // the script would raise an error.
  record.dwFromID = 999999;
  record.dwMapID = 8;
  pushAs("Unknown", record, 0);
  EXPECT_EQ(eval("Unknown.MonsterName .. '|' .. Unknown.MapName"), "|");
  // The map manager is a singleton, so the table is taken away and loaded again here rather than
  // leaving map 7 to the tests that follow.
  std::filesystem::remove(folder.file("DB/Mapinfo.db"));
  MapManager::getInstance()->loadCustomMap();
}

TEST_F(ItemRecords, ReadingATableHoldsEachValueWithinItsField) {
  // The full form of the empty record supplies all the sub-tables the reader demands; the script
  // then replaces single values.
  pushAs("T", m_gNullData, 1);
  run(R"(
    T.Bind, T.Lock = 2, '1'
    T.EquipAttriValue[0] = 5e9
    T.ItemType = -5
    T.Index = 70000
    T.MoneyType = 300
    T.Num = 'x'
    T.UseTimes = -3.9
    T.ExterndValue[99] = '123'
    T.SerialHigh, T.SerialLow = 0, -1
    T.OwnerID = -1
    T.Power = 0/0
  )");
  tagStallGoodsInfo back;
  EXPECT_EQ(readBack("T", back), "");
  EXPECT_FALSE(back.m_bBind) << "2 reads as unbound";
  EXPECT_TRUE(back.m_bLock) << "numeric text counts";
  // Attribute values keep their 64 bits: 5e9 would not fit in 32.
  EXPECT_EQ(+back.equipAtt[0].nValue, 5000000000);
  // A negative type id becomes 0 and does not wrap, unlike the owner id below, where -1 turns into
  // 4294967295.
  EXPECT_EQ(back.typeID, 0u);
  // The index keeps its low 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(back.byIndex, static_cast<int16_t>(70000));
  // The money type keeps its low 8 bits: 300 - 256 = 44.
  EXPECT_EQ(back.iMoneyType, 300 % 256);
  // Text that is no number counts as 0 and raises no error.
  EXPECT_EQ(back.goodsNum, 0);
  // Fractions are cut towards zero, so -3.9 gives -3; rounding down would give -4.
  EXPECT_EQ(back.m_iUseTimes, -3);
  EXPECT_EQ(back.m_iExterndData[99], 123);
  // The low half joins as unsigned: 0 * 2^32 + 4294967295. Taken as signed it would make the whole
  // serial -1.
  EXPECT_EQ(back.n64_Serial, 4294967295);
  EXPECT_EQ(back.unOwnerID, 4294967295u);
  // 0/0 is not a number in Lua, and it reads as 0.
  EXPECT_EQ(back.Power, 0);
}

TEST_F(ItemRecords, ATableWithoutASubTableRaisesAnErrorNamingItAndChangesNothing) {
  for (const char* missing :
       {"HoleGemID", "EquipAttriType", "EquipAttriValue", "ExterndValue", "ExterndString"}) {
    // The table is made anew in each round, because the round before has removed one of its
    // sub-tables.
    pushAs("T", everyFieldSet(), 1);
    run(std::string("T.") + missing + " = nil");
    tagStallGoodsInfo back;
    const std::string error = readBack("T", back);
    EXPECT_NE(error.find(std::string("\"") + missing + "\""), std::string::npos) << error;
    // The table has every field set, so a single field written before the error was raised would
    // show here as a difference from the empty record.
    expectSameRecord(back, m_gNullData);
  }
  // A global that is no table raises an error too; its wording is left open.
  run("T = 5");
  tagStallGoodsInfo back;
  EXPECT_NE(readBack("T", back), "");
}

// The text of a packed 32-unit field, up to its zero unit.
std::u16string unitsOf(const void* field) {
  // One unit more than the field holds, all zero: the copy fills 64 bytes or 32 units at most, so
  // unit 32 still ends the text when the field has no zero unit.
  char16_t units[33]{};
  // Copied as bytes because a packed field need not be aligned for char16_t.
  std::memcpy(units, field, 64);
  return units;
}

// One text and what decoding it must give. A number the text leaves out, or gives in an unusable
// form, is expected as 0.
struct JsonCase {
  std::string text;
  bool isEquip;
  int64_t serial;
  uint32_t typeId;
  int16_t count;
};

TEST_F(ItemRecords, JsonItemTexts) {
  // Nesting this deep must neither break the decoder nor use up the call stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Here the nesting sits under an unknown key. The 9 read before it is kept, whereas a text
  // broken off in the middle loses the values it had.
  const std::string deepInside =
      "{\"dw_data_id\": 9, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Only whole-number tokens count: 7.0, 7e0, the text "3" and true all read as 0. Larger ones
  // keep their low bits, so 70000 gives 4464 and 18446744073709551615 gives -1, but one more than
  // that no longer fits 64 bits and gives 0. Of a key given twice the last wins, and text that
  // breaks off, has something after it or is no object at the top gives an empty item.
  const JsonCase cases[] = {
      {R"({"dw_data_id": 7, "n16Num": 70000})", false, 0, 7, 4464},
      {R"({"dw_data_id": 7.0})", false, 0, 0, 0},
      {R"({"dw_data_id": 7e0, "n16Num": "3"})", false, 0, 0, 0},
      {R"({"n64_serial": 4294967295})", false, 4294967295, 0, 0},
      {R"({"n64_serial": -1})", false, -1, 0, 0},
      {R"({"n64_serial": 6442450944})", false, kBig, 0, 0},
      {R"({"n64_serial": 18446744073709551615})", false, -1, 0, 0},
      {R"({"n64_serial": 18446744073709551616})", false, 0, 0, 0},
      {R"({"isEquip": 0, "dw_data_id": 5})", false, 0, 5, 0},
      {R"({"isEquip": 2, "dw_data_id": 5, "dw_data_id": 6})", true, 0, 6, 0},
      {R"({"isEquip": true})", false, 0, 0, 0},
      {R"({"dw_data_id": 5, )", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"{}", false, 0, 0, 0},
      {R"({"unknown": 5, "strdwExtendData": 3})", false, 0, 0, 0},
      {R"([{"dw_data_id": 5}])", false, 0, 0, 0},
      {"7", false, 0, 0, 0},
      {R"({"dw_data_id": 5} // a comment)", false, 0, 0, 0},
      {deep, false, 0, 0, 0},
      {deepInside, false, 0, 9, 0},
  };
  for (const JsonCase& c : cases) {
    // Starts as true, so the cases expecting false also prove that the decoder writes the flag
    // when the text cannot be read.
    bool isEquip = true;
    std::unique_ptr<tagEquip64> item = DecodeJsonToItem(c.text, isEquip);
    // The nested texts are 200000 characters long, too much for a failure message.
    const std::string shown = c.text.substr(0, 60);
    ASSERT_NE(item, nullptr) << shown;
    EXPECT_EQ(isEquip, c.isEquip) << shown;
    EXPECT_EQ(+item->n64_serial, c.serial) << shown;
    EXPECT_EQ(+item->dw_data_id, c.typeId) << shown;
    EXPECT_EQ(+item->n16Num, c.count) << shown;
  }
}

TEST_F(ItemRecords, JsonFlagsScalarsAndArrays) {
  bool isEquip = false;
  const std::string text = R"({
    "isEquip": 1, "bLock": 1, "bUsing": 5, "bCreateBind": 1, "byBind": 258, "byLuck": 255,
    "byQuality": 4, "EAR4": 11, "Hole0": 4294967295, "Hole5": 3, "dw_script_data1": 8,
    "byConsolidateLevel": 7, "nRating": -2,
    "EquipAttitionalAtt": [
      {"index": 0, "eRoleAtt": 12, "nValue": 5000000000},
      {"index": -1, "eRoleAtt": 1}, {"index": 25, "eRoleAtt": 1}, {"index": "1", "eRoleAtt": 1},
      {"index": 1.5, "eRoleAtt": 1}, {"eRoleAtt": 1}, 7,
      {"index": 24, "nValue": -3}
    ],
    "EquipAttitionalAttEX": [
      {"index": 99, "iAttrSource": 65537, "eRoleAtt": 2, "nValue": 9},
      {"index": 100, "eRoleAtt": 1}
    ],
    "strdwExtendData": [
      {"index": 0, "dw_value": 6442450944, "str_value": "abcdefghijklmnopqrst"},
      {"index": 1, "str_value": 5, "dw_value": 1.5},
      {"index": 2, "str_value": ")" +
                           UTF8ToGBK("银戒指银戒指银戒指银戒指银戒指银戒指银戒") + R"("}
    ]
  })";
  std::unique_ptr<tagEquip64> item = DecodeJsonToItem(text, isEquip);
  EXPECT_TRUE(isEquip);
  // bLock and bUsing share one field with a bit each, 1 + 2 = 3. The 5 given for bUsing therefore
  // counts only as set; its value is not stored.
  EXPECT_EQ(+item->lockBits, 3);
  EXPECT_EQ(+item->bCreateBind, 1);
  // 258 - 256 = 2: the low 8 bits stay.
  EXPECT_EQ(+item->byBind, 2);
  // 255 is stored in a signed byte and comes back as -1.
  EXPECT_EQ(+item->equipSpec.byLuck, -1);
  EXPECT_EQ(+item->equipSpec.byQuality, 4);
  // The number at the end of keys such as EAR4, Hole0 and dw_script_data1 is the array index.
  EXPECT_EQ(+item->equipSpec.EquipAttitional[4], 11);
  EXPECT_EQ(+item->equipSpec.dwHoleGemID[0], 4294967295u);
  EXPECT_EQ(+item->dw_script_data[1], 8u);
  EXPECT_EQ(+item->equipSpec.byConsolidateLevel, 7);
  EXPECT_EQ(+item->equipSpec.nRating, -2);
  // Valid indexes here are 0 to 24. The elements with -1, 25, the text "1", 1.5 or no index, and
  // the bare 7, must neither write a slot nor stop the elements after them.
  const auto& att = item->equipSpec.EquipAttitionalAtt;
  EXPECT_EQ(+att[0].eRoleAtt, 12);
  EXPECT_EQ(+att[0].nValue, 5000000000);
  EXPECT_EQ(+att[1].eRoleAtt, 0) << "elements without a sound index are skipped";
  // The element for slot 24 has no eRoleAtt: that part stays 0 while its nValue is still taken.
  EXPECT_EQ(+att[24].eRoleAtt, 0);
  EXPECT_EQ(+att[24].nValue, -3);
  // This list has 100 slots, so 99 is the last and the element with index 100 is dropped.
  const auto& ex = item->equipSpec.EquipAttitionalAttEX[99];
  // 65537 is 65536 + 1, and the field keeps only the 1.
  EXPECT_EQ(+ex.iAttrSource, 1);
  EXPECT_EQ(+ex.eRoleAtt, 2);
  EXPECT_EQ(+ex.nValue, 9);
  const auto& ext = item->m_strdwExterndData;
  EXPECT_EQ(+ext[0].dw_value, kBig);
  EXPECT_EQ(unitsOf(ext[0].str_value), u"abcdefghijklmnop")
      << "20 characters keep their first 16 units";
  // A number where text is wanted leaves the text empty, and the fraction 1.5 leaves the value 0.
  EXPECT_EQ(+ext[1].str_value[0], 0);
  EXPECT_EQ(+ext[1].dw_value, 0);
  // The limit counts UTF-16 units after conversion, not GBK bytes: of 20 characters the first 16
  // stay, although they took 32 bytes in the JSON text.
  EXPECT_EQ(unitsOf(ext[2].str_value), u"银戒指银戒指银戒指银戒指银戒指银") << "GBK text";
}

// Puts known records into four containers and registers small Lua functions around the C++
// look-ups. Type 500 lies in three bag slots, as serials 11, 12 and 13 with different counts, so
// it shows which one a look-up by type chooses.
class Lookups : public ItemRecords {
 protected:
  void SetUp() override {
    ItemRecords::SetUp();
    PackageManager* items = PackageManager::getInstance();
    // The sizes bound the slots a script may ask for: with 40 in the bag, slot 39 is the last that
    // can answer and 40 gives the empty record.
    items->_conSize[EICT_Bag] = 40;
    items->_conSize[EICT_Equip] = 12;
    items->_conSize[EICT_EquipEx] = 4;
    items->_conSize[EICT_RoleWare] = 24;
    using testitems::containerRecord;
    for (tagStallGoodsInfo r :
         {containerRecord(EICT_Bag, 0, 11, 500, 5, true), containerRecord(EICT_Bag, 3, 12, 500, 2),
          containerRecord(EICT_Bag, 4, 13, 500, 1, true), containerRecord(EICT_Bag, 39, 14, 600),
          containerRecord(EICT_Equip, 2, 21, 700), containerRecord(EICT_EquipEx, 1, 31, 800),
          containerRecord(EICT_RoleWare, 5, 41, 900)})
      items->addNewItem(r);
    // Scripts pass the slot first and the container last. The container goes on as a C++ argument,
    // so it is popped and the slot is left on top for the look-up to read.
    lua_register(L, "T_Index", [](lua_State* s) -> int {
      const int con = static_cast<int>(lua_tointeger(s, -1));
      lua_pop(s, 1);
      BagGetItemWithIndex(s, con);
      return 1;
    });
    lua_register(L, "T_Serial", [](lua_State* s) -> int {
      BagGetItemWithServerID(s, LuaGetInt64(s, 1));
      return 1;
    });
    // As in T_Index, only the container is popped; the type and the second argument stay on the
    // stack for the look-up.
    lua_register(L, "T_Type", [](lua_State* s) -> int {
      const int con = static_cast<int>(lua_tointeger(s, -1));
      lua_pop(s, 1);
      BagGetItemWithTypeID(s, con);
      return 1;
    });
    lua_register(L, "T_Held", [](lua_State* s) -> int {
      lua_pushboolean(s, itemdata::heldRecord(s, 1) != nullptr);
      return 1;
    });
  }
};

TEST_F(Lookups, TheLookupsAnswerWithThePartFormOrTheEmptyRecord) {
  // A serial of "0" stands for the empty record. Slots are cut to whole numbers, so 3.9 finds slot
  // 3. Container 16 counts its slots from 100: the record in slot 1 answers to 101 and not to 1.
  // Containers such as 17, -1 and 99 give the empty record and no error.
  const struct {
    const char* call;
    const char* serial;
  } cases[] = {
      {"T_Index(3, 1)", "12"},     {"T_Index(3.9, 1)", "12"},   {"T_Index(1, 1)", "0"},
      {"T_Index(39, 1)", "14"},    {"T_Index(40, 1)", "0"},     {"T_Index(-1, 1)", "0"},
      {"T_Index(2, 5)", "21"},     {"T_Index(101, 16)", "31"},  {"T_Index(1, 16)", "0"},
      {"T_Index(5, 4)", "41"},     {"T_Index(5, 17)", "0"},     {"T_Index(5, -1)", "0"},
      {"T_Serial('41')", "41"},    {"T_Serial('21')", "21"},    {"T_Serial('0')", "0"},
      {"T_Serial('99')", "0"},     {"T_Type(500, 0, 1)", "13"}, {"T_Type(500, 1, 1)", "12"},
      {"T_Type(500, 2, 1)", "13"}, {"T_Type(600, 2, 1)", "14"}, {"T_Type(0, 0, 1)", "0"},
      {"T_Type(700, 0, 1)", "0"},  {"T_Type(700, 0, 5)", "21"}, {"T_Type(500, 0, 99)", "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eval(std::string(c.call) + ".strServerID"), c.serial) << c.call;
  EXPECT_EQ(eval("T_Index(40, 1)._Addresses"), "nil");
}

TEST_F(Lookups, ARecordHandleNamesTheRecordOnlyWhileThePlayerHoldsIt) {
  // The Lua table is made once and kept; whether its record is still held is decided anew at each
  // T_Held call.
  run("Held = T_Serial('12')");
  EXPECT_EQ(eval("T_Held(Held)"), "true");
  // The serial still fits, but the address no longer is that of a held record.
  run("Forged = T_Serial('12'); Forged._Addresses = Forged._Addresses + 8");
  EXPECT_EQ(eval("T_Held(Forged)"), "false");
  // The address is right this time and 13 is a serial the player holds, yet both must belong to
  // the same record.
  run("Other = T_Serial('12'); Other.SerialLow = 13");
  EXPECT_EQ(eval("T_Held(Other)"), "false") << "another record's serial";
  // Serial 12 and container 1 fit a held record; the made-up address alone makes the answer false.
  EXPECT_EQ(eval("T_Held({_Addresses = 4096, SerialLow = 12, ContainerType = 1})"), "false");
  EXPECT_EQ(eval("T_Held(T_Index(40, 1))"), "false");
  PackageManager* items = PackageManager::getInstance();
  // Removing the record does not touch the script's table, which keeps the old address and serial.
  // Only the check against the containers can tell that it is out of date.
  items->removeItem(items->_pocket, int64_t{12});
  EXPECT_EQ(eval("T_Held(Held)"), "false") << "gone from the bag";
}

}  // namespace
