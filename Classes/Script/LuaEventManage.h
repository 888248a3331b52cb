// Named UI events: each script window registers at most one Lua function
// per event name, and a feature manager dispatches an event to every
// listening window, in the byte order of the window names. A window's
// listeners go when the window is destroyed; the whole registry goes when
// the script UI bridge clears its data on a scene change. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

class LuaEventManage {
 public:
  // Event name to (window name to Lua function name).
  using MapEventList = std::map<std::string, std::map<std::string, std::string>>;
  // Called once per listener with its Lua function name; it makes the call
  // with the arguments the raiser chose.
  using Callback = std::function<void(const std::string& luaFunction)>;

  static LuaEventManage* getInstance();
  // The next getInstance starts empty.
  static void destroyInstance();

  // Sets the window's function for the event, replacing an earlier one.
  void Register(const std::string& window, const std::string& event, const std::string& function);
  // Removes the window from every event.
  void Unregister(const std::string& window);
  // Calls the callback for every listener of the event, from a copy of the
  // listeners: those registered or removed meanwhile change only later
  // dispatches.
  void Dispatch(const std::string& event, const Callback& callback);

 private:
  LuaEventManage() = default;

  MapEventList _mapEventList;
  static LuaEventManage* m_pLuaEventManage;
};
