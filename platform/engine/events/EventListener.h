// Listeners: one-by-one touch listeners, all-at-once touch listeners and
// custom-event listeners. A listener is registered with the dispatcher
// either with a node's scene-graph priority (live only while the node runs,
// removed when the node is destroyed) or with a fixed priority.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {

class Event;
class EventCustom;
class EventDispatcher;
class Node;
class Touch;

class EventListener : public Ref {
 public:
  enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, CUSTOM };

  Type getType() const { return m_type; }
  // The custom event name, or the kind of touch listener.
  const std::string& getListenerID() const { return m_listenerID; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  bool isRegistered() const { return m_registered; }
  bool isPaused() const { return m_paused; }
  Node* getAssociatedNode() const { return m_node; }
  int getFixedPriority() const { return m_fixedPriority; }
  // True when the callbacks a dispatch needs are set.
  virtual bool checkAvailable() const = 0;

 protected:
  EventListener(Type type, std::string listenerID);
  void setListenerID(std::string id) { m_listenerID = std::move(id); }

 private:
  friend class EventDispatcher;
  Type m_type;
  std::string m_listenerID;
  bool m_enabled = true;
  bool m_registered = false;
  bool m_paused = false;
  Node* m_node = nullptr;
  int m_fixedPriority = 0;
  unsigned long long m_registration = 0;
};

// Began answers whether the listener claims the touch; only the claimer
// sees its moved, ended and cancelled. A claimer that swallows stops the
// touch for every listener below it.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  EventListenerTouchOneByOne();
  bool init() { return true; }

  void setSwallowTouches(bool swallow) { m_swallow = swallow; }
  bool isSwallowTouches() const { return m_swallow; }
  bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  std::vector<Touch*> m_claimed;
  bool m_swallow = false;
};

// Each callback gets every touch of the event that no one-by-one listener
// swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
  static EventListenerTouchAllAtOnce* create();
  EventListenerTouchAllAtOnce();
  bool init() { return true; }
  bool checkAvailable() const override;

  Callback onTouchesBegan;
  Callback onTouchesMoved;
  Callback onTouchesEnded;
  Callback onTouchesCancelled;
};

class EventListenerCustom : public EventListener {
 public:
  static EventListenerCustom* create(const std::string& eventName,
                                     const std::function<void(EventCustom*)>& callback);
  EventListenerCustom();
  bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
  bool checkAvailable() const override { return static_cast<bool>(m_callback); }

 private:
  friend class EventDispatcher;
  std::function<void(EventCustom*)> m_callback;
};

}  // namespace engine
