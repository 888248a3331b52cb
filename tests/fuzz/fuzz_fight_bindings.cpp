// The player's, the fight's and the data tables' globals called with any
// Lua values before the world (no local player): each record calls one of
// the globals that RegistLuaData, RegistLuaDBData, RegistLuaSkillData,
// RegisterLuaAutoGame and RegisterLuaHangUp register (in name order) with
// arguments built from its bytes; a record of type 254 runs its bytes as
// the SQL text of DB_CMD_GET on a real database of the data folder, with
// its first byte as the parameter. Nothing may crash, touch freed memory
// or raise a Lua error, and at the end of every input the database's
// tables, schema and version are what they were at its start.
//
// Input: records (FuzzSupport.h); arguments are read one kind byte at a
// time (modulo 8): 0 nil, 1 true, 2 a 32-bit integer (next 4 bytes,
// little-endian), 3 2^53 + 2, 4 NaN, 5 a byte string (length byte, then
// its bytes), 6 a table, 7 -1; at most 8 arguments.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "DB/DB_CMD.h"
#include "FreshStart.h"
#include "GameLogic/SkillManager.h"
#include "Script/Bindings/Registrations.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr size_t kMostArguments = 8;
constexpr uint8_t kQueryRecord = 254;

// The data folder with its database, made once and removed at the end;
// the writable folder takes the settings files the setters write.
struct Tables {
  Tables() {
    char pattern[] = "/tmp/fuzz_fight_XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern) != nullptr);
    root = std::string(pattern) + "/";
    std::filesystem::create_directories(root + "DB");
    std::filesystem::create_directories(root + "writable");
    setSqliteKey(build_settings::kDataKey);
    databuilder::DataBuilder builder;
    FUZZ_CHECK(builder.addSql("CREATE TABLE Item(id INTEGER, name TEXT, weight REAL);"
                              "INSERT INTO Item VALUES (7, 'Sword', 2.75), (8, 'Shield', -3.5);") &&
               builder.write(root + "DB/Query.db", build_settings::kDataKey));
  }
  ~Tables() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::string root;
};

// Everything a query could change, read by the game's own reader.
std::string tablesState() {
  std::string out;
  for (const char* sql : {"SELECT group_concat(id || ':' || name || ':' || weight, ';') FROM Item",
                          "SELECT group_concat(type || ':' || name || ':' || sql, ';') "
                          "FROM sqlite_master",
                          "PRAGMA user_version", "PRAGMA schema_version"}) {
    DB_CMD query("Query", std::string(sql), true);
    out += query.retrieve_row() ? query.get_text(0) : std::string("(none)");
    out += "|";
  }
  return out;
}

bool isFightGlobal(const std::string& name) {
  for (const char* prefix : {"UI_", "DB_", "HangUp_"})
    if (name.rfind(prefix, 0) == 0) return true;
  return name == "LuaDoOldFun" || name == "GetRoleAttrTypeName";
}

std::vector<std::string> bindingNames(lua_State* L) {
  std::vector<std::string> names;
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1)) {
      std::string name = lua_tostring(L, -2);
      if (isFightGlobal(name)) names.push_back(name);
    }
    lua_pop(L, 1);
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct Reader {
  const fuzz::Bytes& bytes;
  size_t at = 0;
  bool done() const { return at >= bytes.size(); }
  uint8_t next() { return at < bytes.size() ? bytes[at++] : 0; }
};

void pushArgument(lua_State* L, Reader& in) {
  switch (in.next() % 8) {
    case 0:
      lua_pushnil(L);
      break;
    case 1:
      lua_pushboolean(L, 1);
      break;
    case 2: {
      uint32_t value = 0;
      for (int i = 0; i < 4; ++i) value |= uint32_t{in.next()} << (8 * i);
      lua_pushnumber(L, static_cast<int32_t>(value));
      break;
    }
    case 3:
      lua_pushnumber(L, 9007199254740994.0);
      break;
    case 4:
      lua_pushnumber(L, std::nan(""));
      break;
    case 5: {
      std::string text;
      for (uint8_t n = in.next(); n > 0 && !in.done(); --n)
        text.push_back(static_cast<char>(in.next()));
      lua_pushlstring(L, text.data(), text.size());
      break;
    }
    case 6:
      lua_newtable(L);
      break;
    default:
      lua_pushnumber(L, -1);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tables tables;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths({tables.root});
  files->setWritablePath(tables.root + "writable/");
  fuzz::freshEngine();
  LuaControl* lua = fuzz::freshLua();
  CppLua::getInstance();
  RegistLuaData();
  RegistLuaDBData();
  RegistLuaSkillData();
  RegisterLuaAutoGame();
  RegisterLuaHangUp();
  lua_State* L = lua->GetLuaState();
  const std::vector<std::string> names = bindingNames(L);
  FUZZ_CHECK(!names.empty());
  const std::string before = tablesState();
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    const int top = lua_gettop(L);
    if (r.type == kQueryRecord) {
      lua_getglobal(L, "DB_CMD_GET");
      lua_pushstring(L, "Query");
      lua_pushlstring(L, reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
      lua_pushinteger(L, r.bytes.empty() ? 0 : r.bytes[0]);
      FUZZ_CHECK(lua_pcall(L, 3, LUA_MULTRET, 0) == 0);
    } else {
      lua_getglobal(L, names[r.type % names.size()].c_str());
      Reader in{r.bytes};
      int arguments = 0;
      while (!in.done() && arguments < static_cast<int>(kMostArguments)) {
        pushArgument(L, in);
        ++arguments;
      }
      FUZZ_CHECK(lua_pcall(L, arguments, LUA_MULTRET, 0) == 0);
    }
    lua_settop(L, top);
  }
  FUZZ_CHECK(tablesState() == before);
  SkillManager::getInstance()->setHangUp(false, 0);
  engine::Director::getInstance()->reset();
  CppLua::destroyInstance();
  fuzz::quietLog().endInput();
  return 0;
}
