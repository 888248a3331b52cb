// The list is swapped out under the lock and released outside it, so that a
// destructor may autorelease (or create) other objects.
#include "platform/engine/base/AutoreleasePool.h"

#include <algorithm>

#include "platform/engine/base/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
  if (!object) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_objects.push_back(object);
}

void AutoreleasePool::clear() {
  std::vector<Ref*> drained;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    drained.swap(m_objects);
  }
  for (Ref* object : drained) object->release();
  // The list keeps its room for the next frame, unless a release added to
  // it meanwhile.
  drained.clear();
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_objects.empty()) m_objects.swap(drained);
}

bool AutoreleasePool::contains(const Ref* object) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

size_t AutoreleasePool::size() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_objects.size();
}

}  // namespace engine
