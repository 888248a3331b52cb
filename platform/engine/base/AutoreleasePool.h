// The autorelease pool: it holds one reference of every object handed to it
// and gives them back when the main loop drains it, once per frame, after
// everything else. An object nobody retained by then is destroyed.
// Objects autoreleased while the pool drains wait for the next drain.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();

  void addObject(Ref* object);
  // Releases every object once, in the order they were added.
  void clear();
  bool contains(const Ref* object) const;
  size_t size() const;

 private:
  AutoreleasePool() = default;

  mutable std::mutex m_mutex;
  std::vector<Ref*> m_objects;
};

}  // namespace engine
