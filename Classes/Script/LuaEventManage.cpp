// The listener registry; dispatch works on a copy so that Lua listeners may
// change the registry, or drop it, while it runs.
#include "Script/LuaEventManage.h"

LuaEventManage* LuaEventManage::m_pLuaEventManage = nullptr;

LuaEventManage* LuaEventManage::getInstance() {
  if (!m_pLuaEventManage) m_pLuaEventManage = new LuaEventManage();
  return m_pLuaEventManage;
}

void LuaEventManage::destroyInstance() {
  delete m_pLuaEventManage;
  m_pLuaEventManage = nullptr;
}

void LuaEventManage::Register(const std::string& window, const std::string& event,
                              const std::string& function) {
  _mapEventList[event][window] = function;
}

// Events left without listeners keep their empty entry.
void LuaEventManage::Unregister(const std::string& window) {
  for (auto& [event, listeners] : _mapEventList) listeners.erase(window);
}

void LuaEventManage::Dispatch(const std::string& event, const Callback& callback) {
  if (!callback) return;
  auto found = _mapEventList.find(event);
  if (found == _mapEventList.end()) return;
  const auto listeners = found->second;
  for (const auto& [window, function] : listeners) callback(function);
}
