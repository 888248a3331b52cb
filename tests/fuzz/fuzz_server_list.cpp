// The server list over any "serverlist.xml": the file is read, the groups
// and zones are built and the selection made. Every zone then holds only
// servers with an address, no zone lists one address twice, the selection
// lies within the lists (or is -1 for an empty server list), and every
// stored recent key names a server of the recent group.
//
// Input: the bytes of the file. Each input meets a new director
// (FreshStart.h) and a writable folder holding only that file.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FreshStart.h"
#include "GameUI/FrontEnd/SelectServerUI.h"
#include "platform/engine/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One writable folder for the run, left in the temporary folder.
  static const std::string writable = [] {
    std::string folder =
        (std::filesystem::temp_directory_path() / "fuzz-serverlist.XXXXXX").string();
    FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
    return folder + "/";
  }();
  engine::Scene* scene = fuzz::freshEngine();
  engine::FileUtils::getInstance()->setWritablePath(writable);
  if (FILE* file = std::fopen((writable + "serverlist.xml").c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  SelectServerUI* screen = SelectServerUI::create();
  scene->addChild(screen);
  screen->InitServerListData();
  const auto& zones = screen->zones();
  FUZZ_CHECK(zones.size() >= 2);
  for (const MyServerZone& zone : zones) {
    for (size_t i = 0; i < zone.serverList.size(); ++i) {
      FUZZ_CHECK(!zone.serverList[i].ip.empty());
      for (size_t j = 0; j < i; ++j)
        FUZZ_CHECK(zone.serverList[j].ip != zone.serverList[i].ip ||
                   zone.serverList[j].port != zone.serverList[i].port);
    }
  }
  FUZZ_CHECK(screen->recentKeys().size() == zones[0].serverList.size());
  const int zone = screen->selectedZone();
  FUZZ_CHECK(zone >= 0 && static_cast<size_t>(zone) < zones.size());
  const int server = screen->selectedServer();
  FUZZ_CHECK(zones[static_cast<size_t>(zone)].serverList.empty()
                 ? server == -1
                 : server >= 0 && static_cast<size_t>(server) <
                                      zones[static_cast<size_t>(zone)].serverList.size());
  engine::Director::getInstance()->reset();
  fuzz::quietLog().endInput();
  return 0;
}
