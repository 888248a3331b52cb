// The singleton of the Lua host; constructing it opens the state.
#include "Script/LuaControl.h"

LuaControl* LuaControl::m_pObject = nullptr;

LuaControl::LuaControl() { Open(); }

LuaControl* LuaControl::GetInstance() {
  if (!m_pObject) m_pObject = new LuaControl();
  return m_pObject;
}

void LuaControl::DestroyInstance() {
  delete m_pObject;
  m_pObject = nullptr;
}
