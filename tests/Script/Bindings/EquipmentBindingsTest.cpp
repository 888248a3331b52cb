// The equipment comparison and the suit lists: the comparison's rows as a
// table of cases (with the fixture of a piece whose maximum shows without
// its minimum), then the prompt and the suits through the real host over
// the inventory's own containers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/PackageManager.h"
#include "GameLogic/RemoteRoleStateMgr.h"
#include "Script/Bindings/DefineLuaDataEquip.h"
#include "Script/Bindings/Registrations.h"
#include "support/UiTest.h"

namespace {

using Attrs = std::vector<std::pair<int32_t, int64_t>>;

// Builds equipment pieces by hand and checks how they are compared and listed. The first test
// calls CompairEquipArr directly, with piece making the input and shown flattening the output into
// short strings. The fixture tests put pieces and type data into the PackageManager singleton and
// read the results through Lua calls. Since that singleton outlives each test, TearDown takes out
// whatever SetUp and the tests put in.
tagStallGoodsInfo piece(int64_t serial, uint32_t type, int16_t slot, const Attrs& attrs) {
  tagStallGoodsInfo item;
  item.n64_Serial = serial;
  item.typeID = type;
  item.byIndex = slot;
  item.eGoodsType = GoodsType_Equip;
  // The position in the list becomes the slot, which is how a case sets slot order apart from id
  // order. The list must not be longer than equipAtt.
  for (size_t i = 0; i < attrs.size(); ++i)
    item.equipAtt[i] = tagRoleAttEffect64{attrs[i].first, attrs[i].second};
  return item;
}

// One string per row, value then iUp, as in "10-20 2". Comparing the whole vector checks the order
// and the number of rows too.
std::vector<std::string> shown(const std::vector<NewEquipAttriInfo>& rows) {
  std::vector<std::string> out;
  for (const NewEquipAttriInfo& r : rows) out.push_back(r.strValue + " " + std::to_string(r.iUp));
  return out;
}

// In the first case both maxima are 20, so the minima decide: 10 - 8 = 2. In the ordering case id
// 9 comes before id 16 though it sits in a later slot, giving 100 - 40 = 60, and id 16 counts in
// full because the worn piece lacks it. In the lone maximum case id 13 gives 7 - 2 = 5. For the
// large value, 2^40 - 1 has its low 32 bits all set, which reads as -1.
TEST(CompairEquipArr, RowsFollowTheAttributeIdsAndCompareRangesAsTheyShow) {
  const struct {
    const char* what;
    Attrs fresh;
    std::optional<Attrs> worn;
    std::vector<std::string> rows;
  } cases[] = {
      {"equal maxima compare the minima",
       {{33, 10}, {34, 20}},
       Attrs{{33, 8}, {34, 20}},
       {"10-20 2"}},
      {"other maxima compare the maxima",
       {{33, 10}, {34, 20}},
       Attrs{{33, 8}, {34, 18}},
       {"10-20 2"}},
      {"without a worn piece the value or the maximum",
       {{33, 10}, {34, 20}, {16, 5}},
       std::nullopt,
       {"5 5", "10-20 20"}},
      {"ascending ids, not slots; 0 and below show nothing",
       {{16, 5}, {9, 100}, {17, 0}, {19, -3}},
       Attrs{{17, 0}, {9, 40}},
       {"100 60", "5 5"}},
      {"a maximum whose minimum shows nothing stands alone",
       {{12, 0}, {13, 7}, {14, 3}, {15, 9}},
       Attrs{{12, 0}, {13, 2}, {14, 1}, {15, 9}},
       {"7 5", "3-9 2"}},
      {"a later slot resets a worn value under the same id",
       {{9, 50}, {16, 5}},
       Attrs{{16, 4}, {9, 40}},
       {"50 10", "5 5"}},
      {"a difference beyond 32 bits is cut after it is taken",
       {{16, int64_t{1} << 40}},
       Attrs{{16, 1}},
       {"1099511627776 -1"}},
      {"ids outside the ranges are plain", {{39, 4}, {0, 2}}, std::nullopt, {"2 2", "4 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const tagStallGoodsInfo fresh = piece(1, 1, 0, c.fresh);
    std::optional<tagStallGoodsInfo> worn;
    if (c.worn) worn = piece(2, 1, 0, *c.worn);
    std::vector<NewEquipAttriInfo> rows;
    // A null second piece means nothing is worn, which differs from a worn piece without
    // attributes. The optional keeps the worn piece alive for as long as the pointer is used.
    CompairEquipArr(rows, fresh, worn ? &*worn : nullptr);
    EXPECT_EQ(shown(rows), c.rows);
  }
}

class EquipmentBindings : public UiTest {
 protected:
  static constexpr uint32_t kSword = 3001;
  static constexpr uint32_t kRing = 4001;
  static constexpr int kSuit = 7;

  void SetUp() override {
    UiTest::SetUp();
    bag()->_equipData[kSword].name = "Sword";
    bag()->_equipData[kSword].posIndex = EEP_RightHand;
    EquipTypeData& ring = bag()->_equipData[kRing];
    ring.name = "Ring";
    ring._typeid = static_cast<int>(kRing);
    ring.posIndex = EEP_Finger1;
    ring.iSuitID = kSuit;
    auto suit = std::make_unique<sSuitData>();
    suit->iSuitID = kSuit;
    // The suit keeps a pointer to the entry in _equipData, not a copy, so that entry must stay in
    // place for as long as the suit is read.
    suit->vEquips.push_back(&ring);
    bag()->m_mapEquipSuitData[kSuit] = std::move(suit);
    auto bonuses = std::make_unique<sEquipSuitAttriData>();
    bonuses->iSuitID = kSuit;
    bonuses->suitArrData[2] = {SuitArr{9, 100}};
    bag()->m_mapSuitAttriData[kSuit] = std::move(bonuses);
    RegistLuaData();
  }
  // The maps are emptied by hand because nothing here owns them. Worn or remote rings left behind
  // would raise the counts in a later suit test.
  void TearDown() override {
    bag()->ClearAllEquipRecommend();
    bag()->getItemMap(EICT_Bag)->clear();
    bag()->getItemMap(EICT_Equip)->clear();
    bag()->_equipData.erase(kSword);
    bag()->_equipData.erase(kRing);
    bag()->m_mapEquipSuitData.erase(kSuit);
    bag()->m_mapSuitAttriData.erase(kSuit);
    RemoteRoleStateMgr::getInstance()->m_map_remote_role_equip.clear();
    UiTest::TearDown();
  }
  static PackageManager* bag() { return PackageManager::getInstance(); }
};

// The serial 555 links the three places: the bag piece, the queue of best pieces and the
// recommendation map. With equal maxima of 20 the prompt shows one range row and a gain of 10 - 8
// = 2.
TEST_F(EquipmentBindings, ThePromptShowsTheNewestPieceAgainstTheWornOne) {
  (*bag()->getItemMap(EICT_Bag))[3] = piece(555, kSword, 3, {{33, 10}, {34, 20}});
  (*bag()->getItemMap(EICT_Equip))[0] = piece(444, kSword, 0, {{33, 8}, {34, 20}});
  bag()->m_deqBestEquip = {555};
  bag()->m_mapBestEquipRecommend = {{0, 555}};
  run("p = UI_NewEquipGetData()");
  EXPECT_EQ(eval("p.ID"), "555");
  EXPECT_EQ(eval("p.Name"), "Sword");
  EXPECT_EQ(eval("#p.Attri"), "1");
  EXPECT_EQ(eval("p.Attri[1].Value"), "10-20");
  EXPECT_EQ(eval("p.Attri[1].IsUp"), "2");
  run("UI_NewEquipChange()");
  // The key stays in the map with serial 0; at() would throw if the entry had been erased.
  EXPECT_EQ(bag()->m_mapBestEquipRecommend.at(0), 0) << "the entry is zeroed";
  // select('#') counts returned values, so 0 means the call returned nothing at all; a returned
  // nil would count as 1.
  EXPECT_EQ(eval("select('#', UI_NewEquipGetData())"), "0");
  // Filled again because the change used up the first recommendation, and clearing an empty state
  // would prove nothing.
  bag()->m_deqBestEquip = {555};
  bag()->m_mapBestEquipRecommend = {{0, 555}};
  run("UI_NewEquipClearAll()");
  EXPECT_TRUE(bag()->m_deqBestEquip.empty());
  EXPECT_EQ(eval("select('#', UI_NewEquipGetData())"), "0");
  run("UI_NewEquipSetNoTip(1)");
  EXPECT_TRUE(bag()->_NoTipNewEquip);
  run("UI_NewEquipSetNoTip(2)");
  EXPECT_FALSE(bag()->_NoTipNewEquip);
}

// The suit holds a single ring type, yet the list has two entries, one for each finger. The rings
// go on one at a time, so the count moves from 0 to 1 to 2 and the entries turn true from the
// front.
TEST_F(EquipmentBindings, ASuitOfOneRingTypeListsTheRingTwice) {
  // Flattens the returned table into one string: hadcount first, then name=have for each entry.
  // The "or {}" lets a result without suitlist pass through as the bare count.
  const std::string list =
      "local r = %s local t = {r.hadcount} for _, e in ipairs(r.suitlist or {}) do "
      "t[#t + 1] = e.name .. '=' .. tostring(e.have) end __s = table.concat(t, ' ')";
  // Works on a copy of the template, so the placeholder is still there for the next call.
  auto suitOf = [&](const std::string& call) {
    std::string code = list;
    code.replace(code.find("%s"), 2, call);
    run(code);
    return eval("__s");
  };
  EXPECT_EQ(suitOf("UI_GetSuitListByEquipID(4001)"), "0 Ring=false Ring=false");
  (*bag()->getItemMap(EICT_Equip))[EEP_Finger1] = piece(1, kRing, EEP_Finger1, {});
  EXPECT_EQ(suitOf("UI_GetSuitListByEquipID(4001)"), "1 Ring=true Ring=false");
  (*bag()->getItemMap(EICT_Equip))[EEP_Finger2] = piece(2, kRing, EEP_Finger2, {});
  EXPECT_EQ(suitOf("UI_GetSuitListBySuitID(7, true)"), "2 Ring=true Ring=true");
  RemoteRoleStateMgr::getInstance()->m_map_remote_role_equip[EEP_Finger2] =
      piece(3, kRing, EEP_Finger2, {});
  // With false the count comes from the remote role's equipment: one ring, although the player
  // wears two. That ring is on the second finger, and still the first entry is the one marked.
  EXPECT_EQ(suitOf("UI_GetSuitListBySuitID(7, false)"), "1 Ring=true Ring=false");
  EXPECT_EQ(suitOf("UI_GetSuitListByEquipID(3001)"), "0");
  // Asked directly, since suitOf would show a missing suitlist and an empty one alike.
  EXPECT_EQ(eval("UI_GetSuitListByEquipID(3001).suitlist"), "nil");
  EXPECT_EQ(suitOf("UI_GetSuitListBySuitID(55)"), "0");
}

}  // namespace
