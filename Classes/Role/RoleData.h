// A role's attribute store: attribute id to a signed 64-bit value, where
// an id read through operator[] is entered with 0, as in a map. The ids
// the game uses (0 to 255 and 10000 to 10063) live in one flat array that
// a clear only marks unused, so a pooled role's next use enters its
// attributes without allocating; any other id a server sends goes to a map.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>

class RoleData {
 public:
  int64_t& operator[](int id) {
    const int at = flatIndex(id);
    if (at < 0) return m_others[id];
    if (!m_entered[static_cast<size_t>(at)]) {
      m_entered.set(static_cast<size_t>(at));
      m_values[static_cast<size_t>(at)] = 0;
      ++m_flatCount;
    }
    return m_values[static_cast<size_t>(at)];
  }
  // The value, 0 for an id never entered; enters nothing.
  int64_t peek(int id) const {
    const int at = flatIndex(id);
    if (at < 0) {
      auto found = m_others.find(id);
      return found == m_others.end() ? 0 : found->second;
    }
    return m_entered[static_cast<size_t>(at)] ? m_values[static_cast<size_t>(at)] : 0;
  }
  bool contains(int id) const {
    const int at = flatIndex(id);
    return at < 0 ? m_others.contains(id) : m_entered[static_cast<size_t>(at)];
  }
  size_t size() const { return m_flatCount + m_others.size(); }
  bool empty() const { return size() == 0; }
  void clear() {
    m_entered.reset();
    m_flatCount = 0;
    m_others.clear();
  }

 private:
  static constexpr int kLowCount = 256;
  static constexpr int kHighFirst = 10000;
  static constexpr int kHighCount = 64;
  static constexpr size_t kFlat = kLowCount + kHighCount;

  // The id's place in the flat array, or -1.
  static int flatIndex(int id) {
    if (id >= 0 && id < kLowCount) return id;
    if (id >= kHighFirst && id < kHighFirst + kHighCount) return kLowCount + (id - kHighFirst);
    return -1;
  }

  std::array<int64_t, kFlat> m_values{};
  std::bitset<kFlat> m_entered;
  size_t m_flatCount = 0;
  std::map<int, int64_t> m_others;
};
