// The new value is retained before the old one is released, so setting an
// object under the key it already has keeps it alive.
#include "platform/engine/base/RefDictionary.h"

namespace engine {
namespace {

// Implements a dictionary over two ordered maps, one for text keys and one for integer keys, so
// "5" and 5 are separate entries. The three templates carry the reference counting for both maps,
// and the public overloads only choose the map. Lookups hand out the stored pointer without a
// retain, so a caller that keeps it past the entry's life must retain it.
template <class Map, class Key>
void set_in(Map& map, Ref* object, const Key& key) {
  if (!object) return;
  object->retain();
  // The emplace inserts only when the key is absent; otherwise the map is unchanged and the
  // iterator points at the existing entry, which is swapped below.
  auto [it, added] = map.emplace(key, object);
  if (added) return;
  Ref* old = it->second;
  it->second = object;
  old->release();
}

template <class Map, class Key>
Ref* find_in(const Map& map, const Key& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

template <class Map, class Key>
void remove_from(Map& map, const Key& key) {
  auto it = map.find(key);
  if (it == map.end()) return;
  Ref* old = it->second;
  // Erased before the release, because the release may run a destructor that uses this dictionary
  // again.
  map.erase(it);
  old->release();
}

}  // namespace

RefDictionary* RefDictionary::create() { return engine::create<RefDictionary>(); }

RefDictionary::~RefDictionary() { removeAllObjects(); }

void RefDictionary::setObject(Ref* object, const std::string& key) {
  set_in(m_byText, object, key);
}

void RefDictionary::setObject(Ref* object, int key) { set_in(m_byInt, object, key); }

Ref* RefDictionary::objectForKey(const std::string& key) const { return find_in(m_byText, key); }

Ref* RefDictionary::objectForKey(int key) const { return find_in(m_byInt, key); }

void RefDictionary::removeObjectForKey(const std::string& key) { remove_from(m_byText, key); }

void RefDictionary::removeObjectForKey(int key) { remove_from(m_byInt, key); }

void RefDictionary::removeAllObjects() {
  // Both maps are moved out first, so releases run against an already empty dictionary.
  std::map<std::string, Ref*> byText;
  std::map<int, Ref*> byInt;
  byText.swap(m_byText);
  byInt.swap(m_byInt);
  for (auto& [key, object] : byText) object->release();
  for (auto& [key, object] : byInt) object->release();
}

std::vector<std::string> RefDictionary::allTextKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, object] : m_byText) keys.push_back(key);
  return keys;
}

std::vector<int> RefDictionary::allIntKeys() const {
  std::vector<int> keys;
  for (const auto& [key, object] : m_byInt) keys.push_back(key);
  return keys;
}

}  // namespace engine
