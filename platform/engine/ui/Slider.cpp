// The ball and the progress cut follow the percent and the size; the
// progress part's whole rectangle is kept so that each cut starts from it.
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Camera.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace engine {
namespace ui {
namespace {

constexpr int kBarZ = -2;
constexpr int kBallZ = -1;
constexpr int kMaxPercent = 100;

// The point is taken into the renderer's own space, so its unscaled content size is the right
// rectangle even when the renderer is stretched.
bool inRenderer(const Vec2& point, const Camera* camera, const Node* renderer) {
  const Size& s = renderer->getContentSize();
  return isScreenPointInRect(point, camera, renderer->getWorldToNodeTransform(),
                             Rect(0, 0, s.width, s.height), nullptr);
}

}  // namespace

Slider* Slider::create() { return engine::create<Slider>(); }

bool Slider::init() {
  // The base init calls initRenderer and then sets the normal look, so all renderers exist once it
  // returns.
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void Slider::initRenderer() {
  _barRenderer = Scale9Sprite::create();
  _progressBarRenderer = Scale9Sprite::create();
  _barRenderer->setScale9Enabled(false);
  _progressBarRenderer->setScale9Enabled(false);
  // With the anchor on the left end, a narrower cut shortens the part from the right and its start
  // stays put.
  _progressBarRenderer->setAnchorPoint(Vec2(0, 0.5f));
  addProtectedChild(_barRenderer, kBarZ, -1);
  addProtectedChild(_progressBarRenderer, kBarZ, -1);

  _slidBallNormalRenderer = Sprite::create();
  _slidBallPressedRenderer = Sprite::create();
  _slidBallDisabledRenderer = Sprite::create();
  _slidBallPressedRenderer->setVisible(false);
  _slidBallDisabledRenderer->setVisible(false);
  // The three looks share this node, so moving the ball is one setPosition whichever sprite is
  // visible.
  _slidBallRenderer = Node::create();
  _slidBallRenderer->setCascadeColorEnabled(true);
  _slidBallRenderer->setCascadeOpacityEnabled(true);
  _slidBallRenderer->addChild(_slidBallNormalRenderer);
  _slidBallRenderer->addChild(_slidBallPressedRenderer);
  _slidBallRenderer->addChild(_slidBallDisabledRenderer);
  addProtectedChild(_slidBallRenderer, kBallZ, -1);
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
  _textureFile = name;
  _barTexType = type;
  loadRendererTexture(_barRenderer, name, type);
  setupBarTexture();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
  _progressBarTextureFile = name;
  _progressBarTexType = type;
  loadRendererTexture(_progressBarRenderer, name, type);
  setupProgressBarTexture();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
  loadSlidBallTextureNormal(normal, type);
  loadSlidBallTexturePressed(pressed, type);
  loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType type) {
  _slidBallNormalTextureFile = name;
  _ballNTexType = type;
  // The result is not kept because the normal look has no other sprite to fall back on.
  loadRendererTexture(_slidBallNormalRenderer, name, type);
}

void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType type) {
  _slidBallPressedTextureFile = name;
  _ballPTexType = type;
  // The flag makes the pressed look fall back to the normal ball when there is no pressed picture.
  _isSliderBallPressedTextureLoaded = loadRendererTexture(_slidBallPressedRenderer, name, type);
}

void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType type) {
  _slidBallDisabledTextureFile = name;
  _ballDTexType = type;
  _isSliderBallDisabledTexturedLoaded = loadRendererTexture(_slidBallDisabledRenderer, name, type);
}

// The bar's picture sizes the slider only if no size was set or the slider follows its renderer;
// either way the call ends in onSizeChanged, which places the parts again.
void Slider::setupBarTexture() { adoptRendererSize(_barRenderer->getContentSize()); }

void Slider::setupProgressBarTexture() {
  // Loading runs the sprite's init again, so the left anchor is set once more.
  _progressBarRenderer->setAnchorPoint(Vec2(0, 0.5f));
  // The whole rectangle must be saved before onSizeChanged, which cuts the renderer's rectangle to
  // the percent. Saving it afterwards would make a cut the new whole.
  m_progressBarTextureRect = _progressBarRenderer->getTextureRect();
  onSizeChanged();
}

Size Slider::getVirtualRendererSize() const { return _barRenderer->getContentSize(); }

void Slider::onSizeChanged() {
  fitRenderer(_barRenderer);
  const Size& size = getContentSize();
  const Size& whole = m_progressBarTextureRect.size;
  _progressBarRenderer->setPosition(Vec2(0, size.height / 2));
  // The scale comes from the whole rectangle, not from the renderer's current size, which shrinks
  // with the cut. A 100 wide picture in a 200 wide slider gets scale 2; at 25 percent the cut is
  // 25 wide and shows as 50, right where the ball stands.
  _progressBarRenderer->setScale(whole.width > 0 ? size.width / whole.width : 1,
                                 whole.height > 0 ? size.height / whole.height : 1);
  layoutPercent();
}

void Slider::setPercent(int percent) {
  _percent = std::clamp(percent, 0, kMaxPercent);
  layoutPercent();
}

void Slider::layoutPercent() {
  const Size& size = getContentSize();
  const float share = static_cast<float>(_percent) / kMaxPercent;
  _slidBallRenderer->setPosition(Vec2(size.width * share, size.height / 2));
  // Without a progress picture there is nothing to cut, but the ball has already been moved.
  if (m_progressBarTextureRect.size.width <= 0) return;
  Rect cut = m_progressBarTextureRect;
  cut.size.width *= share;
  _progressBarRenderer->setTextureRect(cut, _progressBarRenderer->isTextureRectRotated(), cut.size);
}

// Testing the ball as well lets a touch land on the part that sticks out past the bar, as it does
// at 0 or 100 percent. The normal sprite stands for the ball in every look, and the node point is
// not filled in.
bool Slider::hitTest(const Vec2& point, const Camera* camera, Vec2*) const {
  return inRenderer(point, camera, _barRenderer) ||
         inRenderer(point, camera, _slidBallNormalRenderer);
}

void Slider::slideTo(const Vec2& nodePoint) {
  const float length = getContentSize().width;
  if (length <= 0) return;
  const int before = _percent;
  // Fractions round down: x 59 on a length of 200 is 29.5 and gives 29. Points beyond the ends are
  // clamped by setPercent, so the comparison below sees no change while the finger moves on past
  // an end.
  setPercent(static_cast<int>(std::floor(nodePoint.x * kMaxPercent / length)));
  if (_percent == before) return;
  retain();  // the callback may remove the slider
  // Calling a copy lets the callback install another listener while it runs.
  SliderCallback callback = m_sliderCallback;
  if (callback) callback(this, EventType::ON_PERCENTAGE_CHANGED);
  release();
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
  // The base call decides whether the touch is taken and stores the point used below. It also
  // fires BEGAN, so a touch callback still sees the old percent at that time.
  if (!Widget::onTouchBegan(touch, event)) return false;
  slideTo(convertToNodeSpace(getTouchBeganPosition()));
  return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
  Widget::onTouchMoved(touch, event);
  // There is no hit test here: the ball keeps following the finger's x even after it has left the
  // bar.
  slideTo(convertToNodeSpace(getTouchMovePosition()));
}

void Slider::onPressStateChangedToNormal() {
  _slidBallNormalRenderer->setVisible(true);
  _slidBallPressedRenderer->setVisible(false);
  _slidBallDisabledRenderer->setVisible(false);
}

// Exactly one of the three sprites stays visible: the pressed one if its picture was loaded,
// otherwise the normal one.
void Slider::onPressStateChangedToPressed() {
  _slidBallNormalRenderer->setVisible(!_isSliderBallPressedTextureLoaded);
  _slidBallPressedRenderer->setVisible(_isSliderBallPressedTextureLoaded);
  _slidBallDisabledRenderer->setVisible(false);
}

void Slider::onPressStateChangedToDisabled() {
  _slidBallNormalRenderer->setVisible(!_isSliderBallDisabledTexturedLoaded);
  _slidBallPressedRenderer->setVisible(false);
  _slidBallDisabledRenderer->setVisible(_isSliderBallDisabledTexturedLoaded);
}

}  // namespace ui
}  // namespace engine
