// The event dispatcher: touch and custom events go to their listeners,
// synchronously, in priority order.
//
// Priority order: listeners with a negative fixed priority (lowest first),
// then scene-graph listeners topmost first (reverse drawing order of the
// running scene: higher global z-order, then later drawn), then listeners
// with a positive fixed priority. Scene-graph listeners whose node is not
// in the running scene rank below every node that is, in the order they
// were added. Equal priorities keep the order of adding. Visibility is not
// tested. Paused (node not running) and disabled listeners are passed over.
//
// Listeners may be added and removed while an event is being dispatched: a
// removed listener is not called again, an added one takes part from the
// next event.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The dispatcher holds one reference on each listener it has.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Fixed priority 0 is kept for the scene graph and is refused.
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  // A custom listener at fixed priority 1.
  EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                              const std::function<void(EventCustom*)>& callback);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* target);
  void removeCustomEventListeners(const std::string& eventName);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(Node* target);
  void resumeEventListenersForTarget(Node* target);
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  bool hasEventListener(const EventListener* listener) const;
  size_t getListenerCount() const { return m_listeners.size(); }

  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

 private:
  void addListener(EventListener* listener);
  void removeAt(size_t index);
  // The listeners of one kind in priority order, each retained.
  std::vector<EventListener*> ordered(int type, const std::string* listenerID) const;
  static void sortForDispatch(std::vector<EventListener*>& out);
  void dispatchTouch(EventTouch* event);
  bool offerTouch(EventTouch* event, Touch* touch, const std::vector<EventListener*>& listeners);
  void dispatchCustom(EventCustom* event);

  std::vector<EventListener*> m_listeners;
  unsigned long long m_registrations = 0;
  bool m_enabled = true;
};

}  // namespace engine
