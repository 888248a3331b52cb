// A standard list that carries its own mutex. The list does not lock by
// itself: every access from a thread other than the owner's is bracketed by
// lock() and unlock() (or a std::lock_guard on the list).
#pragma once

#include <list>

#include "Base/c_mutex.h"

template <class T>
class c_safe_list : public std::list<T> {
 public:
  void lock() { _mutex.lock(); }
  void unlock() { _mutex.unlock(); }

 private:
  c_mutex _mutex;
};
