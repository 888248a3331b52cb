// The director: the running scene and the scene stack, the view and window
// sizes, the engine's services (one scheduler, action manager, event
// dispatcher, renderer, touch input and texture cache), and the main loop.
//
// tick(dt) runs one frame, in this order:
//   1. the engine clock advances by dt;
//   2. a scene change asked for since the last frame takes effect: the old
//      scene's exit runs, then the new scene's enter, then the old scene is
//      released (with cleanup when it left the stack);
//   3. work posted to the main thread runs, in posting order;
//   4. scheduled callbacks: per-frame updates by priority, then timers;
//   5. actions advance;
//   6. the running scene's physics world, when it has one, steps;
//   7. the running scene is visited and its draws recorded;
//   8. the autorelease pool is drained.
// Scene changes therefore take effect at the start of the next frame (our
// rule). Tests drive tick; the host drives it at the animation interval.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class TouchInput;

class Director {
 public:
  enum class Projection { _2D, _3D };

  static Director* getInstance();

  Scheduler* getScheduler() const { return m_scheduler.get(); }
  ActionManager* getActionManager() const { return m_actionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
  Renderer* getRenderer() const { return m_renderer.get(); }
  TouchInput* getTouchInput() const { return m_touchInput.get(); }
  TextureCache* getTextureCache() const { return m_textureCache.get(); }

  // The director holds one reference on its view.
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return m_view; }
  // The design resolution in points; zero without a view.
  Size getWinSize() const;
  Size getWinSizeInPixels() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // Point values are pixel values divided by it.
  void setContentScaleFactor(float factor);
  float getContentScaleFactor() const { return m_contentScaleFactor; }

  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return m_animationInterval; }
  void setDisplayStats(bool show) { m_displayStats = show; }
  bool isDisplayStats() const { return m_displayStats; }
  void setProjection(Projection projection) { m_projection = projection; }
  Projection getProjection() const { return m_projection; }

  // Scene stack. Each call takes effect at the start of the next frame.
  Scene* getRunningScene() const { return m_runningScene; }
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  // The scene beneath stays alive and leaves (its exit runs, it pauses).
  void pushScene(Scene* scene);
  // The scene beneath enters again; popping the last scene ends the loop.
  void popScene();
  size_t getSceneStackSize() const { return m_stack.size(); }

  // Asks the main loop to end; the host quits, tests read the flag.
  void end() { m_ended = true; }
  bool isEnded() const { return m_ended; }

  void tick(float dt);
  uint64_t getTotalFrames() const { return m_totalFrames; }
  float getDeltaTime() const { return m_deltaTime; }

  // Back to a fresh state: scenes released, schedules, actions, listeners,
  // touches, posted work and the pool emptied, the texture and sprite-frame
  // caches, program states and user programs dropped, the default label
  // font forgotten, settings at their defaults. The view stays. For tests
  // and for the host's shutdown.
  void reset();

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

 private:
  Director();
  ~Director();
  void switchScene();

  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<ActionManager> m_actionManager;
  std::unique_ptr<EventDispatcher> m_eventDispatcher;
  std::unique_ptr<Renderer> m_renderer;
  std::unique_ptr<TouchInput> m_touchInput;
  std::unique_ptr<TextureCache> m_textureCache;

  GLView* m_view = nullptr;
  float m_contentScaleFactor = 1;
  double m_animationInterval = 1.0 / 60;
  bool m_displayStats = false;
  Projection m_projection = Projection::_2D;

  std::vector<Scene*> m_stack;      // each held once
  Scene* m_runningScene = nullptr;  // held once more while running
  bool m_ended = false;
  uint64_t m_totalFrames = 0;
  float m_deltaTime = 0;
};

}  // namespace engine
