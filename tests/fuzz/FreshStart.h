// What the targets over the engine, the scripts and the connection make
// afresh for every input, so that each input meets the state the first one
// met and a saved finding replays alone: a new director with a view and a
// running scene, the engine's clock at 0 and the random generator at one
// seed, a new Lua state and script host, a new world. The connection to
// the test server is made once and stays: an input's frames are all
// handled when its delivery returns, and the targets whose handlers send
// nothing check that nothing of the input is left on it (linkIsIdle).
#pragma once

#include "Framework/World.h"
#include "FuzzSupport.h"
#include "GameLogic/SvrConfigMsg.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "platform/engine/Engine.h"
#include "support/FreshWorld.h"
#include "support/ServerLink.h"

namespace fuzz {

inline engine::Scene* freshEngine() {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::GLView::create("fuzz"));
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  director->tick(0);
  engine::Clock::setMillis(0);
  engine::Random::seed(1);
  return scene;
}

inline LuaControl* freshLua() {
  CppLua::destroyInstance();
  LuaControl::DestroyInstance();
  return LuaControl::GetInstance();
}

// The server settings before any NET_SIS_server_global: the default
// thresholds, no slaying rates, the handler bound.
inline void freshServerSettings() {
  SvrConfigMsg* settings = SvrConfigMsg::getInstance();
  settings->destroy();
  settings->init();
  settings->AnalysisPK(rapidjson::Value(rapidjson::kObjectType));
}

// The test server and the client connected to it, for the whole run.
inline testnet::ServerLink& serverLink() {
  static testnet::ServerLink* link = [] {
    auto* made = new testnet::ServerLink;
    FUZZ_CHECK(made->start() && made->connect() != nullptr);
    return made;
  }();
  return *link;
}

// Every frame, message and piece of the input went back to the client's pool.
inline bool linkIsIdle() { return serverLink().client().pool()->held_blocks() == 0; }

}  // namespace fuzz
