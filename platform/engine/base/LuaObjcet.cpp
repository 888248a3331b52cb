// The set and its mutex are function-local statics, so that objects
// destroyed during static destruction still find them.
#include "platform/engine/base/LuaObjcet.h"

#include <functional>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::set<const Ref*, std::less<>> objects;
};

Registry& registry() {
  static Registry* r = new Registry;  // never destroyed: outlives every object
  return *r;
}

}  // namespace

void LuaObjcet::insert(Ref* object) {
  if (!object) return;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.objects.insert(object);
}

void LuaObjcet::remove(Ref* object) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.objects.erase(object);
}

bool LuaObjcet::isNull(const Ref* object) {
  if (!object) return true;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.objects.find(object) == r.objects.end();
}

size_t LuaObjcet::size() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.objects.size();
}

}  // namespace engine
