/*
 * Turns a link code, or a series of SetLine calls, into a tappable caption that may be underlined,
 * and runs the link's action on a tap. InitWithCode passes the code's fields to readPiece, then
 * showCaption measures the label; every hit test uses that rectangle. Taps come through onClicked
 * and onClicked2 or from the node's own listener, and both ways end in onPointClicked, which
 * flashes the colours and calls doAction. A link with item data holds a temporary record from
 * PackageManager until it is destroyed.
 */
#include "ZrExtend/TouchText.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

#include "Base/StringHelpers.h"
#include "GameLogic/PackageManager.h"
#include "ZrExtend/MarkupNumbers.h"
#include "ZrExtend/RichTextSources.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/Log.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/nodes/DrawNode.h"

namespace {

constexpr const char* kTag = "TouchText";
constexpr int kLineTag = 10;
constexpr float kLineWidth = 2.0f;
constexpr float kLineBorder = 0.5f;
constexpr float kLineY = -2.0f;
constexpr unsigned kErrorFontSize = 14;
constexpr int kShopQuickKey = 11;
constexpr size_t kValueRoom = 256;
constexpr size_t kAttributeFields = 28;  // the least that carries attribute triples

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

engine::Color3B colourOf(const std::string& text) {
  const std::array<int, 3> rgb = markupTriple(text);
  return {static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2])};
}

engine::Color3B inverse(const engine::Color3B& c) {
  return {static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g),
          static_cast<uint8_t>(255 - c.b)};
}

// The "|"-separated fields of an equipment record, read in order, each with
// the decimal reading of its field's width.
class EquipFields {
 public:
  explicit EquipFields(const std::string& data) { SplitString(data, m_fields, "|"); }
  size_t size() const { return m_fields.size(); }
  // False, leaving the field, when the record has no more fields.
  template <class T>
  bool read(T& out) {
    if (m_at >= m_fields.size()) return false;
    const std::string& text = m_fields[m_at++];
    // Unsigned 32-bit fields go through the 64-bit reading, so that 3000000000, which does not fit
    // an int, can keep its value; a bool is true for 1 alone.
    if constexpr (std::is_same_v<T, bool>)
      out = markupInt(text) == 1;
    else if constexpr (std::is_same_v<T, std::string>)
      out = text;
    else if constexpr (std::is_same_v<T, int64_t>)
      out = markupInt64(text);
    else if constexpr (std::is_same_v<T, uint32_t>)
      out = static_cast<uint32_t>(markupInt64(text));
    else
      out = static_cast<T>(markupInt(text));
    return true;
  }

 private:
  std::vector<std::string> m_fields;
  size_t m_at = 0;
};

// The map's file name without its folders and its four-letter extension.
std::string mapBaseName(const std::string& file) {
  // For "maps/a01.tmx" the result is "a01"; a name of four characters or fewer gives an empty
  // string.
  const size_t slash = file.rfind('/');
  const std::string last = slash == std::string::npos ? file : file.substr(slash + 1);
  return last.size() < 4 ? std::string() : last.substr(0, last.size() - 4);
}

}  // namespace

TouchText* TouchText::create() { return engine::create<TouchText>(); }

TouchText::TouchText() {
  Node::SetNodeType(NT_TouchText);
  m_vecValue.reserve(kValueRoom);
}

TouchText::~TouchText() {
  // Freed by m_tipSerial, the key the record was taken under; its n64_Serial cannot serve, as
  // MakeEquipData overwrites that with the data's own.
  if (m_EquipTipData) PackageManager::getInstance()->freeTempItem(m_tipSerial);
}

bool TouchText::init() {
  if (!Node::init()) return false;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
    return onTouchBegan(t, e);
  };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
    onTouchCancelled(t, e);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

// Code --------------------------------------------------------------------

void TouchText::InitWithCode(const std::string& code, int showType) {
  // The player-text flag must be set before this call, since readPiece consults it when it meets a
  // Size= piece.
  if (!startsWith(code, "<*TouchText") && !startsWith(code, "<*2TouchText")) {
    CreateErrorText();
    return;
  }
  m_iShowType = showType;
  m_vecValue.clear();
  std::vector<std::string> pieces;
  SplitString(code, pieces, ";");
  if (pieces.size() < 3) {
    CreateErrorText();
    return;
  }
  std::string name;
  // The first piece is the tag name and the last, normally the closing ">", is skipped:
  // "<*TouchText;Name=Well;Type=1;>" splits into four pieces, of which 1 and 2 are read. A last
  // field without its own ";" is therefore not read.
  for (size_t i = 1; i + 1 < pieces.size(); ++i) readPiece(pieces[i], &name);
  // Applied after the loop so that Name= wins over a creature's or item's name wherever it stands
  // in the code.
  if (!name.empty()) m_strName = name;
  if (m_iShowType == 1) m_strName = "[" + m_strName + "]";
  CreateLineFont(m_uWordSize);
  m_pWord->setColor(m_WordColor);
  m_pWord->setString(m_strName);
  showCaption();
}

// Fields take effect in the order they stand. TargetID=, ItemID= or EquipID= must come before
// DataValue=, whose meaning depends on m_iTargetID, and a TargetID= of 1 or more replaces the
// position of an earlier Pos=. A piece with no known key is ignored.
void TouchText::readPiece(const std::string& piece, std::string* name) {
  auto value = [&](const char* key) {
    return startsWith(piece, key) ? std::optional<std::string>(piece.substr(strlen(key)))
                                  : std::nullopt;
  };
  if (auto v = value("Color=")) {
    m_WordColor = colourOf(*v);
  } else if (auto v = value("FCR=")) {
    m_FloatColor = colourOf(*v);
  } else if (auto v = value("Size=")) {
    const int asked = markupInt(*v);
    m_uWordSize = static_cast<unsigned>(m_bPlayerText ? playerFontSize(asked) : asked);
  } else if (auto v = value("Type=")) {
    m_iType = markupInt(*v);
  } else if (auto v = value("Pos=")) {
    const std::array<int, 3> pos = markupTriple(*v);
    m_iMapID = pos[0];
    m_ptMapBoxPos = engine::Vec2(static_cast<float>(pos[1]), static_cast<float>(pos[2]));
    const std::string file = richTextMaps().GetMapTmxName(static_cast<unsigned>(m_iMapID));
    if (!file.empty()) m_strMapName = mapBaseName(file);
  } else if (auto v = value("TargetID=")) {
    m_iTargetID = markupInt(*v);
    if (m_iTargetID >= 1) {
      const LinkCreature creature =
          richTextRoles().getCreatureInfo(static_cast<unsigned>(m_iTargetID));
      m_strName = creature.creatureName;
      m_strMapName = creature.mapname;
      m_ptMapBoxPos =
          engine::Vec2(static_cast<float>(creature.xpos), static_cast<float>(creature.ypos));
    }
  } else if (auto v = value("ItemID=") ? value("ItemID=") : value("EquipID=")) {
    m_iTargetID = markupInt(*v);
    if (m_iTargetID >= 1)
      m_strName =
          PackageManager::getInstance()->getItemTypeData(static_cast<unsigned>(m_iTargetID)).name;
  } else if (auto v = value("Name=")) {
    *name = *v;
  } else if (auto v = value("DataValue=")) {
    // Without a target the numbers are plain values: "3|7" appends 3 and 7. With one, the piece is
    // an item record, and only the first is taken, so the destructor has a single key to free.
    if (m_iTargetID < 1) {
      std::vector<std::string> numbers;
      SplitString(*v, numbers, "|");
      for (const std::string& number : numbers) m_vecValue.push_back(markupInt(number));
    } else if (!m_EquipTipData) {
      takeTipRecord(*v);
    }
  } else if (auto v = value("LuaEvent=")) {
    m_strLuaEvent = *v;
  } else if (auto v = value("LuaValue=")) {
    m_strLuaValue = *v;
  }
}

void TouchText::takeTipRecord(const std::string& data) {
  m_tipSerial = PackageManager::tempItemKey(data);
  m_EquipTipData = PackageManager::getInstance()->getTempItem(m_tipSerial);
  m_EquipTipData->typeID = static_cast<uint32_t>(m_iTargetID);
  MakeEquipData(m_EquipTipData, data);
}

void TouchText::MakeEquipData(tagStallGoodsInfo* record, const std::string& data) {
  EquipFields f(data);
  tagStallGoodsInfo& r = *record;
  // The && chain fixes the order of the 21 leading fields and stops at the first one missing;
  // fields read before it stay filled in, the rest keep what the record held.
  const bool head = f.read(r.n64_Serial) && f.read(r.eGoodsType) && f.read(r.byIndex) &&
                    f.read(r.goodsNum) && f.read(r.m_bBind) && f.read(r.m_bLock) &&
                    f.read(r.m_iUseTimes) && f.read(r.byConsolidateLevel) && f.read(r.byQuality) &&
                    f.read(r.Power) && f.read(r.byLuck) && f.read(r.dwGainTime) &&
                    f.read(r.tLeftTime) && f.read(r.unOwnerID) && f.read(r.iMoneyType) &&
                    f.read(r.iContainerType) && f.read(r.dwFromID) && f.read(r.dwCreateTime2) &&
                    f.read(r.dwMapID) && f.read(r.dwRoleID) && f.read(r.iCreateMode);
  if (!head) return;
  for (uint32_t& gem : r.dwHoleGemID)
    if (!f.read(gem)) return;
  int32_t count = 0;
  if (!f.read(count) || f.size() < kAttributeFields) return;
  // The count comes from the text, but one that is too large only runs until read finds no more
  // fields, and a negative one skips the loop.
  for (int32_t k = 0; k < count; ++k) {
    int32_t slot = 0, attribute = 0, amount = 0;
    if (!f.read(slot) || !f.read(attribute) || !f.read(amount)) return;
    // All three fields are consumed before the slot is checked, so a slot out of range drops only
    // its own triple: with slot 99 out of range, "99|1|5|0|2|8" still stores {2, 8} in slot 0.
    if (slot >= 0 && slot < tagStallGoodsInfo::kAttributes) r.equipAtt[slot] = {attribute, amount};
  }
  if (!f.read(count)) return;
  for (int32_t k = 0; k < count; ++k) {
    int32_t slot = 0, number = 0;
    std::string text;
    if (!f.read(slot) || !f.read(number) || !f.read(text)) return;
    if (slot < 0 || slot >= tagStallGoodsInfo::kExtensions) continue;
    r.m_iExterndData[slot] = number;
    r.m_strExterndData[slot] = text;
  }
}

void TouchText::CreateErrorText() {
  ZrLabel* label = ZrLabel::create();
  label->setFontSize(kErrorFontSize);
  label->setAnchorPoint(engine::Vec2(0, 0));
  label->setString(kErrorText);
  addChild(label, 1, kCaptionTag);
  m_pWord = label;
}

// Script links ----------------------------------------------------------------

void TouchText::CreateLineFont(unsigned fontSize) {
  // An existing label keeps its font size here; SetLineFontSize is the call that changes it. The
  // SetLine methods may run before there is a label, but then they only store their values.
  m_uWordSize = fontSize;
  if (m_pWord) return;
  m_pWord = ZrLabel::create();
  m_pWord->setFontSize(static_cast<float>(fontSize));
  m_pWord->setAnchorPoint(engine::Vec2(0, 0));
  m_pWord->setPosition(0, 0);
  addChild(m_pWord, 1, kCaptionTag);
}

void TouchText::SetLineFontSize(unsigned fontSize) {
  // Does not measure the text again; SetLineShowWord does, so the size has to be set before the
  // caption for the tap area to match.
  m_uWordSize = fontSize;
  if (m_pWord) m_pWord->setFontSize(static_cast<float>(fontSize));
}

void TouchText::SetLineFontColor(const engine::Color3B& normal, const engine::Color3B& hover) {
  m_WordColor = normal;
  m_FloatColor = hover;
  if (m_pWord) m_pWord->setColor(m_WordColor);
}

void TouchText::SetLineShowWord(const std::string& caption, int showType) {
  m_iShowType = showType;
  m_strName = showType == 1 ? "[" + caption + "]" : caption;
  if (!m_pWord) return;
  m_pWord->setString(m_strName);
  showCaption();
}

void TouchText::SetLineLuaEvent(const std::string& function, const std::string& value) {
  m_strLuaEvent = function;
  m_strLuaValue = value;
}

void TouchText::showCaption() {
  // Must follow setString, as the size is that of the text now in the label. The rectangle is in
  // the label's own space, so it stays valid when the link moves.
  const engine::Size size = m_pWord->getContentSize();
  m_reWordRect = engine::Rect(0, 0, size.width, size.height);
  setContentSize(size);
  if (m_iShowType != 0) {
    if (m_pLine) m_pLine->setVisible(false);
    return;
  }
  if (!m_pLine) {
    m_pLine = engine::DrawNode::create(kLineWidth);
    m_pWord->addChild(m_pLine, 2, kLineTag);
  }
  // A flat four-point shape: a caption 80 wide gives (0, 0), (0, 0), (80, 0), (80, 0), with its
  // thickness coming from the border that drawLine passes.
  m_point = {engine::Vec2(0, 0), engine::Vec2(0, 0), engine::Vec2(size.width, 0),
             engine::Vec2(size.width, 0)};
  drawLine(m_WordColor);
  m_pLine->setPosition(0, kLineY);
  m_pLine->setVisible(true);
}

void TouchText::drawLine(const engine::Color3B& colour) {
  if (!m_pLine) return;
  const engine::Color4F c(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
  m_pLine->clear();
  m_pLine->drawPolygon(m_point.data(), static_cast<int>(m_point.size()), c, kLineBorder, c);
}

// Taps ------------------------------------------------------------------------

bool TouchText::onClicked(engine::Touch* touch) {
  if (!touch) return false;
  return onClicked2(touch->getLocation());
}

bool TouchText::onClicked2(const engine::Vec2& worldPoint) {
  const engine::Node* space = m_pWord ? static_cast<engine::Node*>(m_pWord) : this;
  if (!m_reWordRect.containsPoint(space->convertToNodeSpace(worldPoint))) return false;
  return onPointClicked();
}

bool TouchText::onPointClicked() {
  // The action may take the link out of its text, or the text out of its
  // window.
  retain();
  // Cuts short a flash still running from an earlier tap. WorldFlashStart inverts m_WordColor, not
  // the colour on show, so repeated taps do not swap the colours back and forth.
  stopAllActions();
  runAction(engine::Sequence::create(engine::CallFunc::create([this] { WorldFlashStart(); }),
                                     engine::DelayTime::create(kFlashTime),
                                     engine::CallFunc::create([this] { WorldFlashOver(); })));
  const bool handled = doAction();
  release();
  return handled;
}

bool TouchText::doAction() {
  // A script function comes before the type, and the tap counts as handled even when the name is
  // refused.
  if (!m_strLuaEvent.empty()) {
    if (scriptHost().IsGameFunction(m_strLuaEvent))
      scriptHost().CallFunc(m_strLuaEvent, this, m_strLuaValue);
    else
      android::log_print(android::LogPriority::Warn, kTag,
                         "link function '%s' is not a game function; nothing called",
                         m_strLuaEvent.c_str());
    return true;
  }
  if (m_iType == 0) return false;
  // A link with a task id takes the tap but runs none of the actions below.
  if (m_nTaskID != 0) return true;
  switch (m_iType) {
    case 1:
      richTextRoles().GotoMapForName(
          m_strMapName,
          CCMapPoint(static_cast<int>(m_ptMapBoxPos.x), static_cast<int>(m_ptMapBoxPos.y)),
          m_nTaskID);
      return true;
    case 2:
      richTextRoles().GotoNPCForID("", m_iTargetID, m_nTaskID);
      return true;
    case 3:
      scriptHost().CallFunc("QuickKeyTab.DoQuickKey", kShopQuickKey);
      return true;
    case 4:
      OpenItemShow();
      return true;
    case 5:
      return true;
    default:
      return false;
  }
}

void TouchText::OpenItemShow() {
  // Without a record nothing opens, though doAction still reports the tap as handled. With one,
  // the script file is run before its CreateTip is called; a serial of 42 names the tip "Show_42".
  if (!m_EquipTipData) return;
  scriptHost().ToExeFile("Script/ItemTip_2.lua");
  m_strEquipTipName = "Show_" + std::to_string(m_EquipTipData->n64_Serial);
  scriptHost().CallFunc("ItemTipTab2.CreateTip", m_strEquipTipName, this);
}

void TouchText::WorldFlashStart() {
  if (m_pWord) m_pWord->setColor(inverse(m_WordColor));
  if (m_iShowType == 0) drawLine(inverse(m_WordColor));
}

void TouchText::WorldFlashOver() {
  if (m_pWord) m_pWord->setColor(m_WordColor);
  if (m_iShowType == 0) drawLine(m_WordColor);
}

// Hover -------------------------------------------------------------------------

void TouchText::onMouseFloat(const engine::Vec2& point) {
  if (!m_pWord) return;
  const bool inside = m_reWordRect.containsPoint(m_pWord->convertToNodeSpace(point));
  // Colours change only when the point crosses the edge of the text; m_bMouseFloat remembers the
  // side, so moves within it redraw nothing.
  if (inside && !m_bMouseFloat) {
    m_bMouseFloat = true;
    m_pWord->setColor(m_FloatColor);
    if (m_iShowType == 0) drawLine(m_FloatColor);
  } else if (!inside && m_bMouseFloat) {
    BackNorColor();
  }
}

void TouchText::BackNorColor() {
  // Returning early for a link not hovered keeps a flash in progress on it from being overwritten.
  if (!m_bMouseFloat) return;
  m_bMouseFloat = false;
  if (m_pWord) m_pWord->setColor(m_WordColor);
  if (m_iShowType == 0) drawLine(m_WordColor);
}

// Its own touches -----------------------------------------------------------------

bool TouchText::hitText(const engine::Vec2& screenPoint) const {
  // isVisible tells only a node's own flag, so a hidden ancestor is found by walking up to the
  // root.
  for (const engine::Node* node = this; node; node = node->getParent())
    if (!node->isVisible()) return false;
  const engine::Node* space = m_pWord ? static_cast<engine::Node*>(m_pWord) : this;
  return engine::isScreenPointInRect(screenPoint, engine::Camera::getVisitingCamera(),
                                     space->getWorldToNodeTransform(), m_reWordRect, nullptr);
}

bool TouchText::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // Claims a touch only for links with script data; others refuse it and are reached through
  // onClicked or onClicked2.
  if (m_strLuaEvent.empty() && m_strLuaValue.empty()) return false;
  return hitText(touch->getLocation());
}

void TouchText::onTouchMoved(engine::Touch*, engine::Event*) {}

void TouchText::onTouchEnded(engine::Touch* touch, engine::Event*) {
  // Acts on release, and only when the finger is still on the text; a touch that slid off or was
  // cancelled does nothing.
  if (hitText(touch->getLocation())) onPointClicked();
}

void TouchText::onTouchCancelled(engine::Touch*, engine::Event*) {}
