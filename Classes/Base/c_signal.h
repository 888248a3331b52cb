// A signal: an ordered list of bound member functions, called in turn.
//
// c_signal<R, A1, A2, A3> holds delegates of the form R (T::*)(A1, A2, A3)
// bound to an object; Nil marks an unused argument position, so
// c_signal<void, Nil, Nil, Nil> holds functions without arguments.
//
// The list is copy-on-write: emit() walks a snapshot, so a delegate may
// connect or disconnect delegates (itself included) while it runs. A
// delegate disconnected during an emit is not called by that emit when its
// turn has not yet come; one connected during an emit is first called by
// the next emit. Copying a signal is cheap and shares the delegates, so a
// copy taken under a lock can be emitted after the lock is released.
// A signal is not locked by itself; its owner guards shared use.
#pragma once

#include <atomic>
#include <memory>
#include <typeinfo>
#include <vector>

struct Nil {};

namespace signal_detail {

template <class R, class... A>
class delegate {
 public:
  virtual ~delegate() = default;
  virtual R call(A... args) const = 0;
  virtual bool same(const delegate& other) const = 0;

  // Cleared when the delegate is disconnected, so snapshots skip it.
  std::atomic<bool> m_alive{true};
};

template <class T, class R, class... A>
class member_delegate final : public delegate<R, A...> {
 public:
  using function = R (T::*)(A...);
  member_delegate(T* obj, function fn) : m_obj(obj), m_fn(fn) {}

  R call(A... args) const override { return (m_obj->*m_fn)(args...); }

  bool same(const delegate<R, A...>& other) const override {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const member_delegate&>(other);
    return o.m_obj == m_obj && o.m_fn == m_fn;
  }

 private:
  T* m_obj;
  function m_fn;
};

template <class R, class... A>
class signal_impl {
 public:
  template <class T>
  void connect(T* obj, R (T::*fn)(A...)) {
    auto next = m_list ? std::make_shared<list_t>(*m_list) : std::make_shared<list_t>();
    next->push_back(std::make_shared<member_delegate<T, R, A...>>(obj, fn));
    m_list = std::move(next);
  }

  // Removes the first delegate equal to (obj, fn); nothing when there is none.
  template <class T>
  void disconnect(T* obj, R (T::*fn)(A...)) {
    if (!m_list) return;
    const member_delegate<T, R, A...> probe(obj, fn);
    for (size_t i = 0; i < m_list->size(); ++i) {
      if (!probe.same(*(*m_list)[i])) continue;
      (*m_list)[i]->m_alive = false;
      auto next = std::make_shared<list_t>(*m_list);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      m_list = next->empty() ? nullptr : std::move(next);
      return;
    }
  }

  // Calls every delegate in connection order; results are dropped.
  void emit(A... args) const {
    const std::shared_ptr<const list_t> list = m_list;
    if (!list) return;
    for (const auto& d : *list)
      if (d->m_alive) d->call(args...);
  }

  bool empty() const { return !m_list; }
  size_t size() const { return m_list ? m_list->size() : 0; }

 private:
  using list_t = std::vector<std::shared_ptr<delegate<R, A...>>>;
  std::shared_ptr<const list_t> m_list;
};

template <class... T>
struct pack {};

// Drops the Nil positions from an argument list.
template <class R, class Done, class... Rest>
struct strip_nil;
template <class R, class... Done>
struct strip_nil<R, pack<Done...>> {
  using type = signal_impl<R, Done...>;
};
template <class R, class... Done, class... Rest>
struct strip_nil<R, pack<Done...>, Nil, Rest...> : strip_nil<R, pack<Done...>, Rest...> {};
template <class R, class... Done, class H, class... Rest>
struct strip_nil<R, pack<Done...>, H, Rest...> : strip_nil<R, pack<Done..., H>, Rest...> {};

}  // namespace signal_detail

template <class R = void, class A1 = Nil, class A2 = Nil, class A3 = Nil>
class c_signal : public signal_detail::strip_nil<R, signal_detail::pack<>, A1, A2, A3>::type {};
