// An ordered array of reference-counted objects; it holds one reference on
// each element while the element is in it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {

class RefArray : public Ref {
 public:
  static RefArray* create();
  ~RefArray() override;

  bool init() { return true; }
  void addObject(Ref* object);
  // Null when the index is out of range.
  Ref* getObjectAtIndex(size_t index) const;
  void removeObjectAtIndex(size_t index);
  void removeAllObjects();
  size_t count() const { return m_objects.size(); }
  const std::vector<Ref*>& objects() const { return m_objects; }

 private:
  std::vector<Ref*> m_objects;
};

}  // namespace engine
