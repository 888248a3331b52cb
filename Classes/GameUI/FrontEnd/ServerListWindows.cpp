/*
 * Builds two full-window overlays at run time, each made of a dimming layer, an optional picture,
 * an optional scrolling view and an optional close button. Each init fetches its record from the
 * script store, returns false if it can't use it, and otherwise decodes the strings and adds the
 * parts from back to front. The helpers attach everything to the window as children, so closing
 * the window takes its parts with it. The last class is a text control that runs a stored callback
 * when a touch ends.
 */
#include "GameUI/FrontEnd/ServerListWindows.h"

#include "Base/StringHelpers.h"
#include "Script/DecodeStringData.h"
#include "Script/LoadGameToLua.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrButton.h"
#include "platform/engine/Engine.h"

namespace {

constexpr uint8_t kDimAlpha = 128;

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

// Must run before the other helpers: siblings of equal z-order draw in the order they were added,
// so the half-opaque black (128 of 255) stays behind the rest.
void addDimmer(engine::Layer* window) {
  window->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimAlpha)));
  window->setTouchMode(engine::Touch::DispatchMode::ONE_BY_ONE);
  window->setTouchEnabled(true);
}

void addPicture(engine::Node* window, const std::string& picture, const engine::Vec2& at) {
  CLuaNode* node = CLuaNode::create();
  node->loadZPK(picture);
  node->setPosition(at);
  window->addChild(node);
}

// Close buttons show P, P + 1 pressed and P + 2 disabled.
void addCloseButton(engine::Node* window, const std::string& picture, const engine::Vec2& at) {
  ZrButton* close =
      ZrButton::create(picture, getZPKImageName(picture, 1), getZPKImageName(picture, 2));
  // With no button created, the window still opens, just without this way to close it.
  if (!close) return;
  close->setTouchEnabled(true);
  close->setPosition(at);
  // The raw window pointer is usable because the button is the window's own child. Removal can
  // release the window and this button, so nothing may follow it in the handler.
  close->addTouchEventListener([window](engine::Ref*, engine::ui::Widget::TouchEventType event) {
    if (event == engine::ui::Widget::TouchEventType::ENDED) window->removeFromParent();
  });
  // Order 10 keeps the button above the picture and the scroll view, which use the default order
  // 0.
  window->addChild(close, 10);
}

// A vertical view whose container holds the pictures; it opens at the top.
engine::extension::ScrollView* addScrollView(engine::Node* window,
                                             engine::extension::ScrollViewDelegate* listener,
                                             const engine::Size& view, const engine::Vec2& offset) {
  engine::Layer* container = engine::Layer::create();
  container->setPosition(0, 0);
  container->setContentSize(view);
  auto* scroll = engine::extension::ScrollView::create(view, container);
  scroll->setTouchEnabled(true);
  const engine::Size window_ = windowSize();
  // A zero offset centres the view: a 800 x 500 view in a 1280 x 720 window starts at (240, 110).
  scroll->setPosition(
      offset + engine::Vec2((window_.width - view.width) / 2, (window_.height - view.height) / 2));
  scroll->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
  scroll->setDelegate(listener);
  window->addChild(scroll);
  return scroll;
}

CLuaNode* pictureIn(engine::Node* container, const std::string& picture) {
  CLuaNode* node = CLuaNode::create();
  node->loadZPK(picture);
  container->addChild(node);
  return node;
}

}  // namespace

CLayerClassification* CLayerClassification::create() {
  return engine::create<CLayerClassification>();
}

// Values are read in the order they are stored, so the setValue calls can't be swapped. A group
// whose string is refused leaves its members as they were.
void CLayerClassification::formatData(const ClassificationData* record) {
  if (!record) return;
  DecodeStringData reader;
  if (reader.init(record->strMainPic)) {
    reader.setValue(_strMainPic);
    reader.setValue(_posMainPic);
  }
  if (reader.init(record->strScrollView)) {
    reader.setValue(_strWordPic);
    reader.setValue(_szScorllView);
    reader.setValue(_posScorllView);
  }
  if (reader.init(record->strBtnClose)) {
    reader.setValue(_strBtnClose);
    reader.setValue(_posBtnClose);
  }
}

bool CLayerClassification::init() {
  if (!Layer::init()) return false;
  const ClassificationData* record = LoadGameToLua::getInstance()->GetClassificationData();
  // Checked before any child is added. Unlike the agreement window, this one also needs the record
  // to be marked as set.
  if (!record || !record->bSet) return false;
  formatData(record);
  addDimmer(this);
  const engine::Size window = windowSize();
  const engine::Vec2 centre(window.width / 2, window.height / 2);
  if (!_strMainPic.empty()) addPicture(this, _strMainPic, centre + _posMainPic);
  if (!_strWordPic.empty()) {
    m_scroll = addScrollView(this, this, _szScorllView, _posScorllView);
    CLuaNode* word = pictureIn(m_scroll->getContainer(), _strWordPic);
    const engine::Size size = word->getContentSize();
    word->setPosition(size.width / 2, size.height / 2);
    // The size must be set before the offset is computed, as the minimum offset is view size minus
    // content size. With a view 400 high and a picture 1000 high it is -600, which shows the top
    // 400.
    m_scroll->setContentSize(size);
    m_scroll->setContentOffset(m_scroll->minContainerOffset(), false);
  }
  if (!_strBtnClose.empty()) addCloseButton(this, _strBtnClose, centre + _posBtnClose);
  return true;
}

LayerUserAgreement* LayerUserAgreement::create() { return engine::create<LayerUserAgreement>(); }

bool LayerUserAgreement::init() {
  if (!Layer::init()) return false;
  const UserAgreementData* record = LoadGameToLua::getInstance()->GetUserAgreementData();
  if (!record) return false;
  addDimmer(this);
  const engine::Size window = windowSize();
  const engine::Vec2 centre(window.width / 2, window.height / 2);
  DecodeStringData reader;
  if (reader.init(record->strMainPic)) {
    std::string picture;
    engine::Vec2 offset;
    reader.setValue(picture);
    reader.setValue(offset);
    addPicture(this, picture, centre + offset);
  }
  // Here the view size and offset come before the two picture names, while the classification
  // record has its picture first.
  if (reader.init(record->strScrollView)) {
    engine::Size view;
    engine::Vec2 offset;
    std::string first;
    std::string second;
    reader.setValue(view);
    reader.setValue(offset);
    reader.setValue(first);
    reader.setValue(second);
    m_scroll = addScrollView(this, this, view, offset);
    CLuaNode* below = pictureIn(m_scroll->getContainer(), second);
    CLuaNode* above = pictureIn(m_scroll->getContainer(), first);
    const engine::Size b = below->getContentSize();
    const engine::Size a = above->getContentSize();
    // The second picture sits at the bottom and the first on top of it. With heights 300 and 500
    // their centres are at y = 150 and 550, and the content is 800 high.
    below->setPosition(b.width / 2, b.height / 2);
    above->setPosition(a.width / 2, b.height + a.height / 2);
    m_scroll->getContainer()->setContentSize({b.width, a.height + b.height});
    m_scroll->setContentSize({b.width, a.height + b.height});
    m_scroll->setContentOffset(m_scroll->minContainerOffset(), false);
  }
  if (reader.init(record->strBtnClose)) {
    std::string picture;
    engine::Vec2 offset;
    reader.setValue(picture);
    reader.setValue(offset);
    addCloseButton(this, picture, centre + offset);
  }
  return true;
}

__TouchText* __TouchText::create() { return engine::create<__TouchText>(); }

__TouchText::~__TouchText() { _touchEndFunc = nullptr; }

void __TouchText::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  TouchText::onTouchEnded(touch, event);
  // The callback runs last, after the base class has finished with the touch, and an empty one is
  // skipped.
  if (_touchEndFunc) _touchEndFunc(this);
}
