// A fresh director for each test: a 960 x 640 view and a running scene.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/Log.h"
#include "platform/engine/Engine.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director* d = director();
    d->reset();
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(960, 640);
    d->setOpenGLView(view);
    m_scene = engine::Scene::create();
    d->runWithScene(m_scene);
    d->tick(0);
  }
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
