// Every dispatch works on an ordered, retained copy of the listeners it
// concerns, so listeners may come and go from inside callbacks. The scene
// order is computed from the running scene at each dispatch that needs it.
#include "platform/engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/Event.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Scene.h"

namespace engine {
namespace {

// A node's place in the drawing order; a larger index is drawn later and so lies on top.
struct DrawPlace {
  float globalZ;
  size_t index;
};

// The drawing order: children below zero, the node, then the rest.
void collect_draw_order(const Node* node, std::unordered_map<const Node*, DrawPlace>& out) {
  const auto& children = node->getChildren();
  size_t i = 0;
  // Stops at the first child that is not below zero, so it counts on the children being in
  // ascending local z-order.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    collect_draw_order(children[i], out);
  // The index is the number of nodes already placed. A node with leaf children at -1, 0 and 2
  // gives them 0, 2 and 3 and takes 1 itself.
  out[node] = {node->getGlobalZOrder(), out.size()};
  for (; i < children.size(); ++i) collect_draw_order(children[i], out);
}

// Asked right before each call rather than when the list is built, so a listener that an earlier
// callback removed, paused or disabled is passed over.
bool available(const EventListener* l) {
  return l->isRegistered() && l->isEnabled() && !l->isPaused() && l->checkAvailable();
}

// Gives back the references taken by ordered. For a listener removed during the dispatch this may
// be the last one.
void release_all(std::vector<EventListener*>& listeners) {
  for (auto* l : listeners) l->release();
  listeners.clear();
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// The registration number only rises, so a listener that is removed and added again ranks behind
// its equals.
void EventDispatcher::addListener(EventListener* listener) {
  listener->retain();
  listener->m_registered = true;
  listener->m_registration = ++m_registrations;
  m_listeners.push_back(listener);
}

// The node is kept as a bare pointer without a reference, so its listeners must be removed before
// it is destroyed. A listener can be registered once at a time, since it has room for one node and
// one priority.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node || listener->m_registered) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "EventDispatcher: listener refused (null, no node, or already added)");
    return;
  }
  listener->m_node = node;
  // Zero is the mark by which sortForDispatch recognises a scene-graph listener.
  listener->m_fixedPriority = 0;
  // A node that is not running yet gets a paused listener; resumeEventListenersForTarget makes it
  // live.
  listener->m_paused = !node->isRunning();
  addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
  if (!listener || fixedPriority == 0 || listener->m_registered) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "EventDispatcher: listener refused (null, priority 0, or already added)");
    return;
  }
  listener->m_node = nullptr;
  listener->m_fixedPriority = fixedPriority;
  listener->m_paused = false;
  addListener(listener);
}

// Priority 1 places it after negative priorities and scene-graph listeners. The null check covers
// a failed create, and the caller then gets null.
EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
  EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
  if (listener) addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

// Clearing m_registered makes a dispatch in progress skip the listener, and clearing the claims
// keeps old touches from reaching it if it is added again. The release comes last because it may
// destroy the listener.
void EventDispatcher::removeAt(size_t index) {
  EventListener* l = m_listeners[index];
  m_listeners.erase(m_listeners.begin() + static_cast<std::ptrdiff_t>(index));
  l->m_registered = false;
  l->m_node = nullptr;
  if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
    static_cast<EventListenerTouchOneByOne*>(l)->m_claimed.clear();
  l->release();
}

// Searches by pointer value, so a listener that is not held, or null, is ignored.
void EventDispatcher::removeEventListener(EventListener* listener) {
  auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (it != m_listeners.end()) removeAt(static_cast<size_t>(it - m_listeners.begin()));
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
  // Runs backwards, so erasing at i does not shift the indexes still to be visited.
  for (size_t i = m_listeners.size(); i-- > 0;)
    if (m_listeners[i]->m_node == target) removeAt(i);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
  for (size_t i = m_listeners.size(); i-- > 0;) {
    EventListener* l = m_listeners[i];
    // The type is tested too, because touch listeners also carry an ID that an event name could
    // match.
    if (l->getType() == EventListener::Type::CUSTOM && l->getListenerID() == eventName) removeAt(i);
  }
}

void EventDispatcher::removeAllEventListeners() {
  while (!m_listeners.empty()) removeAt(m_listeners.size() - 1);
}

// Uses m_paused and not m_enabled, so a later resume does not switch on a listener that was
// disabled by hand.
void EventDispatcher::pauseEventListenersForTarget(Node* target) {
  for (auto* l : m_listeners)
    if (l->m_node == target) l->m_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* target) {
  for (auto* l : m_listeners)
    if (l->m_node == target) l->m_paused = false;
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
  return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

// A null id takes every listener of the type, as touch dispatch does; custom dispatch passes the
// event name. The caller must hand the result to release_all, or the references leak.
std::vector<EventListener*> EventDispatcher::ordered(int type, const std::string* id) const {
  std::vector<EventListener*> out;
  for (auto* l : m_listeners)
    if (static_cast<int>(l->getType()) == type && (!id || l->getListenerID() == *id))
      out.push_back(l);
  // A single listener needs no order, which also spares the walk through the scene.
  if (out.size() > 1) sortForDispatch(out);
  for (auto* l : out) l->retain();
  return out;
}

// Walks the running scene only when a scene-graph listener needs its place.
void EventDispatcher::sortForDispatch(std::vector<EventListener*>& out) {
  std::unordered_map<const Node*, DrawPlace> places;
  bool sceneGraph =
      std::any_of(out.begin(), out.end(), [](auto* l) { return l->m_fixedPriority == 0; });
  // With no running scene the map stays empty, and every scene-graph listener falls into the band
  // for nodes outside the tree.
  Scene* scene = sceneGraph ? Director::getInstance()->getRunningScene() : nullptr;
  if (scene) collect_draw_order(scene, places);
  // Sort keys: the band (negative fixed, scene graph in the tree, scene
  // graph outside it, positive fixed), then the place within the band.
  auto band = [&places](const EventListener* l) {
    // Fixed priority -5 gives band 0, a node in the running scene 1, a node outside it 2, and
    // fixed priority 3 gives band 3.
    if (l->m_fixedPriority < 0) return 0;
    if (l->m_fixedPriority > 0) return 3;
    return places.contains(l->m_node) ? 1 : 2;
  };
  std::stable_sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
    int ba = band(a), bb = band(b);
    if (ba != bb) return ba < bb;
    if (ba == 1) {
      const DrawPlace& pa = places.at(a->m_node);
      const DrawPlace& pb = places.at(b->m_node);
      // Both comparisons are reversed against drawing order, so what is drawn last is asked first.
      // Listeners on the same node tie here and fall through to the order of adding.
      if (pa.globalZ != pb.globalZ) return pa.globalZ > pb.globalZ;
      if (pa.index != pb.index) return pa.index > pb.index;
    }
    // Decides only within the two fixed bands; scene-graph listeners all have 0 here.
    if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
    return a->m_registration < b->m_registration;
  });
}

// The type tag alone picks the cast, so an event tagged TOUCH must be an EventTouch and any other
// an EventCustom. The enabled flag is read only here, so switching it off in a callback does not
// cut short the dispatch in progress.
void EventDispatcher::dispatchEvent(Event* event) {
  if (!event || !m_enabled) return;
  if (event->getType() == Event::Type::TOUCH)
    dispatchTouch(static_cast<EventTouch*>(event));
  else
    dispatchCustom(static_cast<EventCustom*>(event));
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
  // The event lives on the stack, so a listener must not keep the pointer after its callback
  // returns.
  EventCustom event(eventName);
  event.setUserData(userData);
  dispatchEvent(&event);
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
  auto listeners = ordered(static_cast<int>(EventListener::Type::CUSTOM), &event->getEventName());
  for (auto* l : listeners) {
    // Leaves the loop rather than the function, so the retained listeners are still released.
    if (event->isStopped()) break;
    if (!available(l)) continue;
    event->setCurrentTarget(l->getAssociatedNode());
    auto callback = static_cast<EventListenerCustom*>(l)->m_callback;
    callback(event);
  }
  release_all(listeners);
}

// Offers one touch to the one-by-one listeners; true when it was swallowed.
bool EventDispatcher::offerTouch(EventTouch* event, Touch* touch,
                                 const std::vector<EventListener*>& listeners) {
  auto code = event->getEventCode();
  for (auto* base : listeners) {
    // A stopped event counts as swallowed, which keeps the touch out of the list for all-at-once
    // listeners.
    if (event->isStopped()) return true;
    auto* l = static_cast<EventListenerTouchOneByOne*>(base);
    if (code == EventTouch::EventCode::BEGAN) {
      if (!available(l)) continue;
      event->setCurrentTarget(l->getAssociatedNode());
      // A copy, so the callback may replace onTouchBegan while it is running. available has
      // already made sure it is set.
      auto began = l->onTouchBegan;
      bool claimed = began(touch, event);
      if (!claimed) continue;
      // The callback may have removed its own listener. removeAt has then cleared the claims, and
      // storing one now would leave a stale touch behind.
      if (l->isRegistered()) l->m_claimed.push_back(touch);
      if (l->isSwallowTouches()) return true;
      continue;
    }
    auto it = std::find(l->m_claimed.begin(), l->m_claimed.end(), touch);
    if (it == l->m_claimed.end()) continue;
    bool finishing = code != EventTouch::EventCode::MOVED;
    // Dropped before the handler runs, since a handler that removes the listener would invalidate
    // the iterator, and dropped even when the listener is unavailable, so the claim does not
    // outlive the touch.
    if (finishing) l->m_claimed.erase(it);
    if (available(l)) {
      event->setCurrentTarget(l->getAssociatedNode());
      auto handler = code == EventTouch::EventCode::MOVED   ? l->onTouchMoved
                     : code == EventTouch::EventCode::ENDED ? l->onTouchEnded
                                                            : l->onTouchCancelled;
      if (handler) handler(touch, event);
    }
    // Outside the availability test: a paused or disabled claimer gets no callback but still keeps
    // its touch from the listeners below.
    if (l->isSwallowTouches()) return true;
  }
  return false;
}

// Each touch goes through the one-by-one listeners separately. If the event holds touches A and B
// and A is swallowed, the all-at-once listeners receive only B, in a single call.
void EventDispatcher::dispatchTouch(EventTouch* event) {
  auto oneByOne = ordered(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE), nullptr);
  std::vector<Touch*> rest;
  for (Touch* touch : event->getTouches())
    if (!offerTouch(event, touch, oneByOne)) rest.push_back(touch);
  // Released before the early return below, so that path leaks no references.
  release_all(oneByOne);
  if (rest.empty() || event->isStopped()) return;
  auto allAtOnce = ordered(static_cast<int>(EventListener::Type::TOUCH_ALL_AT_ONCE), nullptr);
  for (auto* base : allAtOnce) {
    if (event->isStopped()) break;
    if (!available(base)) continue;
    auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
    event->setCurrentTarget(l->getAssociatedNode());
    // checkAvailable promises only that one of the four callbacks is set, so the one for this
    // phase may be empty and is tested before the call.
    EventListenerTouchAllAtOnce::Callback callback;
    switch (event->getEventCode()) {
      case EventTouch::EventCode::BEGAN:
        callback = l->onTouchesBegan;
        break;
      case EventTouch::EventCode::MOVED:
        callback = l->onTouchesMoved;
        break;
      case EventTouch::EventCode::ENDED:
        callback = l->onTouchesEnded;
        break;
      case EventTouch::EventCode::CANCELLED:
        callback = l->onTouchesCancelled;
        break;
    }
    if (callback) callback(rest, event);
  }
  release_all(allAtOnce);
}

}  // namespace engine
