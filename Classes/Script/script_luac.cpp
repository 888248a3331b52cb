// A script's chunk name is the file name as the caller gave it, so Lua's
// messages name scripts the way the game refers to them.
#include "Script/script_luac.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Script/CallFormat.h"
#include "Script/LuaBaseLib.h"
#include "Script/LuaDefine.h"
#include "Script/ScriptText.h"
#include "Tools/AesTool.h"
#include "Tools/LogOut.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Console.h"
#include "platform/engine/base/EngineLog.h"

namespace {

constexpr const char* kLogTag = "script_luac";
// Deep call chains from native code never need to grow the stack. LuaJIT
// refuses to reserve more than LUAI_MAXCSTACK slots at once.
constexpr int kStackReserve = LUAI_MAXCSTACK < 10000 ? LUAI_MAXCSTACK : 10000;
constexpr size_t kCipherBlock = 16;
// Successful calls that take this long or longer are logged.
constexpr uint32_t kSlowCallMillis = 11;

// A script that requires itself, or a Lua handler whose native call calls
// Lua again, nests native frames without end; past this many entries the
// next one fails, long before a 1 MiB thread stack runs out.
constexpr int kMaxNesting = 200;

std::string nestedTooDeep() {
  return "refused: scripts and calls nested more than " + std::to_string(kMaxNesting) + " deep";
}

// Counts one entry into Lua from native code while it runs.
class Nesting {
 public:
  explicit Nesting(int& depth) : m_depth(depth) { ++m_depth; }
  ~Nesting() { --m_depth; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
  bool tooDeep() const { return m_depth > kMaxNesting; }

 private:
  int& m_depth;
};

std::string errorText(lua_State* L, int index) {
  size_t length = 0;
  const char* text = lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER
                         ? lua_tolstring(L, index, &length)
                         : nullptr;
  if (text) return std::string(text, length);
  return std::string("error object is a ") + luaL_typename(L, index);
}

// Compiles one reading of a script; binary chunks only where asked.
bool loadText(lua_State* L, const std::string& text, const std::string& chunkName, const char* mode,
              std::string* error) {
  if (luaL_loadbufferx(L, text.data(), text.size(), chunkName.c_str(), mode) == 0) return true;
  *error = errorText(L, -1);
  lua_pop(L, 1);
  return false;
}

void pushCallArgument(lua_State* L, CallToken token, va_list* args) {
  switch (token) {
    case CallToken::b:
      lua_pushboolean(L, va_arg(*args, int) & 1);
      break;
    case CallToken::c: {
      char c = static_cast<char>(va_arg(*args, int));
      lua_pushlstring(L, &c, c ? 1 : 0);
      break;
    }
    case CallToken::s: {
      const char* text = va_arg(*args, const char*);
      text ? lua_pushstring(L, text) : lua_pushnil(L);
      break;
    }
    case CallToken::i:
      lua_pushnumber(L, va_arg(*args, int));
      break;
    case CallToken::bt:
      lua_pushnumber(L, static_cast<int8_t>(va_arg(*args, int)));
      break;
    case CallToken::si:
      lua_pushnumber(L, static_cast<int16_t>(va_arg(*args, int)));
      break;
    case CallToken::usi:
      lua_pushnumber(L, static_cast<uint16_t>(va_arg(*args, int)));
      break;
    case CallToken::ui:
      lua_pushnumber(L, va_arg(*args, unsigned int));
      break;
    // Signed and unsigned reads; the check does not tell the va_arg types apart.
    case CallToken::l:  // NOLINT(bugprone-branch-clone)
    case CallToken::ll:
      lua_pushnumber(L, static_cast<lua_Number>(va_arg(*args, long long)));
      break;
    case CallToken::ul:
    case CallToken::ull:
      lua_pushnumber(L, static_cast<lua_Number>(va_arg(*args, unsigned long long)));
      break;
    case CallToken::d:
    case CallToken::f:
      lua_pushnumber(L, va_arg(*args, double));
      break;
  }
}

}  // namespace

script_luac::script_luac() = default;

script_luac::~script_luac() { Close(); }

int script_luac::Open() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (m_pLuaState) return 1;
  m_pLuaState = luaL_newstate();
  if (!m_pLuaState) {
    android::log_write(android::LogPriority::Error, kLogTag, "Open: no Lua state");
    return 0;
  }
  lua_checkstack(m_pLuaState, kStackReserve);
  luaL_openlibs(m_pLuaState);
  installBaseGlobals(m_pLuaState);
  return 1;
}

void script_luac::Close() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (m_pLuaState) lua_close(m_pLuaState);
  m_pLuaState = nullptr;
}

void script_luac::SetPathPre(const std::string& prefix) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_strPathPre = prefix;
  engine::FileUtils::getInstance()->addSearchPath(prefix);
  if (!m_pLuaState) return;
  lua_State* L = m_pLuaState;
  lua_getglobal(L, "package");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "path");
    std::string path = prefix + "?.lua;" + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "");
    lua_pop(L, 1);
    lua_pushlstring(L, path.data(), path.size());
    lua_setfield(L, -2, "path");
  }
  lua_pop(L, 1);
}

void script_luac::SetDecryptKey(const std::string& key) { AesTool::InitAesKey(key.c_str()); }

int script_luac::ToExeFile(const std::string& file) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string path = files->fullPathForFilename(file);
  if (path.empty()) {
    android::log_failure(kLogTag, "ToExeFile:", file, "not found");
    return 0;
  }
  engine::Bytes stored;
  std::string error;
  if (!files->readWholeFile(path, &stored, &error)) {
    android::log_failure(kLogTag, "ToExeFile:", file, "cannot read: " + error);
    return 0;
  }

  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!m_pLuaState) return 0;
  Nesting nesting(m_nNesting);
  if (nesting.tooDeep()) {
    android::log_failure(kLogTag, "ToExeFile:", file, nestedTooDeep());
    return 0;
  }
  int result = 0;
  if (!loadScript(stored, file, &error) || !runFunction(0, &result, &error)) {
    android::log_failure(kLogTag, "ToExeFile:", file, error);
    return 0;
  }
  return 1;
}

// The first-bytes test picks the first reading. It cannot tell a plain
// script that opens with a tab or a byte order mark from an enciphered
// one, nor an enciphered one whose first bytes happen to be printable from
// a plain one, so when the first reading does not compile the other one is
// tried. The first reading's error is the one reported. A precompiled
// chunk is taken only from a deciphered reading: shipped scripts may be
// compiled before they are enciphered, and stored bytes read as they are
// are never bytecode.
bool script_luac::loadScript(const std::vector<unsigned char>& stored, const std::string& chunkName,
                             std::string* error) {
  const unsigned char* data = stored.data();
  bool enciphered = isNeedDecrypt(data, stored.size());
  auto load = [&](bool decipher, std::string* why) {
    return loadText(m_pLuaState, scriptReading(data, stored.size(), decipher), chunkName,
                    decipher ? "bt" : "t", why);
  };
  if (load(enciphered, error)) return true;
  if (stored.size() < kCipherBlock) return false;
  std::string ignored;
  return load(!enciphered, &ignored);
}

int script_luac::ExecuteFunction(int nArgs) {
  int result = 0;
  if (!m_pLuaState) return 0;
  runFunction(nArgs, &result, nullptr);
  return result;
}

// The scripts' "__G__TRACKBACK__" is the message handler when they define
// one. Pops the function and its arguments in every case.
bool script_luac::runFunction(int nArgs, int* result, std::string* error) {
  lua_State* L = m_pLuaState;
  int function = lua_gettop(L) - nArgs;
  if (!lua_isfunction(L, function)) {
    lua_pop(L, nArgs + 1);
    if (error) *error = "not a function";
    return false;
  }
  lua_getglobal(L, "__G__TRACKBACK__");
  int handler = 0;
  if (lua_isfunction(L, -1)) {
    lua_insert(L, function);
    handler = function;
  } else {
    lua_pop(L, 1);
  }
  bool ok = lua_pcall(L, nArgs, 1, handler) == 0;
  if (ok)
    *result = lua_isboolean(L, -1) ? lua_toboolean(L, -1) : LuaGetInt(L, -1);
  else if (error)
    *error = errorText(L, -1);
  lua_pop(L, handler ? 2 : 1);
  return ok;
}

void script_luac::RegFunc(const char* name, lua_CFunction function) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!m_pLuaState) return;
  lua_register(m_pLuaState, name, function);
}

void script_luac::RegFuncs(const char* table, const luaL_Reg* functions) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!m_pLuaState) return;
  luaL_register(m_pLuaState, table, functions);
  lua_pop(m_pLuaState, 1);
}

int script_luac::CallFunc(const std::string& name, const char* format, ...) {
  uint32_t start = engine::Clock::millis();
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (name.empty() || !m_pLuaState) return -1;
  std::vector<CallToken> tokens;
  std::string refused;
  if (!parseCallFormat(format, &tokens, &refused)) {
    android::log_print(android::LogPriority::Error, kLogTag,
                       "CallFunc: %s: format refused: unknown token \"%s\"", name.c_str(),
                       refused.c_str());
    return -1;
  }
  Nesting nesting(m_nNesting);
  if (nesting.tooDeep()) {
    android::log_failure(kLogTag, "CallFunc:", name, nestedTooDeep());
    return -1;
  }
  lua_State* L = m_pLuaState;
  int top = lua_gettop(L);
  if (!pushFunction(name) || !lua_checkstack(L, static_cast<int>(tokens.size()))) {
    lua_settop(L, top);
    return -1;
  }
  va_list args;
  va_start(args, format);
  for (CallToken token : tokens) pushCallArgument(L, token, &args);
  va_end(args);

  int status = lua_pcall(L, static_cast<int>(tokens.size()), 1, 0);
  if (status != 0) {
    LogOut("[Lua print] Error lua_pcall:" + name + "\n", true);
    engine::Console::write("[Lua print] lua_pcall:" + name + " iError:" + std::to_string(status) +
                           "\n");
    lua_gc(L, LUA_GCCOLLECT, 0);
    lua_settop(L, top);
    return -1;
  }
  int result = LuaGetInt(L, -1);
  lua_gc(L, LUA_GCCOLLECT, 0);
  lua_settop(L, top);
  uint32_t elapsed = engine::Clock::millis() - start;
  if (elapsed >= kSlowCallMillis)
    engine::logLine("CallFunc end [%s][%d][%u]", name.c_str(), result, elapsed);
  return result;
}

// A global function, or for "T.f" the field "f" (the whole rest after the
// first dot, as one key) of the global table T. Leaves it on top when found.
bool script_luac::pushFunction(const std::string& name) {
  lua_State* L = m_pLuaState;
  size_t dot = name.find('.');
  if (dot == std::string::npos) {
    lua_getglobal(L, name.c_str());
    return lua_isfunction(L, -1);
  }
  lua_getglobal(L, name.substr(0, dot).c_str());
  if (!lua_istable(L, -1)) return false;
  lua_pushlstring(L, name.data() + dot + 1, name.size() - dot - 1);
  lua_gettable(L, -2);
  lua_remove(L, -2);
  return lua_isfunction(L, -1);
}

namespace {

// Tables of the standard libraries, and the loaders, which no outside name
// may reach.
constexpr const char* kLibraryTables[] = {"os",     "io",    "debug", "package",   "jit", "ffi",
                                          "string", "table", "math",  "coroutine", "bit"};
constexpr const char* kLoaders[] = {"load",   "loadstring", "loadfile",
                                    "dofile", "require",    "module"};

bool listed(const std::string& name, const auto& list) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* n) { return name == n; });
}

}  // namespace

bool script_luac::IsGameFunction(const std::string& name) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (name.empty() || !m_pLuaState) return false;
  size_t dot = name.find('.');
  const std::string head = name.substr(0, dot);
  const std::string last = dot == std::string::npos ? name : name.substr(dot + 1);
  if (listed(head, kLibraryTables) || listed(last, kLoaders)) return false;
  lua_State* L = m_pLuaState;
  int top = lua_gettop(L);
  bool game = pushFunction(name) && !lua_iscfunction(L, -1);
  lua_settop(L, top);
  return game;
}
