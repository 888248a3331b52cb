/*
 * Extends the engine's label with a picture outline, a count-down and a scrolling display for text
 * that is too wide. Each content update rebuilds the outline copies and schedules updateShowSize,
 * which moves the label into a clipping window or back out of it. While it scrolls, the window
 * stands in the label's old place and holds its position, anchor and z order. The count-down runs
 * on a keyed one-second timer that rewrites the text, so its ticks can lead to content updates
 * too.
 */
#include "ZrExtend/ZrLabel.h"

#include <algorithm>
#include <cstdio>

#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrClippingNode.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/sprites/Sprite.h"

namespace {

constexpr const char* kTickKey = "ZrLabel::RuningTime";
constexpr const char* kShowSizeKey = "ZrLabel::updateShowSize";
constexpr float kShowSizeDelay = 0.1f;
constexpr float kScrollMargin = 10;  // points wider than the show width before it scrolls
constexpr float kScrollSpeed = 20;   // points a second
constexpr uint8_t kOutlineOpacity = 200;

// 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05". Hours do not wrap at a
// day or at 99; 360000 gives "100:00:00".
std::string hoursForm(int seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60,
                seconds % 60);
  return text;
}

// Moves `node` (kept alive) under `parent` without cleanup.
void reparent(engine::Node* node, engine::Node* parent) {
  node->retain();
  // Removal with cleanup would stop the node's actions and timers, a running count-down among
  // them. The extra reference covers the moment when no parent holds the node.
  node->removeFromParentAndCleanup(false);
  parent->addChild(node, node->getLocalZOrder());
  node->release();
}

}  // namespace

ZrLabel* ZrLabel::create() { return engine::create<ZrLabel>(); }

ZrLabel* ZrLabel::createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const engine::Size& dimensions,
                                engine::TextHAlignment hAlignment,
                                engine::TextVAlignment vAlignment) {
  return engine::createWith<ZrLabel>([&](ZrLabel* l) {
    if (!l->initWithTTF(engine::TTFConfig(fontFile, fontSize), text, hAlignment, 0)) return false;
    l->setVerticalAlignment(vAlignment);
    l->setDimensions(dimensions.width, dimensions.height);
    return true;
  });
}

ZrLabel::ZrLabel() {
  setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  Node::SetNodeType(NT_Text);
}

bool ZrLabel::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  engine::TTFConfig config(font_simsun, getTTFConfig().fontSize);
  if (!setTTFConfig(config)) return false;
  enableOutline(engine::Color4B(m_strokeColorEx, 255), m_strokeSizeEx);
  return true;
}

void ZrLabel::setFontSize(float size) {
  if (size == getTTFConfig().fontSize) return;
  engine::TTFConfig config = getTTFConfig();
  config.fontSize = size;
  setTTFConfig(config);
}

void ZrLabel::setStroke(int width, const engine::Color3B& colour) {
  m_strokeSizeEx = width;
  m_strokeColorEx = colour;
  enableOutline(engine::Color4B(colour, 255), width);
  // Setting the text colour to itself is done for its side effect: updateDisplayedColor then gives
  // the outline copies their new colour. A new width reaches them only when makeOutlineCopies runs
  // again.
  setColor(getColor());
}

void ZrLabel::setColorEx(const engine::Color3B& textColour, const engine::Color3B& outlineColour) {
  // Stored before setColor, because recolouring the copies reads it.
  m_strokeColorEx = outlineColour;
  enableOutline(engine::Color4B(outlineColour, 255), m_strokeSizeEx);
  setColor(textColour);
}

void ZrLabel::updateDisplayedColor(const engine::Color3B& parentColor) {
  Label::updateDisplayedColor(parentColor);
  if (!_textSprite) return;
  for (int i = 0; i < 5; ++i) {
    if (engine::Node* copy = _textSprite->getChildByTag(kOutlineTag + i))
      copy->setColor(i < 4 ? m_strokeColorEx : getColor());
  }
}

void ZrLabel::updateContent() {
  // The base goes first: the copies take their texture and size from the text picture it leaves.
  Label::updateContent();
  scheduleOnce([this](float dt) { updateShowSize(dt); }, kShowSizeDelay, kShowSizeKey);
  makeOutlineCopies();
}

void ZrLabel::makeOutlineCopies() {
  if (!_textSprite || m_strokeSizeEx == 0) return;
  // Copies from an earlier update go first, or they would pile up with every change of content.
  _textSprite->removeAllChildren();
  const engine::Size& size = _textSprite->getContentSize();
  const float w = static_cast<float>(m_strokeSizeEx);
  // For a 100 by 30 picture and width 2, the copies centre on (50, 13), (50, 17), (48, 15) and
  // (52, 15). The last, at (50, 15), puts the text back on top, since children draw over the
  // picture itself.
  const engine::Vec2 offsets[5] = {{0, -w}, {0, w}, {-w, 0}, {w, 0}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* copy = engine::Sprite::createWithTexture(_textSprite->getTexture());
    if (!copy) continue;
    copy->setPosition(engine::Vec2(size.width / 2, size.height / 2) + offsets[i]);
    if (i < 4) {
      copy->setColor(m_strokeColorEx);
      copy->setOpacity(kOutlineOpacity);
    } else {
      copy->setColor(getColor());
    }
    _textSprite->addChild(copy, 0, kOutlineTag + i);
  }
}

void ZrLabel::SetTime(int seconds, const std::string& luaFunction) {
  m_strEvent = luaFunction;
  m_iLeftTime = seconds;
  // The first text is in the hours form whatever m_ShowType says; the next tick changes to the
  // chosen form.
  setString(hoursForm(seconds));
  startTick();
}

void ZrLabel::setRunTime(int seconds) {
  // The function name from the last SetTime stays in force and is called when this run ends.
  m_iLeftTime = seconds;
  startTick();
}

void ZrLabel::startTick() {
  schedule([this](float dt) { RuningTime(dt); }, 1.0f, kTickKey);
}

void ZrLabel::ShowType(int type) {
  m_ShowType = type;
  setString(type == kSecondsForm ? std::to_string(m_iLeftTime) : hoursForm(m_iLeftTime));
}

void ZrLabel::RuningTime(float) {
  // Counting down comes before the test: from 3 the ticks show 2 and 1, and the third ends the
  // run. A start at 0 or below ends at the first tick.
  --m_iLeftTime;
  if (m_iLeftTime > 0) {
    showSeconds();
    return;
  }
  // The timer stops and the final text is set before the call, so the Lua function can start a new
  // count-down or set its own text without either being undone here.
  unschedule(kTickKey);
  if (m_ShowType == kHoursForm) setString(hoursForm(0));
  if (m_ShowType == kSecondsForm) setString("");
  if (!m_strEvent.empty()) scriptHost().CallFunc(m_strEvent, this);
}

void ZrLabel::showSeconds() {
  if (m_ShowType == kHoursForm)
    setString(hoursForm(m_iLeftTime));
  else if (m_ShowType == kSecondsForm)
    setString(std::to_string(m_iLeftTime));
  else
    setString("");
}

void ZrLabel::updateShowSize(float) {
  const engine::Size size = getContentSize();
  // With a show width of 100, text 110 wide scrolls and text 109 wide does not.
  const bool wanted =
      _showWidth >= 0 && size.width - _showWidth >= kScrollMargin && getParent() != nullptr;
  if (wanted) {
    if (!_pClipping) {
      ZrClippingNode* window = ZrClippingNode::create();
      if (!window) return;
      window->setLocalZOrder(getLocalZOrder());
      window->setPosition(getPosition());
      window->setAnchorPoint(getAnchorPoint());
      window->setContentSize(size);
      getParent()->addChild(window, getLocalZOrder());
      // The window must already be under the label's parent, because after this move getParent()
      // returns the window.
      reparent(this, window);
      setAnchorPoint({0, 0});
      _pClipping = window;
    }
    // The strip sits where the anchor puts it. For w = 200, s = 100 and ax = 0.5 it spans x 50 to
    // 150; the label starts at 150, just outside, and moves 300 points left in 15 seconds to -150,
    // where its right end meets the strip's left edge.
    const float ax = _pClipping->getAnchorPoint().x;
    const float w = size.width, h = size.height, s = _showWidth;
    _pClipping->setHoldSize({(w - s) * ax, 0}, {s, h});
    // Without this, each content change while scrolling would add another endless scroll to the
    // one running.
    stopAllActions();
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Place::create({(w - s) * ax + s, 0}),
                                 engine::MoveBy::create((s + w) / kScrollSpeed, {-(s + w), 0}))));
    return;
  }
  if (!_pClipping) return;
  ZrClippingNode* window = _pClipping;
  _pClipping = nullptr;
  // The place is read back from the window, since the label's own position is only its scroll
  // offset.
  setLocalZOrder(window->getLocalZOrder());
  setPosition(window->getPosition());
  setAnchorPoint(window->getAnchorPoint());
  if (window->getParent()) reparent(this, window->getParent());
  // The move kept the label's actions, so the endless scroll has to be stopped here or it would
  // carry the label off its restored position.
  stopAllActions();
  window->removeFromParent();
}

void ZrLabel::TextSize(const std::string& text, float fontSize, std::vector<engine::Size>& sizes) {
  static ZrLabel* measurer = [] {
    ZrLabel* label = ZrLabel::create();
    label->retain();  // kept for the life of the process
    return label;
  }();
  if (measurer->getTTFConfig().fontSize != fontSize) measurer->setFontSize(fontSize);
  measurer->setString(text);
  engine::FontAtlas* atlas = measurer->getFontAtlas();
  if (!atlas) {
    // Sizes are appended and the vector is not cleared; here one entry stands for the whole text,
    // so callers can't count on one per character.
    sizes.push_back(measurer->getContentSize());
    return;
  }
  const std::u32string& letters = measurer->getUTF32String();
  // Glyphs must be in the atlas before their definitions are looked up below.
  atlas->prepareLetterDefinitions(letters);
  float tallest = 0;
  for (char32_t letter : letters) {
    engine::FontLetterDefinition definition;
    atlas->getLetterDefinitionForChar(letter, definition);
    // The height is a running maximum: glyphs 10, 14 and 12 high yield 10, 14 and 14, so the last
    // entry carries the tallest of the text.
    tallest = std::max(tallest, definition.height);
    sizes.emplace_back(static_cast<float>(definition.xAdvance), tallest);
  }
}
