// An instant action that calls a Lua function by name, with the handle of
// the node it runs on ("%ll"). An empty name calls nothing.
#pragma once

#include <string>

#include "platform/engine/actions/InstantActions.h"

class LuaCallFunc : public engine::ActionInstant {
 public:
  static LuaCallFunc* create(const std::string& name);
  ~LuaCallFunc() override;
  bool init(const std::string& name);
  void update(float t) override;

 private:
  std::string _callFunc;
};
