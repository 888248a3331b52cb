// The player's and the skills' tables as the scripts read them, each
// beside a plain Lua baseline in one run.
//
// Attributes, real path: UI_GetSelfPlayerAttr() from Lua, the local
// player's table of 88 keys. Baseline: a Lua function building an 88-key
// table from constants. "attr_over_constants" is the binding's time over
// the baseline's.
//
// Skills, real path: UI_GetSkillDataByIndex(0) with 40 learned skills,
// the list made again on each call (every skill, its type row, the index
// map). Baseline: UI_GetSkillDataById of the same skill, the same table
// pushed without the list. "list_over_lookup" is the first's time over
// the second's. Items are calls; the time is per batch of kBatch calls
// made by one Lua loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchMap.h"
#include "Beside.h"
#include "GameLogic/SkillManager.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "platform/engine/Engine.h"
#include "support/TestDirector.h"

namespace {

constexpr int kBatch = 200;
constexpr int kSkills = 40;

// The baseline's table has the keys of the binding's, from constants.
std::string loops() {
  std::string code = "function Constants() return {";
  for (int k = 0; k < 88; ++k) code += "K" + std::to_string(k) + " = " + std::to_string(k) + ", ";
  code += R"(} end
function Loop(f, n, a) local t for i = 1, n do t = f(a) end return t end
)";
  return code;
}

struct Prepared {
  lua_State* L = nullptr;
  int firstId = 0;
  bool ok = false;
};

// A world with the local player and a book of 40 skills of 40 display
// indexes; the same state for every run.
const Prepared& prepared() {
  static Prepared p = [] {
    Prepared out;
    engine::Scene* scene = startTestDirector();
    static bench::BenchMap map(scene);
    setRoleMap(&map);
    RoleManager::destroyInstance();
    RoleManager* roles = RoleManager::getInstance();
    roles->init();
    LocalPlayer* local = roles->getLocalPlayer();
    if (!local) return out;
    local->_id = 1;
    for (int a = 0; a < 130; ++a) local->setAttribute(a, a + 1);
    SkillManager* skills = SkillManager::getInstance();
    for (int k = 0; k < kSkills; ++k) {
      const int id = (15000 + k) * 100 + 1;
      SkillTypeData row;
      row.iID = id;
      row.iType = 1;
      row.iReplace = -1;
      row.iLevel = 1;
      row.iIndex = kSkills - k;
      row.strSkillName = "Skill " + std::to_string(id);
      skills->m_mapSkillTypeData[id] = row;
      auto record = std::make_unique<SkillData>();
      record->id = id;
      record->level = 1;
      record->skillName = row.strSkillName;
      skills->_readyStateSkill[id] = std::move(record);
      // The lowest display index is the last skill's.
      out.firstId = id;
    }
    LuaControl* lua = LuaControl::GetInstance();
    CppLua::getInstance();
    RegistLuaData();
    RegistLuaSkillData();
    out.L = lua->GetLuaState();
    out.ok = luaL_dostring(out.L, loops().c_str()) == 0;
    return out;
  }();
  return p;
}

bool loop(lua_State* L, const char* function, lua_Number argument, int keys) {
  lua_getglobal(L, "Loop");
  lua_getglobal(L, function);
  lua_pushinteger(L, kBatch);
  lua_pushnumber(L, argument);
  if (lua_pcall(L, 3, 1, 0) != 0) {
    lua_pop(L, 1);
    return false;
  }
  int n = 0;
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      ++n;
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  return n == keys;
}

void BM_SelfPlayerAttrBesideConstantTable(benchmark::State& state) {
  const Prepared& p = prepared();
  if (!p.ok) {
    state.SkipWithError("no world");
    return;
  }
  bench::runBeside(
      state, "attr_over_constants", [&] { return loop(p.L, "UI_GetSelfPlayerAttr", 0, 88); },
      [&] { return loop(p.L, "Constants", 0, 88); });
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SelfPlayerAttrBesideConstantTable)->UseManualTime();

void BM_SkillByIndexBesideById(benchmark::State& state) {
  const Prepared& p = prepared();
  if (!p.ok) {
    state.SkipWithError("no world");
    return;
  }
  lua_State* L = p.L;
  lua_getglobal(L, "UI_GetSkillDataByIndex");
  lua_pushinteger(L, 0);
  lua_call(L, 1, 1);
  lua_getfield(L, -1, "id");
  const bool first = lua_tointeger(L, -1) == p.firstId;
  lua_pop(L, 2);
  if (!first) {
    state.SkipWithError("index 0 is not the lowest display index");
    return;
  }
  bench::runBeside(
      state, "list_over_lookup", [&] { return loop(L, "UI_GetSkillDataByIndex", 0, 22); },
      [&] { return loop(L, "UI_GetSkillDataById", p.firstId, 22); });
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SkillByIndexBesideById)->UseManualTime();

}  // namespace
