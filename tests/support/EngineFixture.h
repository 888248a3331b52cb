// A fresh director for each test: a 960 x 640 view and a running scene.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/Log.h"
#include "platform/engine/Engine.h"
#include "support/TestDirector.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { m_scene = startTestDirector(); }
  void TearDown() override { director()->reset(); }

  static engine::Director* director() { return engine::Director::getInstance(); }
  static void tick(float dt) { director()->tick(dt); }
  static void ticks(int n, float dt) {
    for (int i = 0; i < n; ++i) tick(dt);
  }
  engine::Scene* scene() const { return m_scene; }

 private:
  engine::Scene* m_scene = nullptr;
};

// A node that tells when it dies.
class Probe : public engine::Node {
 public:
  static Probe* create(int* deaths) {
    auto* p = engine::create<Probe>();
    if (p) p->m_deaths = deaths;
    return p;
  }
  ~Probe() override {
    if (m_deaths) ++*m_deaths;
  }

 private:
  int* m_deaths = nullptr;
};
