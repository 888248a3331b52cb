// The bound widgets: values that change often (HP, MP, experience, level,
// name, fighting power, bag and storage slots, spaces, money) drawn by
// native code into the widgets scripts bound, without running Lua, except
// for the money texts and the equipment events, which scripts draw.
//
// Every update first asks the live-object registry whether a widget still
// lives; a dead one is skipped, never touched. Loops that call Lua walk a
// copy, since the called scripts may bind or destroy widgets meanwhile.
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "Base/TextEncoding.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "Script/BindValue.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrPicNumber.h"
#include "platform/engine/base/LuaObjcet.h"

namespace {

constexpr int64_t kYi = 100000000;
constexpr int64_t kWan = 10000;
// The unit texts, kept as the scripts' GBK: 亿 and 万.
constexpr const char* kYiGbk = "\xD2\xDA";
// These bytes go through GBKToUTF8 before they join a text in GetShowMoneyString; added raw to its
// UTF-8 result they would be unreadable.
constexpr const char* kWanGbk = "\xCD\xF2";

// Goes first in a condition, before anything that reads the widget, so that the short circuit
// stops a stale pointer from being followed.
bool live(const engine::Ref* widget) { return !engine::LuaObjcet::isNull(widget); }

// Reads the node type from the label itself, so a stored label must pass live() before it comes
// here.
bool isTextLabel(const ZrLabel* label) { return label && label->GetNodeType() == NT_Text; }

// The percent of current in maximum, truncated, within 0 to 100; a maximum
// below 2 counts as 1.
int getCurPercent(int64_t current, int64_t maximum) {
  // A negative current counts as 0 and the divisor is at least 1, so a maximum of 0 cannot divide
  // by zero: 5 of 0 becomes 5 / 1, which the clamp below brings to 100.
  double ratio = static_cast<double>(std::max<int64_t>(current, 0)) /
                 static_cast<double>(maximum < 2 ? 1 : maximum);
  float percent = static_cast<float>(ratio * 100);
  // The clamp comes before the cast, so 150 of 100 gives 100, while 1 of 3 gives 33.33 and is cut
  // to 33.
  return static_cast<int>(std::clamp(percent, 0.0f, 100.0f));
}

// Type 0 prints the two values as they came, without clamping; other types print the percent. So
// 50 of 200 is "50/200" or "25%". Two 64-bit numbers take at most 20 characters each, so 64 bytes
// hold them with the slash and the final zero.
std::string progressText(int64_t current, int64_t maximum, int showType) {
  char text[64];
  if (showType == 0)
    std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64, current, maximum);
  else
    std::snprintf(text, sizeof text, "%d%%", getCurPercent(current, maximum));
  return text;
}

std::string number(int64_t value) { return std::to_string(value); }

// A window has one entry per map here: binding again replaces both the label and its show type.
void bindOne(std::map<ZrLayer*, sProgressLabel>& map, ZrLayer* layer, ZrLabel* label, int type) {
  if (layer && label) map[layer] = {label, type};
}

// Text labels only, each once per window.
void bindText(std::map<ZrLayer*, std::vector<sProgressLabel>>& map, ZrLayer* layer, ZrLabel* label,
              int type) {
  if (!layer || !isTextLabel(label)) return;
  // Comes after the check above because map[layer] creates an empty list for a window it does not
  // know.
  std::vector<sProgressLabel>& labels = map[layer];
  bool bound = std::any_of(labels.begin(), labels.end(),
                           [&](const sProgressLabel& l) { return l.pLabel == label; });
  // A label already in the list keeps its first show type. Were it listed twice, updateMoney would
  // add the same amount to it twice.
  if (!bound) labels.push_back({label, type});
}

void bindSlot(std::map<ZrLayer*, std::vector<ItemNode*>>& map, ZrLayer* layer, ItemNode* slot) {
  if (layer && slot) map[layer].push_back(slot);
}

// Used boxes are the container's size less its blank ones: a size of 40 with 15 blank gives
// "25/40".
std::string spaceText(EItemConType container) {
  PackageManager* items = PackageManager::getInstance();
  int size = items->_conSize[container];
  int used = size - items->getBlankCount(container);
  return std::to_string(used) + "/" + std::to_string(size);
}

}  // namespace

// Binding ---------------------------------------------------------------------

void CppLua::AddBindProgressHP(ZrLayer* layer, LuaProgressFrameUI* bar) {
  // Binding draws nothing. The bar gets its first percent when updateBars next sees a changed
  // value, or after resetRemembered has cleared the compared ones.
  if (layer && bar) m_MapHpBind[layer] = bar;
}

void CppLua::AddBindProgressMP(ZrLayer* layer, LuaProgressFrameUI* bar) {
  if (layer && bar) m_MapMpBind[layer] = bar;
}

void CppLua::AddBindProgressEXP(ZrLayer* layer, LuaProgressFrameUI* bar) {
  if (layer && bar) m_MapExpBind[layer] = bar;
}

void CppLua::AddBindHpText(ZrLayer* layer, ZrLabel* label, int showType) {
  bindOne(m_MapHpText, layer, label, showType);
}

void CppLua::AddBindMpText(ZrLayer* layer, ZrLabel* label, int showType) {
  bindOne(m_MapMpText, layer, label, showType);
}

void CppLua::AddBindExpText(ZrLayer* layer, ZrLabel* label, int showType) {
  bindOne(m_MapExpText, layer, label, showType);
}

void CppLua::AddBindLevel(ZrLayer* layer, ZrLabel* label) {
  // A null label is stored too and takes the place of an earlier one, which is why UpdateUILevel
  // tests for null before it asks live().
  if (layer) m_MapLevel[layer] = label;
}

void CppLua::AddBindName(ZrLayer* layer, ZrLabel* label) {
  if (layer && label) m_MapMyName[layer] = label;
}

void CppLua::AddBindMyPower(ZrLayer* layer, ZrLabel* label) {
  if (layer && label) m_mapMyPower_1[layer] = label;
}

// Picture numbers have a map of their own beside the text labels, so one window can show its power
// in both forms.
void CppLua::AddBindMyPower(ZrLayer* layer, ZrPicNumber* number) {
  if (layer && number) m_mapMyPower_2[layer] = number;
}

// The list filled here also serves UpdateBagOneItem, UpdateBagEquip and UpdateItemNodeCD, not just
// the full redraw.
void CppLua::AddBindBagNode(ZrLayer* layer, ItemNode* slot) { bindSlot(m_mapBagItem, layer, slot); }

void CppLua::AddBindStoneNode(ZrLayer* layer, ItemNode* slot) {
  bindSlot(m_mapStoneItem, layer, slot);
}

// These slots are refreshed by the serial of the item they show, not by their box number; see
// UpdateListenItemNode.
void CppLua::AddListenItemNode(ZrLayer* layer, ItemNode* slot) {
  bindSlot(m_MapListenItem, layer, slot);
}

void CppLua::AddBagSpace(ZrLayer* layer, ZrLabel* label, int showType) {
  bindText(m_MapBagSpace, layer, label, showType);
}

// The show type is not kept: the text is always used/size.
void CppLua::AddStorageSpace(ZrLayer* layer, ZrLabel* label, int) {
  // The label's type is not checked here but when UpdateStorageSpace draws; a label of another
  // type stays bound and is passed over.
  if (layer && label) m_MapStorageSpace[layer] = label;
}

void CppLua::AddBagGold(ZrLayer* layer, ZrLabel* label, int showType) {
  bindText(m_MapBagGold, layer, label, showType);
}

void CppLua::AddBagYuanbao(ZrLayer* layer, ZrLabel* label, int showType) {
  bindText(m_MapBagYuanBao, layer, label, showType);
}

void CppLua::AddBagBindGold(ZrLayer* layer, ZrLabel* label, int showType) {
  bindText(m_MapBagBindGold, layer, label, showType);
}

void CppLua::AddBagBindYuanbao(ZrLayer* layer, ZrLabel* label, int showType) {
  bindText(m_MapBagBindYuanBao, layer, label, showType);
}

// One function name per window: a second call replaces the first, and an empty name is ignored
// rather than clearing the entry.
void CppLua::AddEquipOnEvent(ZrLayer* layer, const std::string& function) {
  if (layer && !function.empty()) m_MapEquipOnEvent[layer] = function;
}

void CppLua::AddEquipOffEvent(ZrLayer* layer, const std::string& function) {
  if (layer && !function.empty()) m_MapEquipOffEvent[layer] = function;
}

// The layer serves purely as a key and is not dereferenced, and a map without it is left as it
// was. A new binding map needs its own erase here, or it would keep the pointer of a window that
// is gone.
void CppLua::purgeBindings(ZrLayer* layer) {
  auto firstOut = [&](std::vector<ZrLayer*>& list) {
    auto found = std::find(list.begin(), list.end(), layer);
    if (found != list.end()) list.erase(found);
  };
  firstOut(m_VecEquipLayer);
  m_MapBagSpace.erase(layer);
  m_MapBagGold.erase(layer);
  m_MapBagYuanBao.erase(layer);
  m_MapBagBindGold.erase(layer);
  m_MapBagBindYuanBao.erase(layer);
  m_MapHpBind.erase(layer);
  m_MapMpBind.erase(layer);
  m_MapExpBind.erase(layer);
  m_MapHpText.erase(layer);
  m_MapMpText.erase(layer);
  m_MapExpText.erase(layer);
  m_mapMyPower_1.erase(layer);
  m_mapMyPower_2.erase(layer);
  m_MapLevel.erase(layer);
  m_mapBagItem.erase(layer);
  m_mapStoneItem.erase(layer);
  m_MapMyName.erase(layer);
  m_MapStorageSpace.erase(layer);
  m_MapEquipOnEvent.erase(layer);
  m_MapEquipOffEvent.erase(layer);
  m_MapListenItem.erase(layer);
}

// So that the next update with real values redraws every bound widget.
void CppLua::resetRemembered() {
  // Sets just the values that updateBars, UpdateUILevel and UpdateMyPower compare with; nothing is
  // drawn here.
  m_iPriHp = m_iPriMp = m_iPriExp = 0;
  m_iPriMaxHp = m_iPriMaxMp = m_iPriMaxExp = 1;
  m_iPriLevel = m_iPriPower = 1;
}

// Player values -------------------------------------------------------------

void CppLua::updateBars(const std::map<ZrLayer*, LuaProgressFrameUI*>& bars,
                        const std::map<ZrLayer*, sProgressLabel>& texts, int64_t& rememberedCurrent,
                        int64_t& rememberedMaximum, int64_t current, int64_t maximum) {
  // The two references are the caller's members, so HP, MP and experience are each compared with
  // their own last pair. After 80/100, another 80/100 stops here, while 80/120 redraws both bars
  // and texts.
  if (current == rememberedCurrent && maximum == rememberedMaximum) return;
  rememberedCurrent = current;
  rememberedMaximum = maximum;
  for (const auto& [layer, bar] : bars)
    if (live(bar)) bar->SetProgressPercent(current, maximum);
  for (const auto& [layer, text] : texts)
    if (live(text.pLabel)) text.pLabel->setString(progressText(current, maximum, text.iShowType));
}

void CppLua::UpdateUIMyHp(int64_t current, int64_t maximum) {
  updateBars(m_MapHpBind, m_MapHpText, m_iPriHp, m_iPriMaxHp, current, maximum);
}

void CppLua::UpdateUIMyMp(int64_t current, int64_t maximum) {
  updateBars(m_MapMpBind, m_MapMpText, m_iPriMp, m_iPriMaxMp, current, maximum);
}

void CppLua::UpdateUIMyExp(int64_t current, int64_t maximum) {
  updateBars(m_MapExpBind, m_MapExpText, m_iPriExp, m_iPriMaxExp, current, maximum);
}

void CppLua::UpdateUILevel() {
  std::optional<LocalPlayerFacts> player = managerRoles().localPlayer();
  // Without a local player the remembered level stays as it is, so the first call that finds one
  // still compares with the last level drawn.
  if (!player || player->level == m_iPriLevel) return;
  m_iPriLevel = player->level;
  for (const auto& [layer, label] : m_MapLevel)
    if (label && live(label)) label->setString(number(m_iPriLevel));
}

// No last name is remembered, so a call with a local player present sets the text again even when
// the name is the same.
void CppLua::UpdateUIName() {
  std::optional<LocalPlayerFacts> player = managerRoles().localPlayer();
  if (!player) return;
  for (const auto& [layer, label] : m_MapMyName)
    if (live(label)) label->setString(player->name);
}

void CppLua::UpdateMyPower(int power) {
  // Both kinds of widget share this one remembered value, so one bound after the last change waits
  // for the next change or a reset.
  if (power == m_iPriPower) return;
  m_iPriPower = power;
  for (const auto& [layer, pictures] : m_mapMyPower_2)
    if (live(pictures)) pictures->setNumber(power);
  for (const auto& [layer, label] : m_mapMyPower_1)
    if (live(label)) label->setString(number(power));
}

// Slots -----------------------------------------------------------------------

void CppLua::showItem(ItemNode* slot, tagStallGoodsInfo* item) {
  // The item goes into the slot first and its cooldown is started on top; GetItemEndCD gives -1
  // for a type without one, and the slot is then left with the item alone.
  slot->initWithItem(item, false);
  int end = GetItemEndCD(item->typeID);
  if (end < 1) return;
  // The full cooldown length comes from the type's data and the end from m_mapItemCD. Without type
  // data the item is still shown, with no cooldown run.
  if (const ItemTypeData* type = PackageManager::getInstance()->getPackateForTypeid(item->typeID))
    slot->RunItemCD(type->cdTime, end);
}

void CppLua::updateSlots(std::map<ZrLayer*, std::vector<ItemNode*>>& slots, EItemConType container,
                         int mode) {
  PackageManager* items = PackageManager::getInstance();
  int size = items->_conSize[container];
  for (auto& [layer, list] : slots) {
    for (ItemNode* slot : list) {
      // Slots bound under this map but set to another container are left untouched.
      if (!live(slot) || slot->_ConType != container) continue;
      // Box numbers start at 0, so with a size of 40 boxes 0 to 39 can hold items and 40 upward
      // are blocked. The test comes before the lookup, so getItem is not asked about a box past
      // the size.
      if (slot->m_iBoxID >= size) {
        slot->setBlock();
      } else if (tagStallGoodsInfo* item =
                     items->getItem(container, static_cast<int16_t>(slot->m_iBoxID))) {
        // A mode other than 0 leaves filled slots as they are, but the pass still blocks boxes
        // past the size and blanks the empty ones.
        if (mode == 0) showItem(slot, item);
      } else {
        slot->setBlank();
      }
    }
  }
}

void CppLua::UpdateBagNode(int mode) { updateSlots(m_mapBagItem, EICT_Bag, mode); }

void CppLua::UpdateStoneNode(int mode) { updateSlots(m_mapStoneItem, EICT_RoleWare, mode); }

void CppLua::updateOneSlot(std::map<ZrLayer*, std::vector<ItemNode*>>& slots,
                           EItemConType container, int16_t index) {
  // The item is looked up once for the index and then given to each living slot with that box
  // number, since several windows may show the same box. Blocking is left to updateSlots.
  if (index < 0) return;
  tagStallGoodsInfo* item = PackageManager::getInstance()->getItem(container, index);
  for (auto& [layer, list] : slots) {
    for (ItemNode* slot : list) {
      if (!live(slot) || slot->m_iBoxID != index) continue;
      if (item)
        showItem(slot, item);
      else
        slot->setBlank();
    }
  }
}

void CppLua::UpdateBagOneItem(int16_t index) { updateOneSlot(m_mapBagItem, EICT_Bag, index); }

void CppLua::UpdateStoneOneItem(int16_t index) {
  updateOneSlot(m_mapStoneItem, EICT_RoleWare, index);
}

void CppLua::UpdateBagEquip(int position) {
  if (position < 0) return;
  PackageManager* items = PackageManager::getInstance();
  int size = items->_conSize[EICT_Bag];
  // Walks a copy so the loop stays valid if the map changes during SetItemEffect. The copy may
  // then hold slots that are gone, hence live() inside the loop.
  const auto slots = m_mapBagItem;
  for (const auto& [layer, list] : slots) {
    for (ItemNode* slot : list) {
      if (!live(slot) || slot->_ConType != EICT_Bag || slot->m_iBoxID >= size) continue;
      const tagStallGoodsInfo* item = slot->GetCurItemData();
      if (!item) continue;
      // Compares the equipment position of the item's type, so a bag item of another position
      // keeps its present effect.
      if (items->getEquipTypeData(item->typeID).posIndex == position) slot->SetItemEffect();
    }
  }
}

// Matches by type, not by item: two bag slots showing the same type both run the cooldown. The end
// is looked up once, as it depends on the type alone.
void CppLua::UpdateItemNodeCD(int cooldown, uint64_t typeId) {
  int end = GetItemEndCD(typeId);
  for (auto& [layer, list] : m_mapBagItem) {
    for (ItemNode* slot : list) {
      if (!live(slot)) continue;
      const tagStallGoodsInfo* item = slot->GetCurItemData();
      if (item && item->typeID == typeId) slot->RunItemCD(cooldown, end);
    }
  }
}

void CppLua::UpdateListenItemNode() {
  PackageManager* items = PackageManager::getInstance();
  for (auto& [layer, list] : m_MapListenItem) {
    for (ItemNode* slot : list) {
      // An add time of 0 skips the slot, as does a shown item with serial 0, which could not be
      // looked up below.
      if (!live(slot) || slot->m_iAddItemInfoTime == 0) continue;
      const tagStallGoodsInfo* shown = slot->GetCurItemData();
      if (!shown || shown->n64_Serial == 0) continue;
      // The search by serial follows an item that has moved to another box, and the slot is
      // blanked once the serial is no longer found. No cooldown is started here, unlike in
      // showItem.
      if (tagStallGoodsInfo* found = items->getItem(shown->n64_Serial))
        slot->initWithItem(found, false);
      else
        slot->setBlank();
    }
  }
}

int CppLua::GetItemEndCD(uint64_t typeId) const {
  // Uses find rather than [], which would add an entry; -1 falls under showItem's test for values
  // below 1.
  auto found = m_mapItemCD.find(typeId);
  return found == m_mapItemCD.end() ? -1 : found->second;
}

// Spaces and money ----------------------------------------------------------

void CppLua::UpdateBagSpace() {
  // Built once for all the labels; live() then comes before isTextLabel, which reads the label.
  const std::string text = spaceText(EICT_Bag);
  for (const auto& [layer, labels] : m_MapBagSpace)
    for (const sProgressLabel& label : labels)
      if (live(label.pLabel) && isTextLabel(label.pLabel)) label.pLabel->setString(text);
}

void CppLua::UpdateStorageSpace() {
  const std::string text = spaceText(EICT_RoleWare);
  for (const auto& [layer, label] : m_MapStorageSpace)
    if (live(label) && isTextLabel(label)) label->setString(text);
}

// Sets the sums back to 0 but does not redraw: the texts change at the next updateMoney.
void CppLua::initBingLabel() {
  for (auto* map : {&m_MapBagGold, &m_MapBagYuanBao, &m_MapBagBindGold, &m_MapBagBindYuanBao}) {
    for (const auto& [layer, labels] : *map) {
      for (const sProgressLabel& label : labels) {
        if (!live(label.pLabel)) continue;
        // An existing BindValue is reused; a missing user object, or one of another type, fails
        // the cast and is replaced.
        if (auto* value = dynamic_cast<BindValue*>(label.pLabel->getUserObject()))
          value->value = 0;
        else
          label.pLabel->setUserObject(BindValue::create(0));
      }
    }
  }
}

// The script draws the text; each label's amount is the sum of the updates
// since initBingLabel (a label without one starts from 0 and keeps the sum).
void CppLua::updateMoney(std::map<ZrLayer*, std::vector<sProgressLabel>>& labels, int64_t amount) {
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): scripts may change the map
  const auto copy = labels;
  for (const auto& [layer, list] : copy) {
    for (const sProgressLabel& label : list) {
      // Asked anew for each label, because the script called for an earlier one may have destroyed
      // this one.
      if (!live(label.pLabel)) continue;
      auto* value = dynamic_cast<BindValue*>(label.pLabel->getUserObject());
      if (!value) {
        value = BindValue::create(0);
        label.pLabel->setUserObject(value);
      }
      // The sum is stored before the call, so after a reset updates of 500 and then -200 hand the
      // script 500 and then 300. Nothing reads the label after the call, which may destroy it.
      value->value += amount;
      LuaControl::GetInstance()->CallFunc("G_ShowMyMoneyNum", "%ll%ll%i",
                                          lua_objcet_handle(label.pLabel),
                                          static_cast<long long>(value->value), label.iShowType);
    }
  }
}

// The amount is added to what the labels hold, so pass a change, or a whole balance right after
// initBingLabel.
void CppLua::UpdateGold(int64_t amount) { updateMoney(m_MapBagGold, amount); }

void CppLua::UpdateYuanbao(int64_t amount) { updateMoney(m_MapBagYuanBao, amount); }

void CppLua::UpdateBindGold(int64_t amount) { updateMoney(m_MapBagBindGold, amount); }

void CppLua::UpdateBindYuanbao(int64_t amount) { updateMoney(m_MapBagBindYuanBao, amount); }

void CppLua::doEquipEvent(const std::map<ZrLayer*, std::string>& functions, int position) {
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): scripts may change the map
  const auto copy = functions;
  // The name passed on belongs to the copy, so it outlasts a rebind or purge made by the called
  // script.
  for (const auto& [layer, function] : copy)
    LuaControl::GetInstance()->CallFunc(function, "%i", position);
}

void CppLua::DoEquipOnEvent(int position) { doEquipEvent(m_MapEquipOnEvent, position); }

void CppLua::DoEquipOffEvent(int position) { doEquipEvent(m_MapEquipOffEvent, position); }

std::string CppLua::GetShowMoneyString(int64_t amount, int kind) {
  // Kinds other than 1 give the plain number in full.
  if (kind != 1) return number(amount);
  std::string text;
  int64_t remainder = amount;
  if (amount >= kYi) {
    text += number(amount / kYi) + GBKToUTF8(kYiGbk);
    remainder = amount % kYi;
  }
  // Works on what is left after the larger unit, and what remains below ten thousand is dropped:
  // 123456789 gives 1亿, then 23456789 / 10000 = 2345, so "1亿2345万".
  if (remainder >= kWan) text += number(remainder / kWan) + GBKToUTF8(kWanGbk);
  // Plain digits appear just when neither unit was written, so 9999 stays "9999" and 0 gives "0"
  // instead of an empty text, while 25000 is "2万" alone.
  if (amount < kYi && remainder < kWan) text += number(remainder);
  return text;
}
