// A scene is a node sized to the window.
#include "platform/engine/nodes/Scene.h"

#include "platform/engine/director/Director.h"

namespace engine {

Scene* Scene::create() { return engine::create<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

bool Scene::initWithPhysics() {
  if (!Scene::init()) return false;
  m_physicsWorld = std::make_unique<PhysicsWorld>(this);
  return true;
}

}  // namespace engine
