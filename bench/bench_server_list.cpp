// The server list's loading: InitServerListData over a "serverlist.xml" of
// 200 zones of 50 servers each (every tenth recommended) with 12 recent
// keys stored, its groups built and both lists filled with their items,
// beside tinyxml2 parsing the same file alone in the same run. An
// iteration is one loading; the counter load_over_parse is the loading's
// time over the bare parse's, lists_per_second the loadings per second.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Base/ClientCfg.h"
#include "Beside.h"
#include "GameUI/FrontEnd/SelectServerUI.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kZones = 200;
constexpr int kServers = 50;

std::string listText() {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<list>\n";
  for (int z = 0; z < kZones; ++z) {
    text +=
        "<zone name=\"Zone " + std::to_string(z) + "\" version=\"1." + std::to_string(z) + "\">\n";
    for (int s = 0; s < kServers; ++s) {
      const int n = z * kServers + s;
      text += "<server name=\"s" + std::to_string(n) + "\" cnname=\"Server " + std::to_string(n) +
              "\" ip=\"10." + std::to_string(z) + ".0." + std::to_string(s) +
              "\" port=\"7000\" status=\"" + std::to_string(n % 10 == 0 ? 256 : 0) + "\" id=\"" +
              std::to_string(n + 1) + "\"/>\n";
    }
    text += "</zone>\n";
  }
  return text + "</list>\n";
}

void BM_ServerListBesideParse(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "benchlist.XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no folder");
    return;
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  ClientCfg* cfg = ClientCfg::getInstance();  // keeps the folder it is first made in
  const std::string old = files->getWritablePath();
  files->setWritablePath(pattern + "/");
  const std::string text = listText();
  std::ofstream(pattern + "/serverlist.xml") << text;
  cfg->setInt("general", "LoginServerCount", 12);
  for (int i = 0; i < 12; ++i)
    cfg->setString(
        "general", "LoginIndex_" + std::to_string(i),
        "10." + std::to_string(i) + ".0." + std::to_string(i) + "_7000_1." + std::to_string(i));
  engine::Director* director = engine::Director::getInstance();
  if (!director->getRunningScene()) {
    director->setOpenGLView(engine::GLView::create("bench"));
    director->runWithScene(engine::Scene::create());
    director->tick(0);
  }
  SelectServerUI* screen = SelectServerUI::create();
  director->getRunningScene()->addChild(screen);
  bench::runBeside(
      state, "load_over_parse",
      [&] {
        screen->InitServerListData();
        return screen->zones().size() == kZones + 2 && screen->recentKeys().size() == 12;
      },
      [&] {
        tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
        return doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
      });
  state.counters["lists_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  screen->removeFromParent();
  director->tick(0);
  files->setWritablePath(old);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}

BENCHMARK(BM_ServerListBesideParse)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
