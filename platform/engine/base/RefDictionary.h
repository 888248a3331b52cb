// A dictionary of reference-counted objects under text keys and under
// integer keys (two separate key spaces). It holds one reference on each
// value; replacing or removing a value releases it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {

class RefDictionary : public Ref {
 public:
  static RefDictionary* create();
  ~RefDictionary() override;

  bool init() { return true; }
  void setObject(Ref* object, const std::string& key);
  void setObject(Ref* object, int key);
  // Null when the key is missing.
  Ref* objectForKey(const std::string& key) const;
  Ref* objectForKey(int key) const;
  void removeObjectForKey(const std::string& key);
  void removeObjectForKey(int key);
  void removeAllObjects();
  size_t count() const { return m_byText.size() + m_byInt.size(); }
  std::vector<std::string> allTextKeys() const;
  std::vector<int> allIntKeys() const;

 private:
  std::map<std::string, Ref*> m_byText;
  std::map<int, Ref*> m_byInt;
};

}  // namespace engine
