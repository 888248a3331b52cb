// The listener's callbacks call back into this object's virtual handlers;
// the component keeps one reference on it while touches are on, the
// dispatcher another while it is registered.
#include "Utils/TouchEvent.h"

#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/nodes/Node.h"

using engine::Event;
using engine::Touch;

// The engine listener's callbacks hold a bare pointer to this object, so it must be unregistered
// before the object goes.
TouchEvent::~TouchEvent() { removeListener(); }

void TouchEvent::setTouchEnabled(bool enabled) {
  if (enabled == _touchEnabled) return;
  // The refusal leaves _touchEnabled false, so the same call works once a node is set.
  if (enabled && !_node) {
    android::log_failure("TouchEvent", "cannot switch touches on", "TouchEvent",
                         "no touch node is set");
    return;
  }
  _touchEnabled = enabled;
  if (enabled)
    addListener();
  else
    removeListener();
}

// While touches are off the mode is merely stored, and the next addListener picks it up. While
// they are on, a listener of the other type has to be registered instead.
void TouchEvent::setTouchMode(DispatchMode mode) {
  if (mode == _touchMode) return;
  _touchMode = mode;
  if (!_touchEnabled) return;
  removeListener();
  addListener();
}

// Only a one-by-one listener receives the flag; an all-at-once listener is replaced as well but
// takes no notice of it.
void TouchEvent::setSwallowsTouches(bool swallows) {
  if (swallows == _swallowsTouches) return;
  _swallowsTouches = swallows;
  if (!_touchEnabled) return;
  removeListener();
  addListener();
}

void TouchEvent::addListener() {
  if (_touchListener) return;
  if (_touchMode == DispatchMode::ONE_BY_ONE) {
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(_swallowsTouches);
    // The call goes through this object, so a derived class's override runs. Its result tells the
    // engine whether this listener claims the touch.
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _touchListener = l;
  } else {
    auto* l = engine::EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
      onTouchesCancelled(t, e);
    };
    _touchListener = l;
  }
  // This reference keeps the listener valid after the dispatcher has let go of it, so
  // removeListener can still ask whether it is registered.
  _touchListener->retain();
  // The node is non-null here because setTouchEnabled refuses without one. A later setTouchNode
  // does not move a listener that is already registered.
  _node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, _node);
}

// Goes to the director's dispatcher instead of the node's, since _node may no longer be valid.
// Without a listener it does nothing, so the destructor can call it in either state.
void TouchEvent::removeListener() {
  if (!_touchListener) return;
  // The node may be gone already: its listeners then went with it.
  if (_touchListener->isRegistered())
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
  engine::safeRelease(_touchListener);
}

bool TouchEvent::onTouchBegan(Touch*, Event*) { return true; }
void TouchEvent::onTouchMoved(Touch*, Event*) {}
void TouchEvent::onTouchEnded(Touch*, Event*) {}
void TouchEvent::onTouchCancelled(Touch*, Event*) {}
void TouchEvent::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void TouchEvent::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void TouchEvent::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void TouchEvent::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
