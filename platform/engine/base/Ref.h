// The reference-counted base object of every engine object. A new object has
// one reference; retain adds one, release takes one and destroys the object
// when none is left. Every owner (parents, running actions, composites, the
// autorelease pool, sprites with their frames and textures) goes through the
// virtual retain and release, so subclasses can count their own use.
// The count is atomic: loader threads retain and release textures too.
#pragma once

#include <atomic>
#include <new>
#include <utility>

namespace engine {

class Ref {
 public:
  // Retain and release come first among the virtual operations, ahead of
  // the destructor.
  virtual void retain();
  virtual void release();
  // Leaves the live-object registry before anything else happens.
  virtual ~Ref();

  // Hands one reference to the autorelease pool, which gives it back when
  // the frame ends.
  Ref* autorelease();
  unsigned int getReferenceCount() const;

  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

 protected:
  Ref();
  // The base release, for overrides that act after it: drops one reference,
  // destroys the object when none is left, and says how many are left (0:
  // the object is gone).
  unsigned int dropReference();

 private:
  std::atomic<unsigned int> m_referenceCount{1};
};

// Two-phase construction: allocate, run init on the new object, and hand it
// back autoreleased; when init fails the object is deleted and the result is
// null.
template <class T, class Init>
T* createWith(Init&& init) {
  T* object = new (std::nothrow) T();
  if (!object) return nullptr;
  if (!init(object)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

template <class T, class... Args>
T* create(Args&&... args) {
  return createWith<T>([&](T* object) { return object->init(std::forward<Args>(args)...); });
}

// Holds one reference for a scope, so that a callback dropping the object's
// other owners cannot destroy it in the middle of its own handling.
class KeepAlive {
 public:
  explicit KeepAlive(Ref* object) : m_object(object) { m_object->retain(); }
  ~KeepAlive() { m_object->release(); }
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;

 private:
  Ref* m_object;
};

// Releases and forgets a held reference; safe on null.
template <class T>
void safeRelease(T*& object) {
  if (object) object->release();
  object = nullptr;
}

}  // namespace engine
