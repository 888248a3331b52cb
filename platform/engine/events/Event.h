// Events handed to listeners: touch events with their touches, and custom
// events with a name and a user pointer that is valid only while the event
// is being dispatched.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;
class Touch;

class Event {
 public:
  enum class Type { TOUCH, CUSTOM };

  explicit Event(Type type) : m_type(type) {}
  virtual ~Event() = default;

  Type getType() const { return m_type; }
  // Later listeners are not offered the event.
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }
  // The node of the listener being called (null for fixed-priority ones).
  Node* getCurrentTarget() const { return m_currentTarget; }
  void setCurrentTarget(Node* node) { m_currentTarget = node; }

 private:
  Type m_type;
  bool m_stopped = false;
  Node* m_currentTarget = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

  EventTouch(EventCode code, std::vector<Touch*> touches)
      : Event(Type::TOUCH), m_code(code), m_touches(std::move(touches)) {}

  EventCode getEventCode() const { return m_code; }
  const std::vector<Touch*>& getTouches() const { return m_touches; }

 private:
  EventCode m_code;
  std::vector<Touch*> m_touches;
};

class EventCustom : public Event {
 public:
  explicit EventCustom(std::string name) : Event(Type::CUSTOM), m_name(std::move(name)) {}

  const std::string& getEventName() const { return m_name; }
  void setUserData(void* data) { m_userData = data; }
  void* getUserData() const { return m_userData; }

 private:
  std::string m_name;
  void* m_userData = nullptr;
};

}  // namespace engine
