// The one checked reader of received messages. A handler never casts the
// s_net_cmd it is given; it asks for a view of the packed struct it
// expects, and the view checks the message's `size` before anything is
// read. A message too short for what it must hold, or whose count announces
// more entries than follow, is refused with one log line naming the
// message, and the handler returns:
//
//   // A message of fixed size: the struct, or none.
//   auto* m = net_view<NET_SIS_x>(cmd, "NET_SIS_x");
//   if (!m) return 0;
//
//   // A counted tail: `n_num` entries of `IdName` must follow the head.
//   auto v = net_view_tail(cmd, "NET_SIS_y", &NET_SIS_y::n_num, &NET_SIS_y::IdName);
//   if (!v) return 0;
//   for (tagRoleIDName e : v) ...   // v->nUserData reads the head
//
//   // The same, reading only the entries that fit when the count lies.
//   net_view_tail(cmd, "NET_SIS_y", &NET_SIS_y::n_num, &NET_SIS_y::IdName, net_overrun::clamp);
//
//   // A message with an _ex twin, read in the layout its id names.
//   net_view_either<NET_SIS_a, NET_SIS_a_ex>(cmd, "NET_SIS_a", "NET_SIS_a_ex",
//                                            [](const auto& m) { ... });
//
//   // A tail that runs to the end of the message (a text, a JSON body).
//   auto t = net_view_tail(cmd, "NET_SIS_z", &NET_SIS_z::szName);
//   std::u16string name(t.begin(), t.end());
//
// A tail is the struct's last member, declared with one element; the head
// is everything before it. A count may be any integer field of the head; a
// negative count lies like one too large (with clamp it reads as none).
// Bytes after the announced entries are allowed and ignored, as is a part
// of an entry at the end of a tail that runs to the end. Entries are read
// by value, so they may sit at any offset. The caller guarantees that the
// buffer holds `size` bytes (the client's framing does).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "Base/message_id.h"
#include "Base/s_net_cmd.h"

// What a counted tail whose count passes the end of the message gives.
enum class net_overrun {
  drop,   // no view: the message is refused
  clamp,  // the entries that fit
};

// Reads the entries of a tail one by one, by value: an entry may sit at
// any offset of a packed message, so no pointer to one is ever handed out.
template <class E>
class net_entry_iterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = E;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = E;

  net_entry_iterator() = default;
  explicit net_entry_iterator(const unsigned char* at) : m_at(at) {}

  E operator*() const {
    E entry{};
    std::memcpy(&entry, m_at, sizeof entry);
    return entry;
  }
  net_entry_iterator& operator++() {
    m_at += sizeof(E);
    return *this;
  }
  net_entry_iterator operator++(int) {
    net_entry_iterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const net_entry_iterator& other) const = default;

 private:
  const unsigned char* m_at = nullptr;
};

// The head of a message and its tail of `E` entries; false when refused.
template <class T, class E>
class net_tail {
 public:
  using iterator = net_entry_iterator<E>;

  net_tail() = default;
  net_tail(const T* msg, const unsigned char* items, uint32_t count)
      : m_msg(msg), m_items(items), m_count(count) {}

  explicit operator bool() const { return m_msg != nullptr; }
  const T* operator->() const { return m_msg; }
  const T* head() const { return m_msg; }

  iterator begin() const { return iterator(m_items); }
  iterator end() const { return iterator(m_items + size_t{m_count} * sizeof(E)); }
  uint32_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  E operator[](uint32_t i) const { return *iterator(m_items + size_t{i} * sizeof(E)); }
  // The tail's bytes: size() * sizeof(E) of them.
  const unsigned char* bytes() const { return m_items; }

 private:
  const T* m_msg = nullptr;
  const unsigned char* m_items = nullptr;
  uint32_t m_count = 0;
};

namespace net_view_detail {

void log_short(const char* name, uint32_t size, size_t needed);
void log_overrun(const char* name, long long announced, uint32_t fits, net_overrun overrun);
void log_overrun(const char* name, unsigned long long announced, uint32_t fits,
                 net_overrun overrun);

template <class T>
void check_struct() {
  static_assert(std::is_base_of_v<s_net_cmd, T> || std::is_same_v<s_net_cmd, T>,
                "a message struct begins with s_net_cmd");
  static_assert(std::is_trivially_copyable_v<T>, "a message struct is plain bytes");
  static_assert(alignof(T) == 1, "a message struct is byte-packed");
}

// Where the member starts, measured on an aligned object of the struct.
template <class T, class M>
size_t offset_of(M T::*member) {
  alignas(std::max_align_t) static const T probe{};
  return static_cast<size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                             reinterpret_cast<const char*>(&probe));
}

template <class T>
const unsigned char* tail_of(const T* msg, size_t head) {
  return reinterpret_cast<const unsigned char*>(msg) + head;
}

}  // namespace net_view_detail

// The message as T when it holds all of T; otherwise none, and one line.
template <class T>
const T* net_view(const s_net_cmd* cmd, const char* name) {
  net_view_detail::check_struct<T>();
  if (cmd->size >= sizeof(T)) return reinterpret_cast<const T*>(cmd);
  net_view_detail::log_short(name, cmd->size, sizeof(T));
  return nullptr;
}

// The head of T and the `count` entries of `tail` that follow it.
template <class T, class C, class E, size_t N>
net_tail<T, E> net_view_tail(const s_net_cmd* cmd, const char* name, C T::*count, E (T::*tail)[N],
                             net_overrun overrun = net_overrun::drop) {
  net_view_detail::check_struct<T>();
  static_assert(std::is_integral_v<C>, "a count is an integer");
  static_assert(std::is_trivially_copyable_v<E>, "an entry is plain bytes");
  const size_t head = net_view_detail::offset_of(tail);
  if (cmd->size < head) {
    net_view_detail::log_short(name, cmd->size, head);
    return {};
  }
  const T* msg = reinterpret_cast<const T*>(cmd);
  const unsigned char* items = net_view_detail::tail_of(msg, head);
  const auto fits = static_cast<uint32_t>((cmd->size - head) / sizeof(E));
  C announced;  // read by bytes: in a packed head it may sit at any offset
  std::memcpy(&announced, reinterpret_cast<const char*>(cmd) + net_view_detail::offset_of(count),
              sizeof announced);
  bool negative = false;
  if constexpr (std::is_signed_v<C>) negative = announced < 0;
  if (!negative && static_cast<std::make_unsigned_t<C>>(announced) <= fits)
    return {msg, items, static_cast<uint32_t>(announced)};
  if constexpr (std::is_signed_v<C>)
    net_view_detail::log_overrun(name, static_cast<long long>(announced), fits, overrun);
  else
    net_view_detail::log_overrun(name, static_cast<unsigned long long>(announced), fits, overrun);
  if (overrun == net_overrun::drop) return {};
  return {msg, items, negative ? 0u : fits};
}

// The head of T and every whole entry of `tail` up to the end of the message.
template <class T, class E, size_t N>
net_tail<T, E> net_view_tail(const s_net_cmd* cmd, const char* name, E (T::*tail)[N]) {
  net_view_detail::check_struct<T>();
  static_assert(std::is_trivially_copyable_v<E>, "an entry is plain bytes");
  const size_t head = net_view_detail::offset_of(tail);
  if (cmd->size < head) {
    net_view_detail::log_short(name, cmd->size, head);
    return {};
  }
  const T* msg = reinterpret_cast<const T*>(cmd);
  return {msg, net_view_detail::tail_of(msg, head),
          static_cast<uint32_t>((cmd->size - head) / sizeof(E))};
}

// The message carries the id of this name (a handler bound to a message
// and its _ex twin tells them apart by it).
inline bool net_named(const s_net_cmd* cmd, const char* name) {
  return cmd->id == message_id_crc(name);
}

// A message with an _ex twin: `apply` gets the view of Plain when the id is
// the plain name's, of Wide when it is the twin's; any other message, or
// one too short for its layout, is not read.
template <class Plain, class Wide, class Apply>
void net_view_either(const s_net_cmd* cmd, const char* plain, const char* wide, Apply apply) {
  if (net_named(cmd, wide)) {
    if (const Wide* m = net_view<Wide>(cmd, wide)) apply(*m);
  } else if (net_named(cmd, plain)) {
    if (const Plain* m = net_view<Plain>(cmd, plain)) apply(*m);
  }
}
