// The stage switcher. The front-end is a fixed chain of stages, each one
// engine scene: splash, update, server list, login, role selection, world.
// SceneManager knows the running, the previous and the login stage, makes
// the next scene and hands it to the engine's scene stack: first run,
// replace, push (the server list over the update scene, which lives on
// beneath it with its progress) or pop (back to that update scene). Every
// change to another stage first clears the script host's window registry.
//
// A scene whose init fails is deleted and the running stage stays as it
// was, so asking for that stage again tries again. The login and role
// selection managers reach it as their StageSwitch. Main thread only.
#pragma once

#include <functional>

#include "Framework/StageSwitch.h"

enum SCENE_TYPE {
  ET_NULL = 0,
  ET_Hello = 1,
  ET_Update = 2,
  ET_ServerList = 3,
  ET_Login = 4,
  ET_SelectRole = 5,
  ET_World = 6,
};

class SceneManager : public StageSwitch {
 public:
  // Receives the change to role selection and runs it when it likes.
  using FunEvent = std::function<void(std::function<void()> change)>;

  static SceneManager* getInstance();

  void changeScene(SCENE_TYPE type);
  // Splash, update, server list, login (skipped when the server list is
  // the login stage), role selection, world; from the world or no stage,
  // the splash.
  void nextScene() override;
  void backScene() override { changeScene(_lastScene); }
  void gotoServerList() { changeScene(ET_ServerList); }
  void gotoLoginScene() override { changeScene(_loginScene); }
  void gotoSelectRole() override { changeScene(ET_SelectRole); }
  // The running stage becomes the login stage.
  void setCurLoginScene() { _loginScene = _curScene; }
  // The next change to role selection goes through the hook, once.
  void doFunEvent(FunEvent hook) { _funEvent = std::move(hook); }

  SCENE_TYPE getCurScene() const { return _curScene; }
  SCENE_TYPE getLastScene() const { return _lastScene; }

 private:
  SceneManager() = default;
  // False when the stage's scene could not be made.
  bool switchTo(SCENE_TYPE type);

  FunEvent _funEvent;
  SCENE_TYPE _curScene = ET_NULL;
  SCENE_TYPE _lastScene = ET_NULL;
  SCENE_TYPE _loginScene = ET_Login;
};
