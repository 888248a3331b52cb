// The rows files of the player's and the fight's globals live beside
// these tests (fixtures/Script); this puts the folder on the search path
// and runs the shared row helpers before a rows file.
#pragma once

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "platform/engine/FileUtils.h"

namespace fightrows {

inline void addFixtures() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::vector<std::string> paths = files->getSearchPaths();
  paths.push_back(std::string(build_settings::kSourceDir) + "/tests/Script/Bindings/fixtures/");
  files->setSearchPaths(paths);
}

}  // namespace fightrows
