// A standard ordered map that carries its own mutex. Like c_safe_list it
// does not lock by itself; callers bracket shared access with lock()/unlock().
#pragma once

#include <map>

#include "Base/c_mutex.h"

template <class K, class V>
class c_safe_map : public std::map<K, V> {
 public:
  void lock() { _mutex.lock(); }
  void unlock() { _mutex.unlock(); }

 private:
  c_mutex _mutex;
};
