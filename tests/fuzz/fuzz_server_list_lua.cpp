// GetServerList over any "serverlist.xml": the script's table is read and
// every zone is a table, every value a string, and every list of servers
// an array of tables from 1. The reader's depth limit keeps deep nesting
// from the stack.
//
// Input: the bytes of the file. Each input meets a new director and Lua
// state (FreshStart.h) and a writable folder holding only that file.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FreshStart.h"
#include "Script/Bindings/DefineLuaDataFront.h"
#include "platform/engine/FileUtils.h"

namespace {

// Checks one server or zone table: strings under string keys, and at most
// one table (a zone's list of servers), an array of tables of strings.
void checkEntry(lua_State* L, bool zone) {
  FUZZ_CHECK(lua_istable(L, -1));
  int lists = 0;
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    FUZZ_CHECK(lua_type(L, -2) == LUA_TSTRING);
    if (lua_istable(L, -1)) {
      FUZZ_CHECK(zone);
      ++lists;
      const int count = static_cast<int>(lua_objlen(L, -1));
      FUZZ_CHECK(count >= 1);
      for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, -1, i);
        checkEntry(L, false);
        lua_pop(L, 1);
      }
    } else {
      FUZZ_CHECK(lua_type(L, -1) == LUA_TSTRING);
    }
    lua_pop(L, 1);
  }
  FUZZ_CHECK(lists <= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string writable = [] {
    std::string folder =
        (std::filesystem::temp_directory_path() / "fuzz-serverlist-lua.XXXXXX").string();
    FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
    return folder + "/";
  }();
  fuzz::freshEngine();
  LuaControl* lua = fuzz::freshLua();
  engine::FileUtils::getInstance()->setWritablePath(writable);
  if (FILE* file = std::fopen((writable + "serverlist.xml").c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  lua_State* L = lua->GetLuaState();
  FUZZ_CHECK(cc_LuaGetServerList(L) == 1);
  FUZZ_CHECK(lua_istable(L, -1));
  const int zones = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= zones; ++i) {
    lua_rawgeti(L, -1, i);
    checkEntry(L, true);
    lua_pop(L, 1);
  }
  lua_settop(L, 0);
  fuzz::quietLog().endInput();
  return 0;
}
