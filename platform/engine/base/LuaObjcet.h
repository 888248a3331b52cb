// The registry of live objects handed to scripts: an ordered set of object
// pointers. A script handle is accepted only while its object is in the set;
// the base object's destructor removes the object, so a destroyed object is
// refused at once. Insertion ignores null and repeats.
// Objects may die on loader threads, so the set is guarded by a mutex.
#pragma once

#include <cstddef>

namespace engine {

class Ref;

class LuaObjcet {
 public:
  static void insert(Ref* object);
  static void remove(Ref* object);
  // True when the pointer is not in the set (never handed out, or destroyed).
  static bool isNull(const Ref* object);
  static size_t size();

  LuaObjcet() = delete;
};

}  // namespace engine
