#include "Script/LoadGameToLua.h"

#include "Base/NeighbourCalls.h"

LoadGameToLua* LoadGameToLua::getInstance() {
  static LoadGameToLua instance;
  return &instance;
}

void LoadGameToLua::Init() { noteNeighbourCall("LoadGameToLua::Init"); }
