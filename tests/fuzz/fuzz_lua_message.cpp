// The server's script messages, NET_SI_lua_message, with arbitrary bodies,
// through a real connection to the project's test server into the script
// bridge. Whatever the names, only the game's own Lua functions may run:
// every library and global C function the fuzzer could name is replaced by
// a trap that ends the run, and so is a C function in a game table. Each input leaves
// the Lua stack as it found it.
//
// Input: records (FuzzSupport.h); each record's bytes are the body of one
// message (everything after the header). All go in one frame. Scripts
// named by "open" messages are found in a folder holding Script/Bag.lua.
// Each input meets a new Lua state and script host (FreshStart.h).
#include <filesystem>
#include <fstream>

#include "FreshStart.h"

namespace {

int trap(lua_State*) { fuzz::fail(__FILE__, __LINE__, "a refused function was called"); }

const char* kScript = R"(
function Plain(parameter, remark) Seen = (Seen or 0) + 1 end
Game = {Lua = function(parameter, remark) Seen = (Seen or 0) + 1 end}
local trap, pairs, type = FuzzTrap, pairs, type
for _, t in pairs({os, io, debug, string, table, math, coroutine, package, jit, bit}) do
  for name, value in pairs(t) do
    if type(value) == "function" then t[name] = trap end
  end
end
for name, value in pairs(_G) do
  if type(value) == "function" and name ~= "Plain" then _G[name] = trap end
end
Game.Native = trap
)";

std::string scriptFolder() {
  auto folder = std::filesystem::temp_directory_path() / "fuzz_lua_message";
  std::filesystem::create_directories(folder / "Script");
  std::ofstream(folder / "Script" / "Bag.lua") << "BagRuns = (BagRuns or 0) + 1\n";
  return folder.string() + "/";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = scriptFolder();
  testnet::ServerLink& server = fuzz::serverLink();
  engine::FileUtils::getInstance()->setSearchPaths({folder});
  LuaControl* lua = fuzz::freshLua();
  lua->RegFunc("FuzzTrap", trap);
  FUZZ_CHECK(luaL_dostring(lua->GetLuaState(), kScript) == 0);
  CppLua::getInstance();
  lua_State* L = lua->GetLuaState();
  const int top = lua_gettop(L);
  fuzz::Bytes frame;
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    const fuzz::Bytes msg = testserver::message(message_id_crc("NET_SI_lua_message"), r.bytes);
    frame.insert(frame.end(), msg.begin(), msg.end());
  }
  server.deliver({frame});
  FUZZ_CHECK(lua_gettop(L) == top);
  fuzz::quietLog().endInput();
  return 0;
}
