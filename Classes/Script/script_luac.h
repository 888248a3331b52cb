// The Lua host: the one Lua state of the process and every way into it:
// opening it, loading and running script files found through the search
// paths, registering native functions as Lua globals, and calling Lua
// functions by name with a printf-like format of arguments.
//
// Every entry into the state holds m_mutex. It is recursive because a
// running script calls natives that load scripts or call Lua again on the
// same thread ("require" inside a script being run, a button handler that
// opens a window). The state is used from the main thread only.
#pragma once

#include <lua.hpp>
#include <mutex>
#include <string>
#include <vector>

class script_luac {
 public:
  script_luac();
  virtual ~script_luac();
  script_luac(const script_luac&) = delete;
  script_luac& operator=(const script_luac&) = delete;

  // 1 when a state exists afterwards, 0 when none could be created.
  int Open();
  void Close();
  lua_State* GetLuaState() const { return m_pLuaState; }

  void SetPath(const std::string& path) { m_strPath = path; }
  const std::string& GetPath() const { return m_strPath; }
  // Adds the prefix to the file search paths and to the scripts' package
  // path.
  void SetPathPre(const std::string& prefix);
  const std::string& GetPathPre() const { return m_strPathPre; }
  void SetDecryptKey(const std::string& key);

  // Loads and runs a script found through the search paths, plain or
  // enciphered. 1 when it compiled and ran without error; 0 otherwise
  // (missing, unreadable, not compiling, raising an error, or nested too
  // deep in other scripts and calls), with one log line naming the file and
  // the reason.
  int ToExeFile(const std::string& file);
  // Calls the function lying below nArgs pushed arguments and pops them
  // all. The function's result as an integer (booleans as 0 or 1); 0 on
  // any failure. The caller holds the lock.
  int ExecuteFunction(int nArgs);

  // Stores the function as the global `name`, replacing an earlier value.
  void RegFunc(const char* name, lua_CFunction function);
  void RegFuncs(const char* table, const luaL_Reg* functions);

  // Calls the global function `name`, or for "T.f" the field "f" of the
  // global table T (split at the first dot). Each format token reads one
  // argument: b c s i bt si usi ui l ll ul ull d f. A format with any other
  // token is refused before anything is called. -1 when refused, when no
  // such function exists or when the call raised an error; otherwise the
  // function's result as an integer (0 for anything but a number). Every
  // call that reached Lua ends with a full garbage collection. A call
  // nested too deep in other scripts and calls is refused with one log
  // line and gives -1.
  int CallFunc(const std::string& name, const char* format, ...);
  // For a function named from outside (by the server, by a link in a text):
  // true only when the name, looked up as CallFunc does, gives a Lua
  // function (never a C function) of the game's own scripts, reached from a
  // global or from a global table that is no standard library, and not
  // named like one of the loaders (load, loadstring, dofile, require ...).
  bool IsGameFunction(const std::string& name);

 private:
  bool loadScript(const std::vector<unsigned char>& stored, const std::string& chunkName,
                  std::string* error);
  bool runFunction(int nArgs, int* result, std::string* error);
  bool pushFunction(const std::string& name);

  std::recursive_mutex m_mutex;
  lua_State* m_pLuaState = nullptr;
  std::string m_strPath;
  std::string m_strPathPre;
  // Entries into Lua from native code under way (ToExeFile and CallFunc,
  // nested through natives that scripts call); guarded by m_mutex.
  int m_nNesting = 0;
};
