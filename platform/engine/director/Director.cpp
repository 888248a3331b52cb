// The scene stack holds its scenes; the running scene is held once more, so
// a replaced scene survives until its exit has run at the next frame.
#include "platform/engine/director/Director.h"

#include <algorithm>

#include "platform/android/Log.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/director/GLView.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/TouchInput.h"
#include "platform/engine/label/Label.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "platform/engine/sprites/TextureCache.h"

namespace engine {

// Drives the frame loop and owns the services and scenes it runs on. The scene calls edit only the
// stack; switchScene, run early in each tick, compares its top with the running scene and performs
// exit and enter. Several changes between two frames therefore collapse into one switch to the
// final top. The stack and the running scene pointer count their references separately, and both
// must be given back for a scene to go.
Director* Director::getInstance() {
  static Director* director = new Director;  // lives as long as the process
  return director;
}

// The touch input takes the dispatcher's pointer, so the dispatcher must be declared, and thus
// built, before it; destruction then runs in the reverse order.
Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()),
      m_renderer(std::make_unique<Renderer>()),
      m_touchInput(std::make_unique<TouchInput>(m_eventDispatcher.get())),
      m_textureCache(std::make_unique<TextureCache>()) {}

Director::~Director() = default;

void Director::setOpenGLView(GLView* view) {
  if (view == m_view) return;
  if (view) view->retain();
  if (m_view) m_view->release();
  m_view = view;
}

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(); }

// Points times the scale factor: 960 x 640 at factor 2 gives 1920 x 1280.
Size Director::getWinSizeInPixels() const { return getWinSize() * m_contentScaleFactor; }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2(); }

void Director::setContentScaleFactor(float factor) {
  if (factor > 0) m_contentScaleFactor = factor;
}

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) m_animationInterval = seconds;
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (!m_stack.empty()) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "Director: runWithScene while a scene runs; replacing it");
    replaceScene(scene);
    return;
  }
  pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (m_stack.empty()) {
    pushScene(scene);
    return;
  }
  // Retained first, so replacing the top scene with itself cannot destroy it. A replaced scene
  // that never became the running one has no second reference from here and may be destroyed at
  // once.
  scene->retain();
  m_stack.back()->release();
  m_stack.back() = scene;
}

void Director::pushScene(Scene* scene) {
  // A scene already in the stack is ignored, whatever its position.
  if (!scene || std::find(m_stack.begin(), m_stack.end(), scene) != m_stack.end()) return;
  scene->retain();
  m_stack.push_back(scene);
}

void Director::popScene() {
  if (m_stack.empty()) return;
  m_stack.back()->release();
  m_stack.pop_back();
  if (m_stack.empty()) end();
}

void Director::switchScene() {
  Scene* next = m_stack.empty() ? nullptr : m_stack.back();
  if (next == m_runningScene) return;
  Scene* old = m_runningScene;
  if (old) {
    old->onExit();
    // A scene that was merely covered by a push is still in the stack and will enter again, so it
    // exits without cleanup.
    if (std::find(m_stack.begin(), m_stack.end(), old) == m_stack.end()) old->cleanup();
  }
  // Set before onEnter, so code called from there already sees the new scene as the running one.
  m_runningScene = next;
  if (next) {
    next->retain();
    next->onEnter();
  }
  if (old) old->release();
}

void Director::tick(float dt) {
  // A negative step counts as 0, so time never runs backwards for the clock, timers or actions.
  m_deltaTime = dt > 0 ? dt : 0;
  Clock::advanceSeconds(m_deltaTime);
  switchScene();
  // Completions from AsyncTaskPool arrive here, after the switch, so they meet the new running
  // scene.
  m_scheduler->runMainThreadFunctions();
  m_scheduler->update(m_deltaTime);
  m_actionManager->update(m_deltaTime);
  if (m_runningScene && m_runningScene->getPhysicsWorld())
    m_runningScene->getPhysicsWorld()->step(m_deltaTime);
  m_renderer->clear();
  if (m_runningScene) m_runningScene->visit(m_renderer.get(), AffineTransform::IDENTITY, 0);
  // Drained last, so objects autoreleased during the frame last through its drawing.
  AutoreleasePool::getInstance()->clear();
  ++m_totalFrames;
}

void Director::reset() {
  m_touchInput->cancelAll();
  for (Scene* s : m_stack) s->release();
  m_stack.clear();
  // With the stack empty, this exits, cleans up and releases the running scene, which its own
  // reference kept alive through the loop above. The services are emptied only afterwards, so exit
  // handlers can still use them.
  switchScene();
  m_actionManager->removeAllActions();
  m_scheduler->unscheduleAll();
  m_scheduler->discardMainThreadFunctions();
  m_eventDispatcher->removeAllEventListeners();
  m_eventDispatcher->setEnabled(true);
  m_renderer->reset();
  // Pooled objects go before the caches are emptied, so the references they hold on frames and
  // textures are given back first.
  AutoreleasePool::getInstance()->clear();
  SpriteFrameCache::getInstance()->removeSpriteFrames();
  m_textureCache->removeAllTextures();
  GLProgramStateCache::getInstance()->removeAllGLProgramStates();
  GLProgramCache::getInstance()->reloadDefaultGLPrograms();
  Label::setDefaultFontName("");
  m_contentScaleFactor = 1;
  m_animationInterval = 1.0 / 60;
  m_displayStats = false;
  m_projection = Projection::_2D;
  m_ended = false;
  m_totalFrames = 0;
  m_deltaTime = 0;
}

}  // namespace engine
