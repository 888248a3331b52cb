// The fixture of the windows and the script bridge: a fresh Lua state (the
// LuaTest fixture), a fresh director with a 960 x 640 view and a running
// scene, the script bridge, a world whose window removal is recorded, and
// Script/Recorder.lua, whose Record and Recorders keep every call a test
// looks at in the Lua table Calls, one text "name(arg,...)" per call.
//
// Scripts build windows with the test native TestWindow(name, visible):
// a window with a 200 x 200 main frame at the origin, added to the scene
// and registered under the name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/CppLua.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"
#include "support/LuaTest.h"

class RecordingWorld : public WorldWindows {
 public:
  void DoDeleteLayer(ZrLayer* window, bool remove) override {
    deleted.push_back(window->getName() + (remove ? " removed" : " left"));
    if (remove) window->removeFromParent();
  }
  void BindVerticalZoetrope(VerticalMsgBoardUI* board) override { boards.push_back(board); }
  std::vector<std::string> deleted;
  std::vector<VerticalMsgBoardUI*> boards;  // bound, in order
};

class UiTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    startTestDirector();
    host = CppLua::getInstance();
    setWorldWindows(&world);
    lua->RegFunc("TestWindow", testWindow);
    ASSERT_EQ(lua->ToExeFile("Script/Recorder.lua"), 1);
  }

  void TearDown() override {
    for (engine::Ref* object : m_kept) object->release();
    director()->reset();
    setWorldWindows(nullptr);
    CppLua::destroyInstance();
    LuaTest::TearDown();
  }

  static engine::Director* director() { return engine::Director::getInstance(); }
  static engine::TouchInput* input() { return director()->getTouchInput(); }
  static void tick(float dt) { director()->tick(dt); }
  static engine::Scene* scene() { return director()->getRunningScene(); }

  // A window with a main frame of the given rectangle (world coordinates,
  // the window at the origin), added to the scene at z-order z.
  static ZrLayer* makeWindow(const std::string& name, const engine::Rect& frame, int z = 0) {
    ZrLayer* window = ZrLayer::create(false);
    window->SetLayerNameAndID(name, 0);
    engine::Node* main = engine::Node::create();
    main->setContentSize(frame.size);
    main->setPosition(frame.origin);
    window->addChild(main);
    window->setMainFrame(main);
    scene()->addChild(window, z);
    return window;
  }

  // The calls recorded since the last clear.
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    lua_getglobal(L, "Calls");
    for (int i = 1; lua_istable(L, -1); ++i) {
      lua_rawgeti(L, -1, i);
      if (!lua_isstring(L, -1)) {
        lua_pop(L, 1);
        break;
      }
      out.emplace_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
  }
  void clearCalls() { run("Calls = {}"); }

  // A widget as a binding gets it: handed to Lua (entered in the live-object
  // registry) and, here, held by the test until it ends, so that it can be
  // read after its window is gone.
  template <class T>
  T* kept(T* object) {
    engine::LuaObjcet::insert(object);
    object->retain();
    m_kept.push_back(object);
    return object;
  }

  // The decimal text of an object's handle, as the recorder writes it.
  static std::string handle(const engine::Ref* object) {
    return std::to_string(lua_objcet_handle(object));
  }

  CppLua* host = nullptr;
  RecordingWorld world;

 private:
  static int testWindow(lua_State* L) {
    ZrLayer* window = makeWindow(LuaGetString(L, 1), engine::Rect(0, 0, 200, 200));
    window->setVisible(lua_toboolean(L, 2));
    CppLua::getInstance()->AddLayerData(LuaGetString(L, 1), window);
    lua_push_objcet(L, window);
    return 1;
  }

  std::vector<engine::Ref*> m_kept;
};
