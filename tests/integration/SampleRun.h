// The sample world as the integration tests run it: the sample's source
// files, the built sample tree, and a writable folder of the build tree
// refilled with the sample's writable files for each case (the settings
// are written at the process's exit, so the folder outlives the test).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "BuildSettings.h"
#include "HostJob.h"
#include "platform/engine/FileUtils.h"
#include "testserver/Scenario.h"

namespace samplerun {

inline std::string sourceFile(const std::string& name) {
  return std::string(build_settings::kSourceDir) + "/data/sample/" + name;
}
inline std::string sampleTree(const std::string& name) {
  return std::string(build_settings::kBinaryDir) + "/sample/" + name;
}
inline std::string readText(const std::string& path) {
  return engine::FileUtils::getInstance()->getStringFromFile(path);
}

// The folder `under` the build tree, emptied and filled again.
inline std::string freshWritable(const std::string& under) {
  const std::string folder = std::string(build_settings::kBinaryDir) + "/" + under;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::copy(sampleTree("writable"), folder, std::filesystem::copy_options::recursive);
  return folder;
}

// A plan for the sample's demo account on the game server's port; no walks.
inline HostPlan demoPlan(uint16_t port) {
  HostPlan p;
  p.port = port;
  p.user = "demo";
  p.password = "sample-password-not-real";
  return p;
}

inline std::optional<testserver::Scenario> sampleScenario(testserver::ScenarioError& error) {
  return testserver::parseScenario(readText(sourceFile("world.scenario")), error);
}

}  // namespace samplerun
