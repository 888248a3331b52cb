// The remove-self action (with cleanup) that first calls a Lua function by
// name with the handle of its node ("%ll"), while the node is still in the
// tree. An empty name calls nothing.
#pragma once

#include <string>

#include "platform/engine/actions/InstantActions.h"

class LuaRemoveSelf : public engine::RemoveSelf {
 public:
  static LuaRemoveSelf* create(const std::string& name);
  ~LuaRemoveSelf() override;
  bool init(const std::string& name);
  void update(float t) override;

 private:
  std::string _callFunc;
};
