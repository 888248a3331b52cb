// What the screen bindings share beyond the host's readers: the handle
// check down to a widget kind, and the pushes of their usual results.
// Handles follow the host's rule (lua_get_objcet); the kind code then
// picks the class a binding may treat the node as.
#pragma once

#include <climits>
#include <lua.hpp>
#include <string>

#include "Base/TextEncoding.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/Node.h"

namespace bindings {

// Any live scene node, or null.
inline engine::Node* nodeArg(lua_State* L, int index) {
  return lua_get_objcet_as<engine::Node>(L, index);
}

// A live node of the given kind cast to its class, or null.
template <class T>
T* widgetArg(lua_State* L, int index, unsigned char kind) {
  engine::Node* node = nodeArg(L, index);
  return node && node->GetNodeType() == kind ? dynamic_cast<T*>(node) : nullptr;
}

// A name argument: GBK text from the script, UTF-8 for the native side
// ("" when it does not convert, so that a lookup by it finds nothing).
inline std::string nameArg(lua_State* L, int index) { return GBKToUTF8(LuaGetString(L, index)); }

// A registered object's number pushed without entering the live set: it
// works as a handle only when a binding handed the object over before.
inline void pushAddress(lua_State* L, const engine::Ref* object) {
  lua_pushnumber(L, static_cast<lua_Number>(lua_objcet_handle(object)));
}

inline int pushInts(lua_State* L, int a, int b) {
  lua_pushinteger(L, a);
  lua_pushinteger(L, b);
  return 2;
}

inline int pushNumbers(lua_State* L, double a, double b) {
  lua_pushnumber(L, a);
  lua_pushnumber(L, b);
  return 2;
}

// The create bindings' one result: the new object's handle, or 0.
inline int pushCreated(lua_State* L, engine::Ref* object) {
  lua_push_objcet(L, object);
  return 1;
}

// A float read as an integer: truncated toward zero, held within int.
inline int truncated(float value) {
  if (!(value > -2147483648.0f)) return value != value ? 0 : INT_MIN;
  if (value >= 2147483648.0f) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace bindings
