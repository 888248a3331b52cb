// Listener construction; the dispatcher does the rest.
#include "platform/engine/events/EventListener.h"

namespace engine {

EventListener::EventListener(Type type, std::string listenerID)
    : m_type(type), m_listenerID(std::move(listenerID)) {}

// The engine:: qualifier is needed: inside the class, a plain create would name this member
// function instead of the shared helper.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return engine::create<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TOUCH_ONE_BY_ONE, "__touch_one_by_one") {}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return engine::create<EventListenerTouchAllAtOnce>();
}

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce()
    : EventListener(Type::TOUCH_ALL_AT_ONCE, "__touch_all_at_once") {}

// One callback is enough to be offered events; the dispatcher tests the one for the current phase
// itself.
bool EventListenerTouchAllAtOnce::checkAvailable() const {
  return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerCustom* EventListenerCustom::create(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
  return engine::create<EventListenerCustom>(eventName, callback);
}

EventListenerCustom::EventListenerCustom() : EventListener(Type::CUSTOM, "") {}

// An empty name is refused. An empty callback is accepted, but checkAvailable then stays false and
// the dispatcher passes the listener over. The name becomes the listener ID, which dispatch
// compares with the event's name.
bool EventListenerCustom::init(const std::string& eventName,
                               const std::function<void(EventCustom*)>& callback) {
  if (eventName.empty()) return false;
  setListenerID(eventName);
  m_callback = callback;
  return true;
}

}  // namespace engine
