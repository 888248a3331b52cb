// A fresh director for a test or a benchmark: a 960 x 640 view and a
// running scene through its first frame.
#pragma once

#include "platform/engine/Engine.h"

// Resets the director, gives it the 960 x 640 view and runs a new scene
// through its first frame.
inline engine::Scene* startTestDirector() {
  engine::Director* d = engine::Director::getInstance();
  d->reset();
  engine::GLView* view = engine::GLView::create("test");
  view->setFrameSize(960, 640);
  d->setOpenGLView(view);
  engine::Scene* scene = engine::Scene::create();
  d->runWithScene(scene);
  d->tick(0);
  return scene;
}
