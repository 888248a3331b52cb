// The last release destroys the object; the acquire-release order makes
// every earlier write to it visible to the thread that destroys it.
#include "platform/engine/base/Ref.h"

#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/base/LuaObjcet.h"

namespace engine {

Ref::Ref() = default;

Ref::~Ref() { LuaObjcet::remove(this); }

void Ref::retain() { m_referenceCount.fetch_add(1, std::memory_order_relaxed); }

void Ref::release() { dropReference(); }

unsigned int Ref::dropReference() {
  unsigned int left = m_referenceCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) delete this;
  return left;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

unsigned int Ref::getReferenceCount() const {
  return m_referenceCount.load(std::memory_order_relaxed);
}

}  // namespace engine
