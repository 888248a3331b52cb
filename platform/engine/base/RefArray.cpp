// Elements are released in order when the array goes.
#include "platform/engine/base/RefArray.h"

namespace engine {

// Keeps objects alive in insertion order with one reference per entry, so an object added twice is
// held twice and one removal gives back one.
RefArray* RefArray::create() { return engine::create<RefArray>(); }

RefArray::~RefArray() { removeAllObjects(); }

void RefArray::addObject(Ref* object) {
  if (!object) return;
  object->retain();
  m_objects.push_back(object);
}

Ref* RefArray::getObjectAtIndex(size_t index) const {
  return index < m_objects.size() ? m_objects[index] : nullptr;
}

void RefArray::removeObjectAtIndex(size_t index) {
  if (index >= m_objects.size()) return;
  Ref* object = m_objects[index];
  m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(index));
  object->release();
}

void RefArray::removeAllObjects() {
  // The list is emptied before any release, so a destructor that calls back into this array cannot
  // disturb the loop.
  std::vector<Ref*> objects;
  objects.swap(m_objects);
  for (Ref* object : objects) object->release();
}

}  // namespace engine
