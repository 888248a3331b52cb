// The guild window's two busiest globals called from Lua, each beside a
// baseline in the same run: Guild_FindList over a list of 500 guilds, with
// an empty and with a two-byte search word, beside a plain byte search of
// the same names in C++ ("findlist_over_bytesearch"); and
// Guild_GetMemberByIdx over the 200 members beside a Lua function that
// returns a constant table of the same keys ("member_over_constant"). The
// time is per call of Guild_FindList, and per batch of 200 member calls.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Beside.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "Social/GuildMgr.h"

namespace {

constexpr int kGuilds = 500;
constexpr int kMembers = 200;

const char* kLoops = R"(
function Find(word) return #Guild_FindList(word) end
local constant = {roleId = 1, name = "Member", position = 0, roleType = 1, level = 30,
                  ranking = 1, contribute = 10, sex = 1, onLine = true}
function Constant(i) return constant end
function Members(f, n) local got = 0 for i = 0, n - 1 do if f(i) then got = got + 1 end end
  return got end
)";

lua_State* prepared() {
  static lua_State* L = [] {
    GuildMgr* guild = GuildMgr::getInstance();
    for (int i = 0; i < kGuilds; ++i) {
      GuildInfo g;
      g.id = static_cast<uint32_t>(1000 + i);
      g.name = "Guild " + std::to_string(i) + (i % 7 == 0 ? " of Wolves" : " of Owls");
      g.leaderName = "Leader" + std::to_string(i);
      guild->_mapOverGuild[g.id] = g;
      guild->_vecOverGuildList.push_back(g.id);
    }
    for (int i = 0; i < kMembers; ++i) {
      GuildMemberInfo m;
      m.roleId = static_cast<uint32_t>(5000 + i);
      m.name = "Member" + std::to_string(i);
      guild->_mapGuildMember[m.roleId] = m;
      guild->_vecMemberList.push_back(m.roleId);
    }
    LuaControl* lua = LuaControl::GetInstance();
    RegisterLuaGuild();
    lua_State* state = lua->GetLuaState();
    luaL_dostring(state, kLoops);
    return state;
  }();
  return L;
}

bool call(lua_State* L, const char* function, const char* word) {
  lua_getglobal(L, function);
  lua_pushstring(L, word);
  if (lua_pcall(L, 1, 1, 0) != 0) return false;
  benchmark::DoNotOptimize(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return true;
}

// What the search does at its core: the byte search of both names.
bool byteSearch(const std::string& word) {
  const GuildMgr* guild = GuildMgr::getInstance();
  std::vector<int> found;
  int position = 0;
  for (uint32_t id : guild->getAllGuildsList()) {
    const GuildInfo* g = guild->GetSelGuildInfo(id);
    if (g && (word.empty() || g->name.find(word) != std::string::npos ||
              g->leaderName.find(word) != std::string::npos))
      found.push_back(position);
    ++position;
  }
  benchmark::DoNotOptimize(found.data());
  return true;
}

void BM_FindListBesideByteSearch(benchmark::State& state) {
  lua_State* L = prepared();
  const char* word = state.range(0) == 0 ? "" : "Wo";
  bench::runBeside(
      state, "findlist_over_bytesearch", [L, word] { return call(L, "Find", word); },
      [word] { return byteSearch(word); });
  state.SetLabel(state.range(0) == 0 ? "empty word" : "two-byte word");
}
BENCHMARK(BM_FindListBesideByteSearch)->Arg(0)->Arg(2)->UseManualTime();

bool members(lua_State* L, const char* getter) {
  lua_getglobal(L, "Members");
  lua_getglobal(L, getter);
  lua_pushinteger(L, kMembers);
  if (lua_pcall(L, 2, 1, 0) != 0) return false;
  const bool all = lua_tointeger(L, -1) == kMembers;
  lua_pop(L, 1);
  return all;
}

void BM_MemberByIdxBesideConstantTable(benchmark::State& state) {
  lua_State* L = prepared();
  bench::runBeside(
      state, "member_over_constant", [L] { return members(L, "Guild_GetMemberByIdx"); },
      [L] { return members(L, "Constant"); });
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_MemberByIdxBesideConstantTable)->UseManualTime();

}  // namespace
