// The slot's children, its content operations and its sweeps.
#include "ZrExtend/ItemNode.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_set>
#include <vector>

#include "Base/StringHelpers.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/IconScale.h"
#include "ZrExtend/SlotSources.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "platform/android/Log.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/Sequence.h"

namespace {

constexpr int kIconHolderTag = 100;
constexpr int kPictureTag = 1;
constexpr int kEquipViewTag = 9999;
// Action tags and child tags are looked up separately, so sharing the value 1 with kPictureTag
// causes no clash. The tag is put on the progress timer, or on the slot itself when there is no
// timer.
constexpr int kSweepTag = 1;  // the sweep's action on the progress timer
constexpr int kSlotSize = 64;
// Appended to a doll's view name to form the picture name: "10010001" becomes "100100010000001".
constexpr const char* kPaperDollSuffix = "0000001";

void logMissing(const char* function, int line) {
  android::log_print(android::LogPriority::Error, "ItemNode", "%s function:%s line:%d", __FILE__,
                     function, line);
}

// An empty string leaves the field's default, so a caller may fill in just the pictures it wants
// to replace.
void keepIfGiven(std::string& field, const std::string& given) {
  if (!given.empty()) field = given;
}

// Loads the picture; true when the index has it (the node is then shown).
bool loadShown(CLuaNode* node, const std::string& picture) {
  node->loadZPK(picture);
  return node->isVisible();
}

// Both box ids show a body and fall back to a body model chosen by sex when empty; box 1, the
// hair, is handled apart in showPaperDollPlaceholder.
bool isBody(int boxId) { return boxId == 2 || boxId == 103; }

// Sweeps from `from` to `to` per cent over the seconds, then calls `done`
// when given; with no timer only the call is timed.
void runSweep(engine::Node* owner, ZrProgressTimer* timer, float seconds, float from, float to,
              std::function<void()> done) {
  // The sweep is a sequence of one timed step and an optional call. With 2500 ms left of 10000,
  // the cooldown callers pass 2.5 seconds, from 25 and to 0.
  std::vector<engine::FiniteTimeAction*> steps;
  if (timer) {
    // The earlier sweep must go first: two at once would both write the percentage, and the old
    // one would still make its own `done` call.
    timer->stopActionByTag(kSweepTag);
    timer->setPercentage(from);
    steps.push_back(engine::ProgressFromTo::create(seconds, from, to));
  } else {
    steps.push_back(engine::DelayTime::create(seconds));
  }
  if (done) steps.push_back(engine::CallFunc::create(std::move(done)));
  engine::Action* action = engine::Sequence::createWithVector(steps);
  // Tagging the whole sequence means that stopping it by tag also drops the pending `done` call.
  action->setTag(kSweepTag);
  (timer ? static_cast<engine::Node*>(timer) : owner)->runAction(action);
}

}  // namespace

ItemNode* ItemNode::create(ZrLayer* window, const ItemPicData* pictures) {
  return engine::create<ItemNode>(window, pictures);
}

namespace {

// Every slot alive, for the records' forgetting.
std::unordered_set<ItemNode*>& liveSlots() {
  // Built on first use, so a slot can register whatever the order in which static objects of
  // different source files are initialised.
  static std::unordered_set<ItemNode*> slots;
  return slots;
}

}  // namespace

ItemNode::ItemNode() {
  Node::SetNodeType(NT_ItemNode);
  liveSlots().insert(this);
}

ItemNode::~ItemNode() {
  // The slot leaves the set before it gives up its record, so a forgetRecord call during the
  // release could not find a half-destroyed slot.
  liveSlots().erase(this);
  freeTempGoods();
}

// From a copy: a blanked slot's change report may destroy slots.
void ItemNode::forgetRecord(const tagStallGoodsInfo* record) {
  // A blank slot holds a null m_CurGoods, so a null record would otherwise match all the blank
  // slots.
  if (!record) return;
  std::vector<ItemNode*> showing;
  for (ItemNode* slot : liveSlots())
    if (slot->m_CurGoods == record) showing.push_back(slot);
  // Membership is tested by pointer value before the slot is dereferenced, since blanking an
  // earlier one may have destroyed it. The record is compared again because a report may also have
  // given the slot new content.
  for (ItemNode* slot : showing)
    if (liveSlots().count(slot) && slot->m_CurGoods == record) slot->setBlank();
}

bool ItemNode::init(ZrLayer* window, const ItemPicData* pictures) {
  if (!Node::init()) return false;
  // Must run before the children are made, as they load their pictures from these fields. A null
  // `pictures` keeps all the defaults.
  if (pictures) {
    keepIfGiven(m_strBlockPic, pictures->strBlockPic);
    keepIfGiven(m_strCDPic, pictures->strCDPic);
    keepIfGiven(m_strBindPic, pictures->strBindPic);
    keepIfGiven(m_strSelect, pictures->strSelect);
    keepIfGiven(m_strFobidden, pictures->strFobidden);
    keepIfGiven(m_strBuyOpen, pictures->strBuyOpen);
    keepIfGiven(m_strUnknow, pictures->strUnknow);
    keepIfGiven(m_strSellOutPic, pictures->strSellOutPic);
  }
  m_bBlock = false;
  m_fScaleWidth = m_fScaleHight = kSlotSize;
  // The rectangle is centred on the slot's origin, from -32 to 32 both ways. Hit tests compare it
  // with points in the slot's own space, and the count label takes its corner from it.
  m_ItemRect = engine::Rect(-32, -32, kSlotSize, kSlotSize);
  const engine::Size square(kSlotSize, kSlotSize);

  m_pBackFrame = CLuaNode::create();
  m_pBackFrame->loadZPK(m_strBlockPic);
  m_pBackFrame->setSize(square);
  // The z values fix the stacking: frame 0, icon 50, doll 51, equip background 53, cooldown sweep
  // 60, bind mark 110, count 130, effects 150 to 152, selection 160, mouse float 200, sold-out
  // mark 250. A new child needs a value that fits between these.
  addChild(m_pBackFrame, 0);

  m_pIconNode = engine::Node::create();
  m_pIconNode->setAnchorPoint({0.5f, 0.5f});
  addChild(m_pIconNode, 50, kIconHolderTag);
  m_pIcon = CLuaNode::create();
  m_pIcon->loadZPK(m_strBlockPic);
  // An empty slot keeps its icon node but makes it fully transparent; setDataId brings the opacity
  // back to 255.
  m_pIcon->setOpacity(0);
  m_pIconNode->addChild(m_pIcon, 0, kPictureTag);

  m_pEquipViewNode = engine::Node::create();
  addChild(m_pEquipViewNode, 51, kEquipViewTag);
  m_EquipView = CLuaNode::create();
  m_EquipView->setVisible(false);
  m_pEquipViewNode->addChild(m_EquipView, 0, kPictureTag);

  m_pEquipBack = CLuaNode::create();
  m_pEquipBack->loadZPK(m_strBlockPic);
  m_pEquipBack->setSize(square);
  m_pEquipBack->setVisible(false);
  addChild(m_pEquipBack, 53);

  engine::Node** holders[] = {&m_pEffectNode_1, &m_pEffectNode_2, &m_pEffectNode_3};
  CLuaNode** views[] = {&m_EffectView_1, &m_EffectView_2, &m_EffectView_3};
  for (int i = 0; i < 3; ++i) {
    *holders[i] = engine::Node::create();
    (*holders[i])->setPosition(-1, -1);
    // The three holders get z 150, 151, 152 and tags 9998, 9997, 9996, just below kEquipViewTag.
    addChild(*holders[i], 150 + i, 9998 - i);
    *views[i] = CLuaNode::create();
    (*views[i])->setVisible(false);
    (*holders[i])->addChild(*views[i]);
  }

  if (window) {
    m_OwnerLayer = window;
    window->AddItemNode(this);
  }
  return true;
}

// Content -----------------------------------------------------------------

void ItemNode::stopForContent() {
  // The content setters call this before they check their record, so a null record still ends the
  // running effects and sweep while the previous content stays in m_CurGoods.
  stopAnimation();
  StopCDProgress();
  if (m_pSellOut) m_pSellOut->setVisible(false);
}

// With `keepAsTemp` the slot takes over the reference to the record and will release it through
// freeTempGoods. Without it the record is merely shown and must outlive its display, or be
// withdrawn through forgetRecord.
void ItemNode::initWithItem(tagStallGoodsInfo* record, bool keepAsTemp) {
  stopForContent();
  if (!record) return;
  // A record already held is not released and taken again, which would let go of the very record
  // about to be shown.
  if (keepAsTemp && m_TempGoods != record) {
    freeTempGoods();
    m_TempGoods = record;
    // The release goes by key, not by pointer: the serial when there is one, otherwise the type
    // id.
    m_tempKey = record->n64_Serial != 0 ? record->n64_Serial : record->typeID;
  }
  showItem(record);
}

void ItemNode::initWithTempItem(tagStallGoodsInfo* record, int64_t key) {
  stopForContent();
  if (!record) return;
  // The slot's earlier reference goes first: the new one keeps a shared
  // record alive.
  freeTempGoods();
  m_TempGoods = record;
  m_tempKey = key;
  showItem(record);
}

// m_CurGoods is set first because the icon, count, effect and durability steps read it. The icon
// comes before the count, since setNum does nothing for a count above 1 while the icon is hidden.
// The change report comes last, so that listeners see the finished slot.
void ItemNode::showItem(tagStallGoodsInfo* record) {
  m_CurGoods = record;
  m_pEquipBack->setVisible(false);
  m_bBlock = false;
  SetIconVisible(true);
  m_iAddItemInfoTime = ZrLayer::getCurrentTime();
  setDataId(record->typeID);
  setNum(record->goodsNum);
  SetTrade(record->m_bTrade);
  SetItemEffect();
  ShowEquipDurability();
  changeReport();
}

// Shows another role's equipment: unlike showItem it displays no count, leaves the bind mark and
// durability pulse alone and makes no change report. The index stays until ClearBox resets it to
// -1.
void ItemNode::initOtherEquipWithItem(tagStallGoodsInfo* record, int index) {
  stopForContent();
  if (!record) {
    logMissing(__func__, __LINE__);
    return;
  }
  m_CurGoods = record;
  m_iAddItemInfoTime = ZrLayer::getCurrentTime();
  setDataId(record->typeID);
  if (m_plabelNum) m_plabelNum->setVisible(false);
  m_iOtherEquipIndex = index;
  SetItemEffect();
}

void ItemNode::initWithStoreItem(int typeId, int16_t index) {
  showPrototype(typeId, index);
  SetItemEffect();
}

void ItemNode::initWithGrayID(int typeId, int16_t index) {
  showPrototype(typeId, index);
  // Has to follow showPrototype, whose setDataId call sets the opacity to 255.
  m_pIcon->setOpacity(50);
}

// Shows a type of which no real item is at hand: a temporary record is filled from the type's data
// and becomes the current one. A prototype has no count, so the label is hidden.
void ItemNode::showPrototype(int typeId, int16_t index) {
  stopForContent();
  tagStallGoodsInfo* record = createTempGoodsInfo(static_cast<uint32_t>(typeId));
  PackageManager::getInstance()->TranslationGoodsDataWithTypeID(typeId, record, index);
  m_CurGoods = record;
  m_iAddItemInfoTime = ZrLayer::getCurrentTime();
  setDataId(record->typeID);
  if (m_plabelNum) m_plabelNum->setVisible(false);
}

void ItemNode::initWithSkillItem(uint32_t skillId) {
  if (skillId == 0) {
    setBlank();
    return;
  }
  stopForContent();
  tagStallGoodsInfo* record = createTempGoodsInfo(skillId);
  *record = tagStallGoodsInfo{};
  // The record was fetched as an item's, so it is wiped first. The type id must be written back:
  // createTempGoodsInfo compares it to decide whether the held record can be reused.
  record->typeID = skillId;
  record->eGoodsType = GoodsType_Skill;
  m_CurGoods = record;
  m_iAddItemInfoTime = ZrLayer::getCurrentTime();
  setDataId(skillId);
  if (m_plabelNum) m_plabelNum->setVisible(false);
}

void ItemNode::initWithBuffItem(uint32_t buffId, int leftMs, int maxMs, uint32_t roleId) {
  if (buffId == 0) {
    setBlank();
    return;
  }
  stopForContent();
  tagStallGoodsInfo* record = createTempGoodsInfo(buffId);
  *record = tagStallGoodsInfo{};
  record->typeID = buffId;
  record->eGoodsType = GoodsType_Buff;
  record->unOwnerID = roleId;
  m_CurGoods = record;
  m_iAddItemInfoTime = ZrLayer::getCurrentTime();
  // Takes the buff's `icon`, while setDataId, which ResetItem uses to redraw the slot, takes
  // `iconmin`.
  showIconPath(slotBuffSource().buffIcons(static_cast<int>(buffId)).icon);
  m_pIcon->setOpacity(255);
  UpdateIconScale();
  if (m_plabelNum) m_plabelNum->setVisible(false);
  m_CutBuffLeftTime = leftMs;
  m_MaxBuffLeftTime = maxMs;
  // GetBuffLeftTime counts down from this moment, so it is stored together with the time left.
  m_tSetBuffTime = ZrLayer::getCurrentTime();
  if (maxMs != -2) RunBuffer();
}

// Reuses the held record when its type matches, which spares a release and a new fetch and keeps
// m_CurGoods valid if it points there. Otherwise the old one is released before the new one is
// taken, so a slot holds at most one temporary record.
tagStallGoodsInfo* ItemNode::createTempGoodsInfo(uint32_t typeId) {
  if (m_TempGoods && m_TempGoods->typeID == typeId) return m_TempGoods;
  freeTempGoods();
  m_TempGoods = PackageManager::getInstance()->getTempItem(typeId);
  m_tempKey = typeId;
  return m_TempGoods;
}

void ItemNode::freeTempGoods() {
  if (!m_TempGoods) return;
  // m_CurGoods is cleared only if it is the temporary record; a record shown without being held
  // stays on display. Both pointers are dropped before the release, so neither is left pointing at
  // a freed record.
  if (m_CurGoods == m_TempGoods) m_CurGoods = nullptr;
  m_TempGoods = nullptr;
  PackageManager::getInstance()->freeTempItem(m_tempKey);
}

// A record with type id 0 counts as empty, just like null. The record is passed with `keepAsTemp`
// false, so the slot takes no reference to it.
void ItemNode::ChangeItem(tagStallGoodsInfo* record) {
  m_bBlock = false;
  if (!record || record->typeID == 0)
    setBlank();
  else
    initWithItem(record, false);
  changeReport();
}

// Empties the slot and tells the script, but not the native callback; callers that need both use
// changeReport. A temporary record remains held in m_TempGoods, ready for reuse, until
// freeTempGoods runs.
void ItemNode::setBlank() {
  m_pIcon->loadZPK(m_strBlockPic);
  m_pIcon->setOpacity(0);
  DoItemNodeSuspension(false);
  m_pIconNode->setScale(1);
  m_pIconNode->setPosition(0, 0);
  m_CurGoods = nullptr;
  ClearBox();
  m_bBlock = false;
  m_pIcon->setVisible(m_bIconVisible);
  showEquipBackgrounds();
  if (m_iEquipViewType >= 1) showPaperDollPlaceholder(false);
  // Must come after ClearBox, which stamps the current time. Zero marks a blank slot:
  // BackUnrealBlank and IsMouseInIcon2 both test for it.
  m_iAddItemInfoTime = 0;
  DoItemChangeLua();
}

// Clears less than setBlank: the icon holder's scale, the backgrounds and the doll placeholder
// stay as they were. In return both the script and the native callback are told.
void ItemNode::setBlankAndDoLua() {
  m_pIcon->loadZPK(m_strBlockPic);
  m_pIcon->setOpacity(0);
  DoItemNodeSuspension(false);
  m_CurGoods = nullptr;
  ClearBox();
  m_pIcon->setVisible(m_bIconVisible);
  m_iAddItemInfoTime = 0;
  changeReport();
}

void ItemNode::setBlock() {
  setBlank();
  showIcon(m_strBuyOpen);
  m_pIcon->setOpacity(255);
  UpdateIconScale();
  DoItemNodeSuspension(false);
  // Set after setBlank, which clears the flag. The script report made inside setBlank therefore
  // still sees an unblocked slot.
  m_bBlock = true;
  m_pEquipBack->setVisible(false);
  m_iAddItemInfoTime = 0;
}

// Makes the slot look empty while m_CurGoods and m_iAddItemInfoTime keep their values, so
// BackUnrealBlank can draw the same content again.
void ItemNode::setUnrealBlank() {
  m_pIcon->loadZPK(m_strBlockPic);
  m_pIcon->setOpacity(0);
  DoItemNodeSuspension(false);
  // The label and marks are created on first use, so any of these pointers may still be null.
  for (engine::Node* node :
       {static_cast<engine::Node*>(m_plabelNum), static_cast<engine::Node*>(m_pTrade),
        static_cast<engine::Node*>(m_pSellOut), static_cast<engine::Node*>(m_pIconSelect)})
    if (node) node->setVisible(false);
  stopAnimation();
  StopCDProgress();
  m_pIcon->setVisible(m_bIconVisible);
  showEquipBackgrounds();
  if (m_iEquipViewType >= 1) showPaperDollPlaceholder(true);
}

void ItemNode::BackUnrealBlank() {
  // A zero time means the slot was really blank, so there is nothing to bring back.
  if (m_iAddItemInfoTime == 0) return;
  m_pEquipBack->setVisible(false);
  ResetItem();
  SetItemEffect();
}

void ItemNode::ResetItem() {
  stopAnimation();
  StopCDProgress();
  SetIconVisible(true);
  if (m_CurGoods) {
    setDataId(m_CurGoods->typeID);
    setNum(m_CurGoods->goodsNum);
  } else {
    setDataId(0);
    if (m_plabelNum) m_plabelNum->setVisible(false);
  }
}

// Resets marks, count, effects, sweep and buff times but leaves m_CurGoods and m_TempGoods to the
// caller. It also stamps the current time, so a caller that wants the slot to count as blank must
// zero m_iAddItemInfoTime afterwards.
void ItemNode::ClearBox() {
  stopPulse();
  m_bBlock = false;
  m_iAddItemInfoTime = ZrLayer::getCurrentTime();
  if (m_plabelNum) m_plabelNum->setVisible(false);
  stopAnimation();
  if (m_pIconSelect) m_pIconSelect->setVisible(false);
  if (m_pTrade) m_pTrade->setVisible(false);
  m_bIsTrade = false;
  if (m_pSellOut) m_pSellOut->setVisible(false);
  StopCDProgress();
  m_iOtherEquipIndex = -1;
  m_iAutoScaleIcon = 1;
  m_pIcon->setVisible(m_bIconVisible);
  m_pIcon->setOpacity(0);
  m_MaxBuffLeftTime = 0;
  m_CutBuffLeftTime = 0;
}

// Display -----------------------------------------------------------------

void ItemNode::showIcon(const std::string& picture) {
  // The picture is loaded even while the icon is switched off, so SetIconPicVisible(true) later
  // reveals the right one. Loading decides the visibility anew, hence the flag is applied after
  // it.
  m_pIcon->setVisible(loadShown(m_pIcon, picture) && m_bIconVisible);
}

void ItemNode::showIconPath(const std::string& path) {
  // With no path the slot shows the unknown picture, and shows it at rest: the floating motion is
  // for real icons.
  if (path.empty()) {
    showIcon(m_strUnknow);
    DoItemNodeSuspension(false);
    return;
  }
  showIcon(pictureNameOf(path));
  DoItemNodeSuspension(true);
}

void ItemNode::setDataId(uint32_t typeId) {
  if (!m_pIcon) {
    logMissing(__func__, __LINE__);
    return;
  }
  // The kind comes from the current record, not from the id, so m_CurGoods must be set before this
  // call. Without a record the id is read as an item's.
  const eGoodsInfoType kind = m_CurGoods ? m_CurGoods->eGoodsType : GoodsType_Item;
  if (kind == GoodsType_Buff) {
    showIconPath(slotBuffSource().buffIcons(static_cast<int>(typeId)).iconmin);
  } else if (kind == GoodsType_Skill) {
    const SkillData* skill =
        SkillManager::getInstance()->getSkillDataByType(static_cast<int>(typeId / 100));
    showIconPath(skill ? skill->iconFrameName : std::string());
  } else {
    // An unknown type leaves m_iAutoScaleIcon at its previous value.
    if (const ItemTypeData* item = PackageManager::getInstance()->getPackateForTypeid(typeId))
      m_iAutoScaleIcon = item->iAutoScale;
    // View type 0 draws just the icon, 1 just the doll, and any other value both.
    if (m_iEquipViewType != 1) UpdateItemIcon(typeId);
    if (m_iEquipViewType != 0) UpdateEquipView();
  }
  m_pIcon->setOpacity(255);
  // Has to follow the picture load, because the scale is worked out from the loaded picture's
  // size.
  UpdateIconScale();
}

void ItemNode::UpdateItemIcon(uint32_t typeId) {
  showIconPath(PackageManager::getInstance()->getIconFrameName(typeId));
  m_pIcon->setOpacity(255);
  UpdateIconScale();
}

void ItemNode::UpdateEquipView() {
  const std::optional<SlotPlayerLooks> player = slotRoleSource().localPlayer();
  // Without a local player the doll is left as it is.
  if (!player) return;
  // A box sex of 0 or more overrides the player's own; a negative one means none was set.
  const int sex = m_iBoxSex >= 0 ? m_iBoxSex : player->sex;
  std::string picture;
  if (isBody(m_iBoxID)) picture = sex == 1 ? "10010001" : "10030001";
  if (m_CurGoods && m_CurGoods->typeID != 0) {
    const EquipTypeData& equip =
        PackageManager::getInstance()->getEquipTypeData(m_CurGoods->typeID);
    // The item's view replaces the body default even when it is empty, in which case the doll is
    // hidden.
    picture = sex == 1 ? equip.MaleView : equip.FemaleView;
  }
  m_EquipView->stop();
  m_EquipView->setVisible(false);
  if (!picture.empty()) {
    m_EquipView->setVisible(loadShown(m_EquipView, picture + kPaperDollSuffix));
  } else {
    m_EquipView->loadZPK(m_strUnknow);
    m_EquipView->setVisible(false);
  }
}

void ItemNode::showPaperDollPlaceholder(bool unreal) {
  if (m_iEquipViewType == 1)
    m_pBackFrame->setVisible(false);
  else
    m_pEquipBack->setVisible(m_bEquipback);
  m_pIcon->setVisible(false);
  m_EquipView->stop();
  m_EquipView->setVisible(false);
  // A real blank draws the placeholder for the player's own equipment and for another player's; an
  // unreal blank draws it for the player's own alone. Other containers stop here with the doll
  // hidden.
  if (_ConType != EICT_Equip && (unreal || _ConType != EICT_OtherPlayerEquip)) return;
  const std::optional<SlotPlayerLooks> player = slotRoleSource().localPlayer();
  if (!player) return;
  const int sex = m_OtherRoleID >= 1 ? m_iBoxSex : player->sex;
  std::string picture;
  if (isBody(m_iBoxID)) {
    const int bodySex = m_iBoxSex >= 0 ? m_iBoxSex : sex;
    if (unreal)
      picture = bodySex == 1 ? "10010001" : "10030001";
    else
      picture = slotRoleSource().nudeModel(bodySex == 1 ? 1 : 0);
  } else if (m_iBoxID == 1) {
    int hair = player->hair;
    // For another role the hair is looked up by role id; if none is known, 1 stands in for sex 1
    // and 2 for the other.
    if (m_OtherRoleID >= 1)
      hair = slotRoleSource()
                 .roleHair(static_cast<uint32_t>(m_OtherRoleID))
                 .value_or(sex == 1 ? 1 : 2);
    const std::string& view = PackageManager::getInstance()->getHumanOrgan(hair).Nview;
    if (unreal) picture = sex == 1 ? "10050001" : "10060001";
    // An unreal blank falls back to the fixed picture when the hair has no view of its own; a real
    // blank takes the view as it is.
    if (!unreal || !view.empty()) picture = view;
  } else {
    return;
  }
  m_EquipView->setVisible(loadShown(m_EquipView, picture + kPaperDollSuffix));
}

void ItemNode::showEquipBackgrounds() {
  m_pEquipBack->setVisible(m_bEquipback);
  m_pBackFrame->setVisible(m_bBackVisible);
}

void ItemNode::UpdateIconScale() {
  // In a slot of the standard 64 by 64, an icon whose auto-scale value is not 1 keeps its natural
  // size. Otherwise it is fitted: a 48 point icon gets 64 / 48, about 1.33, and in a slot set to
  // 40 it gets 40 / 48, about 0.83, whatever its auto-scale value.
  if (static_cast<int>(m_fScaleWidth) == kSlotSize &&
      static_cast<int>(m_fScaleHight) == kSlotSize && m_iAutoScaleIcon != 1) {
    m_pIconNode->setScale(1);
    return;
  }
  scaleIconTo(m_pIconNode, m_pIcon->getCustomSize(), m_fScaleWidth, m_fScaleHight);
}

void ItemNode::SetIconScale(float width, float height) {
  // The floor of 1 keeps a zero or negative size from collapsing or mirroring the icon.
  m_fScaleWidth = std::max(width, 1.0f);
  m_fScaleHight = std::max(height, 1.0f);
  UpdateIconScale();
}

// `count` decides whether the label shows: 1 or less hides it. The number printed is the current
// record's goodsNum, and `count` itself only when there is no record.
void ItemNode::setNum(int count) {
  m_iAddItemInfoTime = ZrLayer::getCurrentTime();
  if (count <= 1) {
    if (m_plabelNum) m_plabelNum->setVisible(false);
    return;
  }
  if (!m_pIcon->isVisible()) return;
  if (!m_plabelNum) {
    m_plabelNum = ZrLabel::create();
    m_plabelNum->setFontSize(14);
    m_plabelNum->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
    m_plabelNum->setAnchorPoint({1, 0});
    // Anchored at its lower right corner, 2 points inside the slot: for the 64 point rectangle
    // that is (30, -30).
    m_plabelNum->setPosition(m_ItemRect.size.width / 2 - 2, 2 - m_ItemRect.size.height / 2);
    addChild(m_plabelNum, 130);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_CurGoods ? m_CurGoods->goodsNum : count);
  m_plabelNum->setString(text);
  m_plabelNum->setVisible(m_bTextNumVisible);
}

void ItemNode::setNumEX(int count) {
  setNum(count);
  changeReport();
}

// Creates the mark on first use and stores it in the member passed by reference. Picture and z
// count only on that first call; later calls return the existing node unchanged.
CLuaNode* ItemNode::mark(CLuaNode*& slot, const std::string& picture, int z) {
  if (!slot) {
    slot = CLuaNode::create();
    slot->loadZPK(picture);
    slot->setSize(m_ItemRect.size);
    addChild(slot, z);
  }
  return slot;
}

void ItemNode::SetTrade(bool on) {
  m_bIsTrade = on;
  // Switching off a mark that was never made creates nothing.
  if (on || m_pTrade) mark(m_pTrade, m_strBindPic, 110)->setVisible(on);
}

void ItemNode::ShowSellOut(bool on) {
  if (on || m_pSellOut) mark(m_pSellOut, m_strSellOutPic, 250)->setVisible(on);
}

void ItemNode::setSelected(bool on) {
  if (on || m_pIconSelect) mark(m_pIconSelect, m_strSelect, 160)->setVisible(on);
}

void ItemNode::SetMouseFloatVisible(bool on) {
  // Created even when `on` is false, so the pointer is valid for the line below.
  if (!m_pIconMouseFloat) mark(m_pIconMouseFloat, m_strSelect, 200)->setVisible(false);
  m_pIconMouseFloat->setVisible(on && m_pIcon->isVisible() && m_bShowMouseFloat);
}

bool ItemNode::IsFloatVisible() const {
  return m_pIconMouseFloat && m_pIconMouseFloat->isVisible();
}

// Changes opacity, not visibility: false dims the icon, bind mark, count and selection to 125.
// SetIconPicVisible is the one that hides.
void ItemNode::SetIconVisible(bool on) {
  const uint8_t opacity = on ? 255 : 125;
  for (engine::Node* node :
       {static_cast<engine::Node*>(m_pIcon), static_cast<engine::Node*>(m_pTrade),
        static_cast<engine::Node*>(m_plabelNum), static_cast<engine::Node*>(m_pIconSelect)})
    if (node) node->setOpacity(opacity);
}

void ItemNode::SetIconPicVisible(bool on) {
  m_bIconVisible = on;
  m_pIcon->setVisible(on);
  if (on) return;
  // Switching the icon off takes its marks along, but switching it on again returns the icon
  // alone; each mark waits for its own setter.
  for (engine::Node* node :
       {static_cast<engine::Node*>(m_pTrade), static_cast<engine::Node*>(m_pSellOut),
        static_cast<engine::Node*>(m_pIconMouseFloat), static_cast<engine::Node*>(m_pIconSelect),
        static_cast<engine::Node*>(m_plabelNum)})
    if (node) node->setVisible(false);
}

void ItemNode::SetBackVisible(bool on) {
  m_bBackVisible = on;
  m_pBackFrame->setVisible(on);
}

void ItemNode::SetEquipBack(const std::string& picture) {
  m_bEquipback = !picture.empty();
  if (m_bEquipback) m_pEquipBack->loadZPK(picture);
  m_pEquipBack->setVisible(m_bEquipback);
}

void ItemNode::SetEquipView(int type) {
  m_iEquipViewType = type;
  const bool dollOnly = type == 1;
  m_bIconVisible = !dollOnly;
  m_bBackVisible = !dollOnly;
  m_bShowMouseFloat = !dollOnly;
  m_bEffectVisible = !dollOnly;
  // Leaving the doll-only view does not turn the equip background back on; that takes another
  // SetEquipBack call.
  if (dollOnly) m_bEquipback = false;
  if (type == 0) {
    m_EquipView->stop();
    m_EquipView->setVisible(false);
  } else {
    m_EquipView->setVisible(true);
  }
  m_pIcon->setVisible(m_bIconVisible);
  showEquipBackgrounds();
}

void ItemNode::SetEquipViewPos(float x, float y) { m_pEquipViewNode->setPosition(x, y); }

void ItemNode::SetEquipViewScale(float scale) {
  // The lower bound keeps the holder's transform invertible, which the hit tests need to convert
  // points into its space.
  m_fEquipViewScale = std::max(scale, 0.001f);
  m_pEquipViewNode->setScale(m_fEquipViewScale);
}

void ItemNode::SetItemNodeSuspension(int value) {
  m_bSuspension = value == 1;
  DoItemNodeSuspension(m_bSuspension);
}

// `on` asks for the motion and m_bSuspension permits it; unless both hold, the icon rests at the
// centre. The old motion is stopped first, so repeated calls do not stack.
void ItemNode::DoItemNodeSuspension(bool on) {
  m_pIconNode->stopAllActions();
  if (!on || !m_bSuspension) {
    m_pIconNode->setPosition(0, 0);
    return;
  }
  // Starting at 10 matches the end of the loop, which goes to -10 and back in four seconds, so it
  // repeats without a jump.
  m_pIconNode->setPosition(0, 10);
  m_pIconNode->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::EaseSineInOut::create(engine::MoveTo::create(2.0f, {0, -10})),
      engine::EaseSineInOut::create(engine::MoveTo::create(2.0f, {0, 10})))));
}

// The durability pulse ------------------------------------------------------

void ItemNode::ShowEquipDurability() {
  if (m_CurGoods && m_CurGoods->eGoodsType == GoodsType_Equip) {
    const EquipTypeData& equip =
        PackageManager::getInstance()->getEquipTypeData(m_CurGoods->typeID);
    // A value below 1 is replaced, which also rules out a division by zero.
    const int divisor = equip.iNewnessUseTimes < 1 ? 450 : equip.iNewnessUseTimes;
    const int remaining =
        std::max(0, equip.durability - std::max(0, m_CurGoods->m_iUseTimes) / divisor);
    // The pulse starts when less than a tenth is left. With durability 100 and divisor 450, 41000
    // uses wear off 91 and leave 9, which pulses; 40500 leave exactly 10, which does not.
    if (equip.durability * 0.1 > remaining) {
      m_C3CurColor = m_C3Color_1;
      m_f_CurR = m_C3Color_1.r;
      m_f_CurG = m_C3Color_1.g;
      m_f_CurB = m_C3Color_1.b;
      // One sixtieth of the colour distance per frame. The running colour is kept in floats
      // because such steps are often below 1 and would be lost in byte channels.
      m_f_R = (m_C3Color_2.r - m_C3Color_1.r) / 60.0f;
      m_f_G = (m_C3Color_2.g - m_C3Color_1.g) / 60.0f;
      m_f_B = (m_C3Color_2.b - m_C3Color_1.b) / 60.0f;
      m_iCurFrames = 0;
      // The flag keeps scheduling and unscheduling paired when the pulse is restarted while it
      // runs.
      if (!m_bIsUpdate) scheduleUpdate();
      m_bIsUpdate = true;
      return;
    }
  }
  stopPulse();
}

void ItemNode::stopPulse() {
  // The base colour is restored even if no pulse was running, on the doll too, whether visible or
  // not.
  m_pIcon->SetPlayColor(m_C3Color_1);
  m_EquipView->SetPlayColor(m_C3Color_1);
  if (m_bIsUpdate) unscheduleUpdate();
  m_bIsUpdate = false;
}

// Ignores the elapsed time, so the pulse's pace follows the frame rate. After m_iMaxFrames frames
// the steps change sign and the colour walks back.
void ItemNode::update(float) {
  m_f_CurR += m_f_R;
  m_f_CurG += m_f_G;
  m_f_CurB += m_f_B;
  m_C3CurColor = engine::Color3B(static_cast<uint8_t>(m_f_CurR), static_cast<uint8_t>(m_f_CurG),
                                 static_cast<uint8_t>(m_f_CurB));
  m_pIcon->SetPlayColor(m_C3CurColor);
  if (m_EquipView->isVisible()) m_EquipView->SetPlayColor(m_C3CurColor);
  if (++m_iCurFrames >= m_iMaxFrames) {
    m_iCurFrames = 0;
    m_f_R = -m_f_R;
    m_f_G = -m_f_G;
    m_f_B = -m_f_B;
  }
}

// Effects -------------------------------------------------------------------

CLuaNode* ItemNode::getEffectView(int index) const {
  return index == 1 ? m_EffectView_1 : index == 2 ? m_EffectView_2 : m_EffectView_3;
}

void ItemNode::SetItemEffect() {
  if (m_bEffectVisible) scriptHost().CallFunc("ItemNodeEffectTab.MakeEffect", this);
}

void ItemNode::runAnimation(const std::string& effect1, const std::string& effect2,
                            const std::string& effect3) {
  if (!m_bEffectVisible) return;
  const struct {
    const std::string& name;
    CLuaNode* view;
    engine::Node* holder;
    int width, height;
  } effects[] = {
      {effect1, m_EffectView_1, m_pEffectNode_1, m_iEffectNodScaleX_1, m_iEffectNodScaleY_1},
      {effect2, m_EffectView_2, m_pEffectNode_2, m_iEffectNodScaleX_2, m_iEffectNodScaleY_2},
      {effect3, m_EffectView_3, m_pEffectNode_3, m_iEffectNodScaleX_3, m_iEffectNodScaleY_3},
  };
  for (const auto& e : effects) {
    if (e.name.empty()) {
      e.view->stop();
      e.view->setVisible(false);
      continue;
    }
    // A picture the index lacks leaves its view hidden and its holder's scale untouched.
    if (!loadShown(e.view, e.name)) continue;
    const engine::Size& size = e.view->getCustomSize();
    // The scale applies only with a size of at least 1 both ways and a picture of known size: a
    // width of 96 for a 128 point picture gives 0.75. Otherwise the holder keeps its earlier
    // scale.
    if (e.width >= 1 && e.height >= 1 && size.width > 0 && size.height > 0) {
      e.holder->setScaleX(e.width / size.width);
      e.holder->setScaleY(e.height / size.height);
    }
  }
}

// Only stores the size; runAnimation applies it the next time it loads an effect. Any index but 1
// and 2 means the third.
void ItemNode::SetEffectScale(int index, int width, int height) {
  if (index == 1) {
    m_iEffectNodScaleX_1 = width;
    m_iEffectNodScaleY_1 = height;
  } else if (index == 2) {
    m_iEffectNodScaleX_2 = width;
    m_iEffectNodScaleY_2 = height;
  } else {
    m_iEffectNodScaleX_3 = width;
    m_iEffectNodScaleY_3 = height;
  }
}

void ItemNode::SetItemEffectPos(int index, const engine::Vec2& position) {
  if (index < 1 || index > 3) return;
  engine::Node* holders[] = {m_pEffectNode_1, m_pEffectNode_2, m_pEffectNode_3};
  holders[index - 1]->setPosition(position);
}

void ItemNode::SetEffectVisible(bool on) {
  for (engine::Node* holder : {m_pEffectNode_1, m_pEffectNode_2, m_pEffectNode_3})
    holder->setVisible(on);
  // Hiding also stops the effects, so showing the holders again displays nothing until
  // runAnimation loads them anew.
  if (!on) stopAnimation();
}

void ItemNode::stopAnimation() {
  for (CLuaNode* view : {m_EffectView_1, m_EffectView_2, m_EffectView_3}) {
    view->stop();
    view->setVisible(false);
  }
}

// Sweeps --------------------------------------------------------------------

void ItemNode::InitCDProgress() {
  if (m_pCDProgress) return;
  m_pCDProgress = ZrProgressTimer::create(m_strCDPic);
  // Without a timer the slot goes on with no visible sweep, and runSweep times the end on the slot
  // itself.
  if (!m_pCDProgress) return;
  m_pCDProgress->setType(engine::ProgressTimer::Type::RADIAL);
  m_pCDProgress->setMidpoint({0.5f, 0.5f});
  m_pCDProgress->setReverseDirection(true);
  m_pCDProgress->setBarChangeRate({1, 0});
  m_pCDProgress->setPercentage(0);
  const engine::Size& size = m_pCDProgress->getContentSize();
  if (size.width > 0 && size.height > 0) {
    m_pCDProgress->setScaleX(m_ItemRect.size.width / size.width);
    m_pCDProgress->setScaleY(m_ItemRect.size.height / size.height);
  }
  addChild(m_pCDProgress, 60);
}

void ItemNode::RunItemCD(int groupCdMs, int endTime) {
  const int64_t left = endTime - ZrLayer::getCurrentTime();
  // A cooldown already over ends at once, without a sweep.
  if (left <= 0) {
    CDOver();
    return;
  }
  InitCDProgress();
  // The share is cut to whole per cent: 2500 ms left of 10000 starts at 25. With no group time the
  // sweep starts at 0 and merely times the end.
  const float start = groupCdMs < 1 ? 0.0f : static_cast<float>(left * 100 / groupCdMs);
  m_iCDGroup = groupCdMs;
  m_bInCD = true;
  runSweep(this, m_pCDProgress, left / 1000.0f, start, 0, [this] { CDOver(); });
}

void ItemNode::RunCD(int leftMs, int totalMs) {
  if (leftMs <= 0) {
    CDOver();
    return;
  }
  InitCDProgress();
  m_bInCD = true;
  // A total this long is shown as a full, motionless cover. No end is timed, so m_bInCD stays set
  // until StopCDProgress or a later run clears it.
  if (totalMs >= 999999) {
    if (m_pCDProgress) {
      m_pCDProgress->stopActionByTag(kSweepTag);
      m_pCDProgress->setPercentage(100);
    }
    return;
  }
  // A total below 1 has no share to start from.
  const float start =
      totalMs < 1 ? 0.0f : static_cast<float>(static_cast<int64_t>(leftMs) * 100 / totalMs);
  runSweep(this, m_pCDProgress, leftMs / 1000.0f, start, 0, [this] { CDOver(); });
}

void ItemNode::CDOver() {
  // Skill slots skip this, since their record's type id is a skill id and not an item's.
  if (_ConType != EICT_SKILL && m_CurGoods) scriptHost().RemoveItemCD(m_CurGoods->typeID);
  m_bInCD = false;
}

void ItemNode::StopCDProgress() {
  // The sweep may run on the slot or on the timer, so both are searched. Its pending CDOver call
  // goes with it, and the script is not told that the cooldown ended.
  stopActionByTag(kSweepTag);
  if (m_pCDProgress) {
    m_pCDProgress->stopActionByTag(kSweepTag);
    m_pCDProgress->setPercentage(0);
  }
  m_iCDGroup = 0;
  m_bInCD = false;
}

void ItemNode::RunBuffer() {
  if (m_MaxBuffLeftTime < 1 || m_CutBuffLeftTime == 0) return;
  InitCDProgress();
  const int64_t total = m_MaxBuffLeftTime;
  // A buff's sweep fills up as time runs out, the reverse of a cooldown: with 15000 ms left of
  // 60000 it starts at 75 and reaches 100 in 15 seconds.
  const int64_t start = (total - m_CutBuffLeftTime) * 100 / total;  // whole per cent
  runSweep(this, m_pCDProgress, m_CutBuffLeftTime / 1000.0f, static_cast<float>(start), 100,
           nullptr);
}

int ItemNode::GetBuffLeftTime() const {
  // Worked out from the clock and not from the sweep, so it also holds for a buff that shows none:
  // 15000 ms set 4000 ms ago gives 11000.
  const int64_t left = m_CutBuffLeftTime - (ZrLayer::getCurrentTime() - m_tSetBuffTime);
  return static_cast<int>(std::max<int64_t>(0, left));
}

// Hit tests -------------------------------------------------------------------

bool ItemNode::IsMouseInIcon(const engine::Touch* touch) const {
  return IsMouseInIcon2(touch->getLocation());
}

bool ItemNode::IsMouseInIcon2(const engine::Vec2& worldPoint) const {
  // The slot's rectangle is tested unless it is a filled doll-only slot, where the doll's picture
  // decides. A blank slot uses its rectangle even in the doll-only view.
  if (m_iAddItemInfoTime == 0 || m_iEquipViewType != 1)
    return m_ItemRect.containsPoint(convertToNodeSpace(worldPoint));
  return m_EquipView->isTouchTest(m_EquipView->convertToNodeSpace(worldPoint));
}

bool ItemNode::IsMouseInOutsideEquipView(const engine::Vec2& worldPoint) const {
  if (!m_CurGoods || m_iEquipViewType == 0) return false;
  return m_EquipView->isTouchTest(m_pEquipViewNode->convertToNodeSpace(worldPoint));
}

// Change reports ----------------------------------------------------------------

bool ItemNode::DoItemChangeLua() {
  // True only if a script function is named and returns a value above 0; an unset name makes the
  // report a no-op.
  if (m_strItemChangeLua.empty()) return false;
  return scriptHost().CallFunc(m_strItemChangeLua, this) > 0;
}

void ItemNode::setItemChangeCallBack(engine::Ref* target, ChangeCallback function) {
  _EndTarget = target;
  _EndFunc = function;
}

void ItemNode::DoItemChangeFuc() {
  // Both the target and the function must be set, or the native report is skipped.
  if (_EndTarget && _EndFunc) (_EndTarget->*_EndFunc)(this);
}

void ItemNode::changeReport() {
  DoItemChangeLua();
  DoItemChangeFuc();
}

void ItemNode::AddTipBtnData(const std::string& picture, const std::string& caption,
                             const std::string& luaFunction) {
  // An empty picture name is replaced by the default button picture; the caption and function are
  // stored as given.
  m_vecTipBtnData.push_back({picture.empty() ? "200200010011025" : picture, caption, luaFunction});
}
