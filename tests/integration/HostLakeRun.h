// A host run of part of the sample plan against the test server's sample
// world over 127.0.0.1, in one layout per case, the client in this process
// as the host runs it; the world's trace lines are kept for the checks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "HostJob.h"
#include "SampleRun.h"
#include "jni/hellocpp/main.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace hostrun {

struct LayoutCase {
  const char* label;
  bool layout64;
};

inline const LayoutCase kLayouts[] = {{"layout32", false}, {"layout64", true}};

inline std::string layoutName(const ::testing::TestParamInfo<LayoutCase>& info) {
  return info.param.label;
}

class HostLakeRun : public ::testing::TestWithParam<LayoutCase> {
 protected:
  // The sample world in the case's layout, on a fresh writable folder of
  // that name; with dropAtLake the lake's load report is the reconnect's,
  // as in the sample run.
  void startWorld(const std::string& folder, bool dropAtLake) {
    startOn(folder, nullptr, dropAtLake);
  }
  // The same over a scenario of the test's own (see sampleStepsFrom).
  void startScenario(const std::string& folder, const std::string& scenario,
                     bool dropAtLake = false) {
    startOn(folder, &scenario, dropAtLake);
  }
  void TearDown() override {
    servers.login().stop();
    servers.game().stop();
  }

  // The demo plan's login with these steps; a final map of 0 keeps the
  // demo plan's.
  void run(const std::vector<const char*>& steps, unsigned finalMap) {
    HostPlan p = samplerun::demoPlan(servers.loginPort());
    for (const char* text : steps) {
      HostWalk step;
      ASSERT_TRUE(hostPlanStep(text, step)) << text;
      p.walks.push_back(step);
    }
    if (finalMap != 0) p.finalMap = finalMap;
    android::JavaVM vm;
    JNI_OnLoad(&vm, nullptr);
    engine::Application::getInstance()->initGLContextAttrs();
    HostJob job(p);
    samplerun::launchAndRun(job);
  }

  // How many of the world's trace lines are this line.
  size_t servedTimes(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_linesMutex);
    return static_cast<size_t>(std::count(m_lines.begin(), m_lines.end(), line));
  }
  // Whether the world traced this line.
  bool served(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_linesMutex);
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
  }
  // How many of the world's trace lines hold this text.
  size_t servedCount(const std::string& part) {
    std::lock_guard<std::mutex> lock(m_linesMutex);
    return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const auto& l) {
      return l.find(part) != std::string::npos;
    }));
  }

  testserver::GameServers servers;
  std::unique_ptr<testserver::WorldServer> world;

 private:
  void startOn(const std::string& folder, const std::string* scenario, bool dropAtLake) {
    ASSERT_TRUE(std::filesystem::exists(samplerun::sampleTree("resources")))
        << "the sample tree is built";
    android::setProcessExitRecorded(true);
    android::clearRecordedProcessExit();
    hostWiring(samplerun::sampleTree("resources"),
               samplerun::freshWritable(folder + "/" + GetParam().label));
    if (scenario) {
      ASSERT_TRUE(
          servers.addAccounts(samplerun::readText(samplerun::sourceFile("test_accounts.json"))));
      testserver::ScenarioError error;
      auto parsed = testserver::parseScenario(*scenario, error);
      ASSERT_TRUE(parsed) << error.line << ": " << error.message;
      world = std::make_unique<testserver::WorldServer>(servers, *parsed);
    } else {
      ASSERT_NO_FATAL_FAILURE(samplerun::sampleWorld(servers, world));
    }
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_linesMutex);
      m_lines.push_back(line);
    });
    servers.setLayout64(GetParam().layout64);
    if (dropAtLake) world->dropAfterMapChange(testserver::Reply::CloseAfter);
    ASSERT_TRUE(servers.start());
  }

  std::mutex m_linesMutex;
  std::vector<std::string> m_lines;
};

// The sample scenario without its steps, then `inserted`, then the
// sample's own steps from the line that begins with `from`; empty when
// the sample has no such line.
inline std::string sampleStepsFrom(const std::string& from, const std::string& inserted = "") {
  const std::string text = samplerun::readText(samplerun::sourceFile("world.scenario"));
  const size_t steps = text.find("\nstep ");
  const size_t at = text.find(from);
  if (steps == std::string::npos || at == std::string::npos) return {};
  return text.substr(0, steps + 1) + inserted + text.substr(at);
}

// The host's trace lines, in order.
inline std::vector<std::string> hostLines(const android::LogCapture& log) {
  std::vector<std::string> lines;
  for (const android::LogLine& line : log.lines())
    if (line.tag == "host") lines.push_back(line.text);
  return lines;
}

// Whether the lines come in this order in told, other lines between them.
inline ::testing::AssertionResult toldInOrder(const std::vector<std::string>& told,
                                              const std::vector<std::string>& lines) {
  auto at = told.begin();
  for (const std::string& line : lines) {
    at = std::find(at, told.end(), line);
    if (at == told.end())
      return ::testing::AssertionFailure() << "missing or out of order: " << line;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace hostrun
