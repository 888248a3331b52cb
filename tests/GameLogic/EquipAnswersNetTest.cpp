// The equipment answers over a real connection: each code's notice, the
// locks an equip, take-off or mount failure releases, the attribute change
// in both layouts, newness and luck, each with a short message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/StringHelpers.h"
#include "GameLogic/StringMgr.h"
#include "platform/android/Log.h"
#include "support/InventoryAnswers.h"

namespace {

using answers::Held;
using testserver::Bytes;
using testserver::Fields;

// Each byte of the serial differs, so a handler that read only half of it, or read it from a
// shifted offset, would match no record here.
constexpr int64_t kSword = 0x1122334455667788LL;
constexpr unsigned kSwordType = 2001001;
constexpr unsigned kRingType = 2009001;

// Expected texts come from the same table by id, so the tests pin down which id a handler picks
// and not the wording.
std::string text(int id) { return StringMgr::getInstance()->getString(id); }

// A code-and-serial answer: the code at 8 and the serial at 12.
Bytes codeSerial(const char* name, uint32_t code, int64_t serial) {
  // The serial fills bytes 12 to 19, so 20 is the smallest size that holds both fields. The
  // short-answer test cuts exactly one byte from this.
  return Fields(20).put(8, code).put(12, serial).message(name);
}

// Routes each answer name to its PackageManager handler and records the serials sent through
// signalEquip. The tests then deliver raw messages and look at containers, locks, notices and that
// record.
class EquipAnswersNetTest : public answers::AnswersNetTest {
 protected:
  void SetUp() override {
    AnswersNetTest::SetUp();
    // Both attribute-change names go to one handler, so the narrow and the wide layout are tested
    // through the same method.
    bind({{"NET_SIS_equip", &PackageManager::onEquipItem},
          {"NET_SIS_unequip", &PackageManager::onUnEquipItem},
          {"NET_SIS_shengxing", &PackageManager::onEquipStrengthen},
          {"NET_SIS_equip_change", &PackageManager::onEquipAttrChange},
          {"NET_SIS_equip_change_ex", &PackageManager::onEquipAttrChange},
          {"NET_SIS_identify_equip", &PackageManager::onEquipIndentify},
          {"NET_SIS_chisel", &PackageManager::onEquipChisel},
          {"NET_SIS_inlay", &PackageManager::onEquipInlay},
          {"NET_SIS_equip_type_change", &PackageManager::onEquipLevelUp},
          {"NET_SIS_newess_change", &PackageManager::onNewessChanged},
          {"NET_SIS_unbeset", &PackageManager::onUnBeset},
          {"NET_SIS_use_luck_you", &PackageManager::onEquipLuckChange},
          {"NET_SIS_Equip_ride", &PackageManager::onEquipRide},
          {"NET_SIS_UnEquip_ride", &PackageManager::onUnEquipRide}});
    items()->signalEquip.connect(this, &EquipAnswersNetTest::onEquip);
  }
  void TearDown() override {
    // googletest builds a new fixture object for each test, so a connection left behind would
    // point at a destroyed one. It is undone before the base tear-down runs.
    items()->signalEquip.disconnect(this, &EquipAnswersNetTest::onEquip);
    AnswersNetTest::TearDown();
  }
  // Serials are kept in a vector, so a signal sent twice shows up as a second entry.
  void onEquip(int64_t serial) { equipped.push_back(serial); }

  std::vector<int64_t> equipped;
};

// The same code can mean different things per answer: 157 gives text 2116 for a chisel but 2117
// for an inlay, and 83 is shown for an inlay but ignored for a chisel. The name is therefore part
// of each case.
TEST_F(EquipAnswersNetTest, EachKnownCodeShowsItsTextAndOthersNothing) {
  struct Case {
    const char* name;
    // The code takes four bytes, so codeAt + 4 must fit in size: 16 + 4 = 20 for
    // NET_SIS_shengxing, 8 + 4 = 12 for the chisel.
    size_t size, codeAt;
    uint32_t code;
    int text;  // 0: nothing shown
  };
  const Case cases[] = {
      {"NET_SIS_equip", 20, 8, 9, 2017},
      {"NET_SIS_equip", 20, 8, 10, 2019},
      {"NET_SIS_equip", 20, 8, 11, 2018},
      {"NET_SIS_equip", 20, 8, 102, 2051},
      {"NET_SIS_equip", 20, 8, 12, 0},
      {"NET_SIS_shengxing", 20, 16, 201, 247},
      {"NET_SIS_shengxing", 20, 16, 204, 248},
      {"NET_SIS_shengxing", 20, 16, 208, 249},
      {"NET_SIS_shengxing", 20, 16, 9, 0},
      {"NET_SIS_identify_equip", 20, 8, 135, 2115},
      {"NET_SIS_chisel", 12, 8, 44, 250},
      {"NET_SIS_chisel", 12, 8, 155, 250},
      {"NET_SIS_chisel", 12, 8, 87, 164},
      {"NET_SIS_chisel", 12, 8, 151, 252},
      {"NET_SIS_chisel", 12, 8, 153, 251},
      {"NET_SIS_chisel", 12, 8, 157, 2116},
      {"NET_SIS_chisel", 12, 8, 83, 0},
      {"NET_SIS_inlay", 12, 8, 83, 2008},
      {"NET_SIS_inlay", 12, 8, 84, 2010},
      {"NET_SIS_inlay", 12, 8, 88, 2118},
      {"NET_SIS_inlay", 12, 8, 157, 2117},
      {"NET_SIS_inlay", 12, 8, 44, 0},
      {"NET_SIS_equip_type_change", 20, 16, 28, 13013},
      {"NET_SIS_unbeset", 12, 8, 186, 161},
      {"NET_SIS_unbeset", 12, 8, 0, 0},
  };
  // A locked record stays locked: the crafts release nothing.
  put(EICT_Bag, 4, 77, kRingType, 1, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.code));
    // Notices pile up across deliveries, so they are cleared for the exact comparison below.
    widgets.notices.clear();
    ASSERT_TRUE(link.deliver({Fields(c.size).put(c.codeAt, c.code).message(c.name)}));
    const std::vector<std::string> want =
        c.text ? std::vector<std::string>{text(c.text)} : std::vector<std::string>{};
    // Comparing the whole list also catches a second notice or one for an unlisted code.
    EXPECT_EQ(noticeTexts(), want);
  }
  EXPECT_TRUE(items()->_pocket.at(4).m_bLock);
  // If the table gave one text for each id, the comparisons above would pass even with a wrong id;
  // this rules that out.
  EXPECT_EQ(text(250), "text 250") << "the answers' own text table";
}

// Each answer is sent one byte short of its full size. It must leave one log line and touch
// neither notices, locks, pending equips nor the equip signal.
TEST_F(EquipAnswersNetTest, AShortAnswerIsDroppedWithOneLine) {
  put(EICT_Bag, 0, kSword, kSwordType, 1, true);
  // A pending equip of the sword to slot 0. A full-size failed equip would remove this entry, so
  // its survival shows that the short one was not processed.
  items()->_tmpEquipData[kSword] = 0;
  const char* names[] = {
      "NET_SIS_equip",          "NET_SIS_unequip",           "NET_SIS_shengxing",
      "NET_SIS_identify_equip", "NET_SIS_equip_type_change", "NET_SIS_newess_change",
      "NET_SIS_Equip_ride",     "NET_SIS_UnEquip_ride"};
  android::LogCapture log;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Code 9 with the sword's serial would show text 2017 and release the lock if the 19 bytes
    // were accepted as an equip answer.
    ASSERT_TRUE(link.deliver({answers::shortened(codeSerial(name, 9, kSword), 19)}));
    EXPECT_EQ(log.count(name), 1u);
    log.clear();
  }
  for (const char* name : {"NET_SIS_chisel", "NET_SIS_inlay", "NET_SIS_unbeset"}) {
    ASSERT_TRUE(link.deliver({Fields(11).message(name)}));
    EXPECT_EQ(log.count(name), 1u) << name;
    log.clear();
  }
  const std::pair<const char*, size_t> others[] = {{"NET_SIS_use_luck_you", 13},
                                                   {"NET_SIS_equip_change", 1263},
                                                   {"NET_SIS_equip_change_ex", 1763}};
  // At 1763 bytes the wide answer is still longer than a full narrow one of 1264, so its length
  // has to be judged by the wide layout.
  for (const auto& [name, size] : others) {
    ASSERT_TRUE(link.deliver({Fields(size).message(name)}));
    EXPECT_EQ(log.lines().size(), 1u) << name;
    EXPECT_TRUE(log.contains(name)) << name;
    log.clear();
  }
  EXPECT_TRUE(widgets.notices.empty());
  EXPECT_TRUE(items()->_pocket.at(0).m_bLock);
  EXPECT_EQ(items()->_tmpEquipData.count(kSword), 1u);
  EXPECT_TRUE(equipped.empty());
}

// A failed equip has to release two records: the item itself, found by serial, and whatever sits
// in the slot it was meant for, found through _tmpEquipData.
TEST_F(EquipAnswersNetTest, AFailedEquipUnlocksTheBagItemAndItsTargetSlot) {
  struct Case {
    const char* what;
    // Targets here from 101 up are slots of the extra container after taking off 100, so 106 is
    // slot 6 there; 2 stays slot 2 of the worn equipment.
    int target;
    EItemConType targetCon;
    int16_t targetSlot;
  };
  const Case cases[] = {
      {"a worn slot", 2, EICT_Equip, 2},
      {"slot 106 is extra slot 6", 106, EICT_EquipEx, 6},
      {"slot 101 is extra slot 1", 101, EICT_EquipEx, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptyContainers();
    put(EICT_Bag, 3, kSword, kSwordType, 1, true);
    // The same serial also sits in the mount's equipment, so the release must cover that container
    // as well as the bag.
    put(EICT_HorseEquip, 5, kSword, kSwordType, 1, true);
    put(c.targetCon, c.targetSlot, 900, kRingType, 1, true);
    // A decoy at the same slot number in the other container. For target 106, slot 6 of EICT_Equip
    // must stay locked while slot 6 of EICT_EquipEx opens.
    put(c.targetCon == EICT_Equip ? EICT_EquipEx : EICT_Equip, c.targetSlot, 901, kRingType, 1,
        true);
    // The second entry belongs to another pending equip. Only the answered serial may be erased,
    // which the check on the map below proves.
    items()->_tmpEquipData = {{kSword, c.target}, {5, 9}};
    // Reset for each case, or the flag left by the previous one would satisfy the check.
    items()->m_bBagChanged = false;
    ASSERT_TRUE(link.deliver({codeSerial("NET_SIS_equip", 9, kSword)}));
    EXPECT_EQ(held(EICT_Bag), (std::vector<Held>{{3, kSword, 1, false}}));
    EXPECT_EQ(held(EICT_HorseEquip), (std::vector<Held>{{5, kSword, 1, false}}));
    EXPECT_EQ(held(c.targetCon), (std::vector<Held>{{c.targetSlot, 900, 1, false}}));
    EXPECT_TRUE(items()
                    ->getItemMap(c.targetCon == EICT_Equip ? EICT_EquipEx : EICT_Equip)
                    ->at(c.targetSlot)
                    .m_bLock)
        << "the other equipment container keeps its lock";
    EXPECT_EQ(items()->_tmpEquipData, (std::map<int64_t, int>{{5, 9}}));
    EXPECT_TRUE(items()->m_bBagChanged);
    EXPECT_EQ(roles.gatherStops, 0);
  }
  EXPECT_TRUE(equipped.empty());
}

// Success emits the equip signal, drops the pending entry and flags the bag as changed, but leaves
// the item locked. Only the gathering stop depends on the item's type and on there being a local
// player.
TEST_F(EquipAnswersNetTest, ASuccessfulEquipStopsGatheringUnlessTheToolIsWorn) {
  struct Case {
    const char* what;
    unsigned type;
    bool player;
    int stops;
  };
  const Case cases[] = {
      {"a sword stops gathering", kSwordType, true, 1},
      {"the gathering tool does not", 20100002, true, 0},
      {"without a local player nothing stops", kSwordType, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptyContainers();
    equipped.clear();
    roles.gatherStops = 0;
    if (c.player)
      roles.facts = playerWithId(1001);
    else
      roles.facts.reset();
    put(EICT_Bag, 3, kSword, c.type, 1, true);
    items()->_tmpEquipData = {{kSword, 0}};
    ASSERT_TRUE(link.deliver({codeSerial("NET_SIS_equip", 0, kSword)}));
    EXPECT_EQ(roles.gatherStops, c.stops);
    // The signal is expected in all three cases, even without a local player.
    EXPECT_EQ(equipped, std::vector<int64_t>{kSword});
    EXPECT_TRUE(items()->_pocket.at(3).m_bLock) << "the move answer releases it";
    EXPECT_TRUE(items()->_tmpEquipData.empty());
    EXPECT_TRUE(items()->m_bBagChanged);
    EXPECT_TRUE(widgets.notices.empty());
  }
}

TEST_F(EquipAnswersNetTest, AFailedTakeOffUnlocksWornAndExtraEquipment) {
  put(EICT_Equip, 0, kSword, kSwordType, 1, true);
  put(EICT_EquipEx, 2, kSword, kSwordType, 1, true);
  put(EICT_Bag, 0, kSword, kSwordType, 1, true);
  // Success goes first, while the locks are still set; after the failure below there would be
  // nothing left to show that code 0 releases none.
  ASSERT_TRUE(link.deliver({codeSerial("NET_SIS_unequip", 0, kSword)}));
  EXPECT_TRUE(items()->_equipment.at(0).m_bLock) << "success changes nothing";
  EXPECT_FALSE(items()->m_bBagChanged);
  ASSERT_TRUE(link.deliver({codeSerial("NET_SIS_unequip", 3, kSword)}));
  EXPECT_FALSE(items()->_equipment.at(0).m_bLock);
  EXPECT_FALSE(items()->_EX_equipment.at(2).m_bLock);
  // The bag holds the same serial, but a failed take-off looks only at the two equipment
  // containers.
  EXPECT_TRUE(items()->_pocket.at(0).m_bLock);
  EXPECT_TRUE(items()->m_bBagChanged);
  EXPECT_TRUE(widgets.notices.empty());
}

// A record's attribute entry by value: the packed entries may sit at any
// address.
int64_t valueOf(const tagStallGoodsInfo& item, int i) { return item.equipAtt[i].nValue; }
// EXPECT_EQ takes its arguments by reference, and a reference to a misaligned integer is not
// valid, so the field has to be copied out first.
int32_t idOf(const tagStallGoodsInfo& item, int i) { return item.equipAtt[i].eRoleAtt; }

// An attribute change of either layout, written at the layout's offsets.
struct Spec {
  // Pairs of attribute id and value. attrChange writes at most 25 and fills the remaining entries
  // with -1 for both.
  std::vector<std::pair<int32_t, int64_t>> atts;
  int8_t luck;
  uint8_t quality;
  int32_t rating;
  uint8_t holes;
  uint8_t level;
  uint32_t gems[5];
};

// The fields after the 25 entries move with the entry size: base is 16 + 25 * 8 = 216 in the
// narrow layout and 16 + 25 * 12 = 316 in the wide one. The last gem ends at base + 48, well
// before the end of either message.
Bytes attrChange(bool wide, int64_t serial, const Spec& s) {
  const size_t entry = wide ? 12 : 8, spec = 16, base = spec + 25 * entry;
  Fields f(wide ? 1764 : 1264);
  f.put(8, serial);
  for (size_t i = 0; i < 25; ++i) {
    const auto [id, value] = i < s.atts.size() ? s.atts[i] : std::pair<int32_t, int64_t>{-1, -1};
    f.put(spec + i * entry, id);
    // The narrow layout keeps only 32 bits of a value, so a spec meant for both layouts must stay
    // within the int32 range.
    if (wide)
      f.put(spec + i * entry + 4, value);
    else
      f.put(spec + i * entry + 4, static_cast<int32_t>(value));
  }
  f.put(base, int32_t{55});  // EquipAttitional, not copied
  // The fields are packed without padding: the rating starts at base + 22, which is 238 in the
  // narrow layout and not a multiple of four.
  f.put(base + 20, s.luck).put(base + 21, s.quality).put(base + 22, s.rating);
  f.put(base + 26, s.holes).put(base + 27, s.level);
  for (size_t i = 0; i < 5; ++i) f.put(base + 28 + 4 * i, s.gems[i]);
  return f.message(wide ? "NET_SIS_equip_change_ex" : "NET_SIS_equip_change");
}

TEST_F(EquipAnswersNetTest, AnAttributeChangeCopiesTheSpecInEitherLayout) {
  // The values sit at the edges of int32, the widest range both layouts can carry, so one set of
  // expectations serves both.
  const Spec spec{{{3, -5}, {7, 0x7FFFFFFF}, {9, -2147483648LL}},
                  -2,
                  4,
                  1234,
                  3,
                  7,
                  {11, 12, 13, 0xFFFFFFFF, 15}};
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "64-bit" : "32-bit");
    emptyContainers();
    tagStallGoodsInfo& worn = put(EICT_Equip, 0, kSword, kSwordType);
    // The message carries no use count, so 40 must survive; replacing the whole record instead of
    // copying the spec's fields would lose it.
    worn.m_iUseTimes = 40;
    put(EICT_Bag, 1, 5, kRingType);
    ASSERT_TRUE(link.deliver({attrChange(wide, kSword, spec)}));
    const tagStallGoodsInfo& got = items()->_equipment.at(0);
    EXPECT_EQ(idOf(got, 0), 3);
    EXPECT_EQ(valueOf(got, 0), -5) << "sign-extended";
    EXPECT_EQ(valueOf(got, 1), 0x7FFFFFFF);
    EXPECT_EQ(valueOf(got, 2), -2147483648LL);
    // The spec has three attributes, so entry 3 is the first filler and entry 24 the last. Both
    // must be copied over whatever the record held.
    EXPECT_EQ(idOf(got, 3), -1);
    EXPECT_EQ(valueOf(got, 24), -1);
    EXPECT_EQ(got.byLuck, -2);
    EXPECT_EQ(got.byQuality, 4);
    EXPECT_EQ(got.Power, 1234);
    EXPECT_EQ(got.byConsolidateLevel, 7);
    EXPECT_EQ(got.dwHoleGemID, (std::array<uint32_t, 5>{11, 12, 13, 0xFFFFFFFF, 15}));
    EXPECT_EQ(got.m_iUseTimes, 40);
    EXPECT_EQ(items()->_pocket.at(1).byLuck, 0) << "another serial is untouched";
  }
  Spec big = spec;
  // 1 << 40 does not fit in 32 bits, so it only survives if the wide value is read in full. It is
  // sent in the wide layout alone.
  big.atts = {{4, int64_t{1} << 40}};
  ASSERT_TRUE(link.deliver({attrChange(true, kSword, big)}));
  EXPECT_EQ(valueOf(items()->_equipment.at(0), 0), int64_t{1} << 40);
  // An unknown serial, or an answer a byte short, changes nothing.
  ASSERT_TRUE(link.deliver({attrChange(false, 999, spec),
                            answers::shortened(attrChange(false, kSword, spec), 1263),
                            answers::shortened(attrChange(true, kSword, spec), 1763)}));
  // Had one of the three been applied to the sword, entry 0 would now be -5.
  EXPECT_EQ(valueOf(items()->_equipment.at(0), 0), int64_t{1} << 40);
}

// Points left are the maximum less the wear, and the warning comes when they fall below a tenth of
// the maximum. With 30 points at 10 uses each, 280 uses leave (300 - 280) / 10 = 2, under the
// limit of 3, so it warns; 270 leave exactly 3 and do not.
TEST_F(EquipAnswersNetTest, NewnessCountsWearAndWarnsBelowATenth) {
  addEquipment(kSwordType, EEP_RightHand, 30, 10, "Bronze Sword");
  // Zero uses per point would make a division impossible; the cases expect 450 in its place, so
  // 450 * 28 uses leave 2 of the 30 points.
  addEquipment(kRingType, EEP_Finger1, 30, 0, "Copper Ring");
  struct Case {
    const char* what;
    unsigned type;
    int32_t attacks;
    bool warned;
  };
  const Case cases[] = {
      {"280 of 30 x 10 leaves 2", kSwordType, 280, true},
      {"250 leaves 5, above a tenth", kSwordType, 250, false},
      {"270 leaves 3, not below a tenth", kSwordType, 270, false},
      {"below 1 use per point means 450", kRingType, 450 * 28, true},
      {"450 x 27 leaves 3", kRingType, 450 * 27, false},
      {"worn past the end stays at 0", kSwordType, 1000000, true},
      {"a negative count wears nothing", kSwordType, -50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptyContainers();
    widgets.notices.clear();
    put(EICT_Equip, 0, kSword, c.type);
    ASSERT_TRUE(link.deliver(
        {Fields(20).put(8, kSword).put(16, c.attacks).message("NET_SIS_newess_change")}));
    // The count is stored as sent, even 1000000 or -50; the limits at both ends apply only to the
    // points worked out for the warning.
    EXPECT_EQ(items()->_equipment.at(0).m_iUseTimes, c.attacks);
    const std::string name = c.type == kSwordType ? "Bronze Sword" : "Copper Ring";
    const std::vector<std::string> want =
        c.warned ? std::vector<std::string>{replaceStr(text(2053), "***", name)}
                 : std::vector<std::string>{};
    EXPECT_EQ(noticeTexts(), want);
  }
  // Without the placeholder in text 2053, replaceStr would change nothing and the cases would not
  // prove that the item's name is shown.
  EXPECT_EQ(text(2053), "text 2053 [***]");
  // An unknown serial: nothing.
  widgets.notices.clear();
  // 280 uses would bring a warning for the sword still worn from the last case, so silence shows
  // that serial 4 matched nothing.
  ASSERT_TRUE(link.deliver(
      {Fields(20).put(8, int64_t{4}).put(16, int32_t{280}).message("NET_SIS_newess_change")}));
  EXPECT_TRUE(widgets.notices.empty());
}

// The change picks the text: -1 gives 2134, 0 gives 2133 and 1 gives 2132. A larger step either
// way, or a code other than 0, shows nothing.
TEST_F(EquipAnswersNetTest, LuckOilShowsTheCurrentLuckForChangesOfOneAtMost) {
  struct Case {
    int8_t current, change;
    uint32_t code;
    int text;  // 0: nothing
    // The number shown is the current luck as sent, not a sum: current 5 with change 1 shows "5",
    // not "6".
    const char* shown;
  };
  const Case cases[] = {
      {-3, -1, 0, 2134, "-3"}, {4, 0, 0, 2133, "4"}, {5, 1, 0, 2132, "5"},
      {5, 2, 0, 0, ""},        {5, -2, 0, 0, ""},    {5, 1, 7, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.change) + " code " + std::to_string(c.code));
    widgets.notices.clear();
    // One byte each for luck and change, then the code at 10 to 13, an offset that is not a
    // multiple of four; 14 bytes in total.
    ASSERT_TRUE(link.deliver({Fields(14)
                                  .put(8, c.current)
                                  .put(9, c.change)
                                  .put(10, c.code)
                                  .message("NET_SIS_use_luck_you")}));
    const std::vector<std::string> want =
        c.text ? std::vector<std::string>{replaceStr(text(c.text), "***", c.shown)}
               : std::vector<std::string>{};
    EXPECT_EQ(noticeTexts(), want);
  }
}

TEST_F(EquipAnswersNetTest, AFailedMountAnswerShowsItsCodeAndUnlocks) {
  put(EICT_Horse, 0, 61, 2013001, 1, true);
  put(EICT_Equip, 13, 62, 2013001, 1, true);
  // Code 0 is success for both answers: no notice, and the locks stay, which leaves them in place
  // for the failures that follow.
  ASSERT_TRUE(link.deliver(
      {codeSerial("NET_SIS_Equip_ride", 0, 61), codeSerial("NET_SIS_UnEquip_ride", 0, 62)}));
  EXPECT_TRUE(widgets.notices.empty());
  EXPECT_TRUE(items()->_MyHorse.at(0).m_bLock);
  EXPECT_TRUE(items()->_equipment.at(13).m_bLock);
  ASSERT_TRUE(link.deliver({codeSerial("NET_SIS_Equip_ride", 7, 61),
                            codeSerial("NET_SIS_UnEquip_ride", 0xFFFFFFFF, 62)}));
  // The code is printed as a signed number, so 0xFFFFFFFF reads -1. The list also fixes the order,
  // one notice per answer as delivered.
  EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"NET_SIS_Equip_ride Error: 7",
                                                     "NET_SIS_Equip_ride Error: -1"}));
  EXPECT_FALSE(items()->_MyHorse.at(0).m_bLock);
  EXPECT_FALSE(items()->_equipment.at(13).m_bLock);
}

}  // namespace
