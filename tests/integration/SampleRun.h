// The sample world as the integration tests run it: the sample's source
// files, the built sample tree, and a writable folder of the build tree
// refilled with the sample's writable files for each case (the settings
// are written at the process's exit, so the folder outlives the test).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "BuildSettings.h"
#include "GameApplication.h"
#include "HostJob.h"
#include "platform/android/JavaSide.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "support/Deadline.h"
#include "support/UpdateStage.h"
#include "testserver/GameServers.h"
#include "testserver/Scenario.h"
#include "testserver/WorldServer.h"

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

// The sample's accounts on the servers and the world server playing the
// sample's scenario; a fault fails the test (call it under
// ASSERT_NO_FATAL_FAILURE).
inline void sampleWorld(testserver::GameServers& servers,
                        std::unique_ptr<testserver::WorldServer>& world) {
  ASSERT_TRUE(servers.addAccounts(readText(sourceFile("test_accounts.json"))));
  testserver::ScenarioError error;
  auto scenario = sampleScenario(error);
  ASSERT_TRUE(scenario.has_value()) << error.line << ": " << error.message;
  world = std::make_unique<testserver::WorldServer>(servers, *scenario);
}

// The sample's server list, its servers on this login port.
inline std::string sampleServerList(uint16_t port) {
  std::string text = readText(sourceFile("update/serverlist.xml"));
  const std::string mark = "@LOGIN_PORT@";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
    text.replace(at, mark.size(), std::to_string(port));
  return text;
}

// Launches the application (the JNI load done) against a content server
// of the sample's packages with nothing new for the app and the sample's
// server list on the job's login port, and runs frames, each followed by
// `each`, until the process exit is asked for; then runs what the main
// thread still has queued.
inline void launchAndRun(HostJob& job, const std::function<void()>& each = {}) {
  UpdateStage::Setup setup;
  setup.from = sampleTree("content") + "/";
  UpdateStage content(setup);
  content.folder.write("serverlist.xml", sampleServerList(static_cast<uint16_t>(job.port())));
  ASSERT_TRUE(engine::Application::getInstance()->applicationDidFinishLaunching());
  engine::Director* director = engine::Director::getInstance();
  const auto deadline = testwait::deadline();
  while (!android::recordedProcessExit().has_value()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline)
        << "stuck at the " << hostStageName(job.stage()) << " stage";
    director->tick(1.0f / 30);
    job.frame();
    ASSERT_EQ(job.failure(), "");
    if (each) each();
    std::this_thread::yield();
  }
  EXPECT_EQ(android::recordedProcessExit(), 0);
  engine::Scheduler* scheduler = director->getScheduler();
  for (int i = 0; i < 100 && scheduler->pendingMainThreadFunctions() > 0; ++i) director->tick(0);
}

}  // namespace samplerun
