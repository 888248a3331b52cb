// The layer's listener calls back into the layer's virtual handlers; the
// layer keeps one reference on it while touch is on.
#include "platform/engine/nodes/Layer.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramState.h"

namespace engine {

Layer* Layer::create() { return engine::create<Layer>(); }

// The listener's callbacks capture this layer as a bare pointer, so the listener has to be taken
// off before the layer is gone.
Layer::~Layer() { removeTouchListener(); }

bool Layer::init() {
  if (!Node::init()) return false;
  // The position now places the lower left corner, while rotation and scale still turn about the
  // anchor point in the middle.
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::setTouchEnabled(bool enabled) {
  // Without this check, a second call with true would register another listener and lose the
  // pointer to the first.
  if (m_touchEnabled == enabled) return;
  m_touchEnabled = enabled;
  if (enabled)
    addTouchListener();
  else
    removeTouchListener();
}

// The mode decides which kind of listener is built, so a live one is replaced rather than changed.
// With touch off the mode is only stored, and addTouchListener reads it later.
void Layer::setTouchMode(Touch::DispatchMode mode) {
  if (m_touchMode == mode) return;
  m_touchMode = mode;
  if (!m_touchEnabled) return;
  removeTouchListener();
  addTouchListener();
}

void Layer::setSwallowsTouches(bool swallows) {
  if (m_swallowsTouches == swallows) return;
  m_swallowsTouches = swallows;
  if (!m_touchEnabled) return;
  removeTouchListener();
  addTouchListener();
}

void Layer::addTouchListener() {
  if (m_touchMode == Touch::DispatchMode::ONE_BY_ONE) {
    auto* l = EventListenerTouchOneByOne::create();
    // Only this branch reads the swallow flag; the all-at-once listener is built without it.
    l->setSwallowTouches(m_swallowsTouches);
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    m_touchListener = l;
  } else {
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
      onTouchesCancelled(t, e);
    };
    m_touchListener = l;
  }
  // This reference is the layer's own and is given back in removeTouchListener. It keeps
  // m_touchListener valid whatever the dispatcher does with its own.
  m_touchListener->retain();
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

// Does nothing when no listener is set, so the destructor can call it whether or not touch was
// ever on. The dispatcher is told first, while the layer's reference still keeps the listener
// alive.
void Layer::removeTouchListener() {
  if (!m_touchListener) return;
  getEventDispatcher()->removeEventListener(m_touchListener);
  safeRelease(m_touchListener);
}

bool Layer::onTouchBegan(Touch*, Event*) { return true; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

LayerColor* LayerColor::create() { return engine::create<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) { return engine::create<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return engine::create<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
  Size win = Director::getInstance()->getWinSize();
  return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  // The call must name Layer: a plain init() would pick LayerColor's override, which leads back
  // here without end. It also has to come before setContentSize, because it sets the window's
  // size.
  if (!Layer::init()) return false;
  // The colour is split, with red, green and blue kept as the node's colour and alpha as its
  // opacity, so a cascading parent can tint and fade the layer like any other node.
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::POSITION_COLOR_NO_MVP));
  return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!renderer) return;
  RenderCommand c;
  c.node = this;
  c.kind = "LayerColor";
  c.transform = transform;
  c.globalZOrder = getGlobalZOrder();
  // Uses the displayed values, which already include what cascading parents contribute. They are
  // not multiplied by alpha, which is what the blend mode below expects.
  c.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
  // The rectangle is in the layer's own space; the transform carries its place on screen.
  c.rect = Rect(Vec2::ZERO, getContentSize());
  c.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  c.program = getGLProgram();
  renderer->addCommand(c);
}

}  // namespace engine
