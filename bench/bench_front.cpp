// The scripts' front-end readers: GetServerList over a "serverlist.xml" of
// 50 zones of 20 servers into its Lua table, beside tinyxml2 parsing the
// same file alone; and UI_WordsCut of a 40-character text (Chinese and
// Latin mixed, in GBK) to 20 characters, beside a plain walk over the same
// text's UTF-8 characters. Both in one run; the counters table_over_parse
// and cut_over_walk are the bindings' times over their baselines'.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Base/TextEncoding.h"
#include "Beside.h"
#include "Script/Bindings/DefineLuaDataFront.h"
#include "Script/LuaControl.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr int kZones = 50;
constexpr int kServers = 20;

std::string listText() {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<list>\n";
  for (int z = 0; z < kZones; ++z) {
    text += "<zone name=\"\xe5\x8c\xba " + std::to_string(z) + "\" version=\"1." +
            std::to_string(z) + "\">\n";
    for (int s = 0; s < kServers; ++s) {
      const int n = z * kServers + s;
      text += "<server name=\"s" + std::to_string(n) + "\" ip=\"10." + std::to_string(z) + ".0." +
              std::to_string(s) + "\" port=\"7000\" id=\"" + std::to_string(n + 1) + "\"/>\n";
    }
    text += "</zone>\n";
  }
  return text + "</list>\n";
}

void BM_GetServerListBesideParse(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "benchfront.XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no folder");
    return;
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string old = files->getWritablePath();
  files->setWritablePath(folder + "/");
  const std::string text = listText();
  std::ofstream(folder + "/serverlist.xml") << text;
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  bench::runBeside(
      state, "table_over_parse",
      [&] {
        const bool ok = cc_LuaGetServerList(L) == 1 && lua_objlen(L, -1) == kZones;
        lua_settop(L, 0);
        return ok;
      },
      [&] {
        tinyxml2::XMLDocument doc;
        return doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
      });
  files->setWritablePath(old);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GetServerListBesideParse)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WordsCutBesideWalk(benchmark::State& state) {
  std::string utf8;
  for (int i = 0; i < 20; ++i) utf8 += i % 2 ? "a" : "\xe4\xb8\x80\xe5\x8c\xba";
  const std::string gbk = UTF8ToGBK(utf8);  // 40 characters
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  bench::runBeside(
      state, "cut_over_walk",
      [&] {
        lua_settop(L, 0);
        lua_pushlstring(L, gbk.data(), gbk.size());
        lua_pushinteger(L, 20);
        const bool ok = cc_LuaWordsCut(L) == 1 && lua_isstring(L, -1);
        lua_settop(L, 0);
        return ok;
      },
      [&] {
        size_t characters = 0;
        for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
        benchmark::DoNotOptimize(characters);
        return characters == 40;
      });
}
BENCHMARK(BM_WordsCutBesideWalk)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
