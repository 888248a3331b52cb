#include "Script/CppToLuaHangUp.h"

#include <string>

#include "Base/NeighbourCalls.h"

void to_LuaHangUpStatus(int state) {
  noteNeighbourCall("to_LuaHangUpStatus " + std::to_string(state));
}
