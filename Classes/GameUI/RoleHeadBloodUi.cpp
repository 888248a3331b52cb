/*
 * Builds the parts of a head bar once in init, then lets the role change them one by one. Names,
 * guild text and extra lines end up in updateLabel, which stacks them down from _ptName; the
 * setters for extra lines leave that call to the caller. Positions come in pairs: the _ptOld
 * values are the fixed bases that offetBlood measures from, while _ptName is where the stack
 * starts now. Colour works the same way, with _clrName stored and the shown colour worked out from
 * it and the highlight.
 */
#include "GameUI/RoleHeadBloodUi.h"

#include <algorithm>
#include <vector>

#include "Base/utf_text.h"
#include "GameUI/OverlayRoles.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "platform/android/Log.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"

std::string RoleHeadBloodUi::g_strBloodUIBK = "200100010117001";
std::string RoleHeadBloodUi::g_strBloodUISelf = "200100010117003";
std::string RoleHeadBloodUi::g_strBloodUIPOther = "200100010117002";
std::string RoleHeadBloodUi::g_strBloodUIPlayer = "200100010117004";
std::string RoleHeadBloodUi::g_strBloodUIPNPC = "200100010117005";

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kBlack(0, 0, 0);
constexpr float kFontSize = 14;
constexpr float kNameY = -73;
// Only the guild line's first place, y -87; once it shows, updateLabel puts it kLineStep under the
// name, at -88 for a name at -73.
constexpr float kGuildBelowName = 14;
constexpr float kBarY = -16;
constexpr float kHpTextAboveBar = 8;
constexpr int kSayZOrder = 200;
constexpr int kTalkWidth = 156;
constexpr int kSayWidth = 160;

// Kind 0 and any kind not listed take the picture for other roles.
const std::string& barPicture(int kind) {
  switch (kind) {
    case 1:
      return RoleHeadBloodUi::g_strBloodUISelf;
    case 2:
      return RoleHeadBloodUi::g_strBloodUIPlayer;
    case 3:
      return RoleHeadBloodUi::g_strBloodUIPNPC;
    default:
      return RoleHeadBloodUi::g_strBloodUIPOther;
  }
}

ZrLabel* outlinedLabel() {
  ZrLabel* label = ZrLabel::create();
  if (!label) return nullptr;
  label->setFontSize(kFontSize);
  label->setStroke(1, kBlack);
  label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  return label;
}

bool shows(const ZrLabel* label) {
  return label && label->isVisible() && !label->getString().empty();
}

MultiText* playerText(int lineWidth) {
  MultiText* text = MultiText::create(kWhite, static_cast<int>(kFontSize), lineWidth);
  // Turned on at creation, so both callers have the mode set before they hand over a player's
  // text.
  if (text) text->SetPlayerText(true);
  return text;
}

}  // namespace

RoleHeadBloodUi* RoleHeadBloodUi::create(int kind) {
  return engine::createWith<RoleHeadBloodUi>([kind](RoleHeadBloodUi* bar) {
    // Set before init, which chooses the bar picture by it; a later SetLocalRole does not change
    // the picture.
    bar->_nLocalRole = kind;
    return bar->init();
  });
}

RoleHeadBloodUi::~RoleHeadBloodUi() = default;

bool RoleHeadBloodUi::init() {
  if (!Node::init()) return false;
  _pNodeLabel = engine::Node::create();
  addChild(_pNodeLabel);

  _name = outlinedLabel();
  if (_name) {
    _name->setPosition(0, kNameY);
    addChild(_name);
    _ptOldName = _ptName = _name->getPosition();
  }
  _guildName = outlinedLabel();
  if (_guildName) {
    _guildName->setPosition(0, kNameY - kGuildBelowName);
    _guildName->setColor(kWhite);
    addChild(_guildName);
  }

  _hpBack = CLuaNode::create();
  if (_hpBack) {
    _hpBack->loadZPK(g_strBloodUIBK, 0, 0, 0);
    addChild(_hpBack);
    _hpBack->setPosition(0, kBarY);
    _hpBack->setVisible(false);
  }
  _hp = ZrProgressTimer::create(barPicture(_nLocalRole));
  if (_hp) {
    _hp->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint x 0 with a change rate on x alone makes the bar grow from its left edge to the
    // right at full height.
    _hp->setMidpoint({0, 0});
    _hp->setBarChangeRate({1, 0});
    _hp->setPercentage(0);
    _hp->setPosition(0, kBarY);
    addChild(_hp);
  }
  _ptOldBlood = engine::Vec2(0, kBarY);

  _hpLabel = outlinedLabel();
  if (_hpLabel) {
    _hpLabel->setPosition(0, _ptOldBlood.y + kHpTextAboveBar);
    addChild(_hpLabel);
  }

  if (!_pSayNode) {
    _pSayNode = engine::Node::create();
    // The height is read once, here, so the overlay roles have to be registered before the bar is
    // made for it to count.
    _pSayNode->setPosition(0, static_cast<float>(overlayRoles().sayOffY()));
    addChild(_pSayNode, kSayZOrder);
  }
  updateLabel();
  return true;
}

// A nearly empty bar stays visible: 1 to 4 percent show as 5. The product
// is taken wide: 64 bits overflow above about 9.2e16.
void RoleHeadBloodUi::setBlood(int64_t hp, int64_t maxHp) {
  // A maximum of 0 counts as full and avoids the division. Whole-number division drops the rest:
  // 30 of 1000 gives 3 and shows as 5, but 9 of 1000 gives 0 and stays an empty bar.
  __int128 percent = maxHp == 0 ? 100 : static_cast<__int128>(hp) * 100 / maxHp;
  if (percent >= 1 && percent <= 4) percent = 5;
  if (_hp)
    _hp->setPercentage(static_cast<float>(percent));
  else
    android::assert_failed("../../../../../../Classes/GameUI/RoleHeadBloodUi", "setBlood", 292,
                           nullptr);
  if (_hpLabel) _hpLabel->setString(std::to_string(hp) + "/" + std::to_string(maxHp));
  // Kept so that setHpVisiable can refresh the bar and text without new values from the caller.
  _lastSetHp = hp;
  _lastSetMaxHp = maxHp;
}

void RoleHeadBloodUi::showHPProgress(bool show) {
  if (_hp) _hp->setVisible(show);
  if (_hpBack) _hpBack->setVisible(show);
}

void RoleHeadBloodUi::setHpVisiable(bool, bool showNumber) {
  _bShowBloodNub = showNumber;
  if (_hpLabel) _hpLabel->setVisible(showNumber);
}

void RoleHeadBloodUi::setHpVisiable(bool visible) {
  if (visible) {
    const std::string name = getName();
    if (name.empty() || name[0] == ' ') return;
  }
  // The number switch has the last word: with _bShowBloodNub off, the text stays hidden even for a
  // visible bar, though the values below are still refreshed.
  if (_hpLabel) _hpLabel->setVisible(visible && _bShowBloodNub);
  if (visible) setBlood(_lastSetHp, _lastSetMaxHp);
}

void RoleHeadBloodUi::setName(const char* utf8) { setNameText(utf8 ? utf8 : ""); }

void RoleHeadBloodUi::setName(const WCHAR* utf16) {
  // Zero-filled, so a null name becomes an empty one.
  char room[kNameRoom] = {};
  if (utf16) Utf16ToUtf8(utf16, room, kNameRoom, 0);
  setNameText(room);
}

void RoleHeadBloodUi::setNameText(const std::string& utf8) {
  _strName = utf8;
  if (_name) _name->setString(utf8);
  updateName();
}

std::string RoleHeadBloodUi::getName() const { return _name ? _name->getString() : std::string(); }

// Swaps only two cases: stored white shows green under the highlight, and stored green shows white
// without it. Any other colour, such as red, passes through unchanged.
engine::Color3B RoleHeadBloodUi::shownColor() const {
  if (_bNameLight && _clrName == kWhite) return kGreen;
  if (!_bNameLight && _clrName == kGreen) return kWhite;
  return _clrName;
}

void RoleHeadBloodUi::colourLines(const engine::Color3B& color) {
  if (_name) _name->setColor(color);
  if (_guildName) _guildName->setColor(color);
  // The labels need no null check, since setLabelName stores only lines that were made.
  for (auto& [idx, label] : _mapLabel) label->setColor(color);
}

// A colour stored as green shows green here; only the highlight switch
// turns it white.
void RoleHeadBloodUi::setNameColor(const engine::Color3B& color) {
  if (color == _clrName) return;
  _clrName = color;
  colourLines(_bNameLight && color == kWhite ? kGreen : color);
}

void RoleHeadBloodUi::setNameColor(int r, int g, int b) {
  setNameColor(
      engine::Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
}

void RoleHeadBloodUi::showNameLight(bool show) {
  if (show == _bNameLight) return;
  _bNameLight = show;
  colourLines(shownColor());
}

void RoleHeadBloodUi::setNameOpacity(int opacity) {
  // Clamped before the narrowing: 300 becomes 255, where a bare cast to eight bits would wrap it
  // to 44.
  const auto value = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
  if (_name) _name->setOpacity(value);
  if (_guildName) _guildName->setOpacity(value);
  for (auto& [idx, label] : _mapLabel) label->setOpacity(value);
}

void RoleHeadBloodUi::showName(bool show) {
  if (_name) _name->setVisible(show);
}

void RoleHeadBloodUi::setGuildName(const std::string& name) {
  _GuildName = name;
  updateName();
  // Text that turns empty or stops being empty takes the guild line out of the stack or puts it
  // in, so the lines are placed again.
  updateLabel();
}

void RoleHeadBloodUi::setGuildPosName(const std::string& name) {
  _GuildPosName = name;
  updateName();
}

void RoleHeadBloodUi::updateName() {
  if (_guildName) _guildName->setString(_GuildName);
}

void RoleHeadBloodUi::showGuildName(bool show) {
  if (_guildName) _guildName->setVisible(show);
  updateLabel();
}

ZrLabel* RoleHeadBloodUi::getLabel(int idx) const {
  auto it = _mapLabel.find(idx);
  return it == _mapLabel.end() ? nullptr : it->second;
}

void RoleHeadBloodUi::setLabelName(int idx, const std::string& text) {
  if (ZrLabel* line = getLabel(idx)) {
    // An empty text keeps the line in the map; updateLabel just leaves it out of the stack.
    line->setString(text);
    return;
  }
  if (text.empty() || !_pNodeLabel) return;
  ZrLabel* line = outlinedLabel();
  if (!line) return;
  line->setPosition(0, 0);
  if (_name) {
    // Copies what the name shows now, not _clrName, so a line made while the highlight is on
    // matches the others.
    line->setColor(_name->getColor());
    line->setOpacity(_name->getOpacity());
  }
  _mapLabel[idx] = line;
  _pNodeLabel->addChild(line);
  line->setString(text);
}

void RoleHeadBloodUi::clearLabelName() {
  // The map does not hold its labels, and leaving the parent may free them, so the pointers are
  // cleared right after.
  for (auto& [idx, label] : _mapLabel) label->removeFromParent();
  _mapLabel.clear();
}

void RoleHeadBloodUi::showLabel(bool show) {
  if (_pNodeLabel) _pNodeLabel->setVisible(show);
}

void RoleHeadBloodUi::updateLabel() {
  if (!_name) return;
  std::vector<ZrLabel*> lines{_name};
  if (shows(_guildName)) lines.push_back(_guildName);
  // The map runs from the lowest index up and each line goes in at the front, which leaves the
  // highest index on top.
  for (auto& [idx, label] : _mapLabel)
    if (shows(label)) lines.insert(lines.begin(), label);
  for (size_t i = 0; i < lines.size(); ++i)
    lines[i]->setPosition(_ptName.x, _ptName.y - kLineStep * static_cast<float>(i));
}

void RoleHeadBloodUi::offetBlood(int offsetName, int offsetBlood, int offsetBloodNum) {
  if (_name) {
    // Measured from the base and not from the present place, so repeated calls do not add up: an
    // offset of 10 gives y -63 each time.
    _name->setPositionY(_ptOldName.y + static_cast<float>(offsetName));
    _ptName = _name->getPosition();
  }
  const float barY = _ptOldBlood.y + static_cast<float>(offsetBlood);
  if (_hpBack) _hpBack->setPositionY(barY);
  if (_hp) _hp->setPositionY(barY);
  // The text follows the bar and adds its own offset: bar offset 10 and number offset 2 give -16 +
  // 10 + 8 + 2 = 4.
  if (_hpLabel) _hpLabel->setPositionY(barY + kHpTextAboveBar + static_cast<float>(offsetBloodNum));
  updateLabel();
}

void RoleHeadBloodUi::setNamePos(const engine::Vec2& point) {
  if (!_name) return;
  _name->setPosition(point);
  // Only the stack's start moves; _ptOldName stays, so a later offetBlood sets y from the base
  // again.
  _ptName = point;
  updateLabel();
}

void RoleHeadBloodUi::setBloodPos(const engine::Vec2& point) {
  if (_hp) _hp->setPosition(point);
  if (_hpBack) _hpBack->setPosition(point);
}

void RoleHeadBloodUi::setBloodTxtPos(const engine::Vec2& point) {
  if (_hpLabel) _hpLabel->setPosition(point);
}

void RoleHeadBloodUi::SetTalkString(const std::string& text) {
  if (!_TalkInfo) {
    _TalkInfo = playerText(kTalkWidth);
    if (!_TalkInfo) return;
    _TalkInfo->setStroke(1, kBlack);
    _TalkInfo->setPosition(0, 14);
    _TalkInfo->SetDir(1, 2);
    _TalkInfo->SetLineDis(0);
    addChild(_TalkInfo);
  }
  _TalkInfo->setString(text);
  // Stops the hide still pending from the text before: a line set 3 seconds after another would
  // otherwise vanish after 2.
  _TalkInfo->stopAllActions();
  _TalkInfo->runAction(engine::Sequence::create(
      engine::Show::create(), engine::DelayTime::create(kTalkSeconds), engine::Hide::create()));
}

void RoleHeadBloodUi::addSay(const std::string& msg) {
  if (!_pSayNode) return;
  _pSayNode->removeAllChildren();
  if (msg.empty()) return;
  MultiText* bubble = playerText(kSayWidth);
  if (!bubble) return;
  bubble->setString(msg);
  bubble->SetDir(1, 2);
  _pSayNode->addChild(bubble);
}

float RoleHeadBloodUi::getPercentage() const { return _hp ? _hp->getPercentage() : 0; }

std::string RoleHeadBloodUi::getHpText() const {
  return _hpLabel ? _hpLabel->getString() : std::string();
}
