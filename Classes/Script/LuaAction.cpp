// Durations, angles and scales are Lua numbers taken as floats; the move
// coordinates are truncated to integers first. A missing number reads 0.
#include "Script/LuaAction.h"

#include <string>
#include <vector>

#include "Script/LuaCallFunc.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Script/LuaRemoveSelf.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/nodes/Node.h"

namespace {

// The number of argument positions examined, not of actions required; an eleventh argument is
// ignored.
constexpr int kSequenceArguments = 10;
constexpr int kSpawnArguments = 8;

float number(lua_State* L, int index) { return static_cast<float>(lua_tonumber(L, index)); }

// Takes x at the given index and y at the next one.
engine::Vec2 wholePoint(lua_State* L, int xIndex) {
  return engine::Vec2(static_cast<float>(LuaGetInt(L, xIndex)),
                      static_cast<float>(LuaGetInt(L, xIndex + 1)));
}

// Returns 1, the count of results Lua expects, so callers can return it directly.
int pushAction(lua_State* L, engine::Action* action) {
  lua_push_objcet(L, action);
  return 1;
}

// The valid finite-time actions among the first `count` arguments, each
// held by one extra reference while collecting.
std::vector<engine::FiniteTimeAction*> collectActions(lua_State* L, int count) {
  std::vector<engine::FiniteTimeAction*> actions;
  // An argument that is not a valid finite-time action is skipped and does not end the scan, so a
  // nil between two actions does no harm.
  for (int i = 1; i <= count; ++i) {
    if (auto* action = lua_get_objcet_as<engine::FiniteTimeAction>(L, i)) {
      // The reference keeps the action alive until pushComposite has built and pushed the
      // composite. An action passed twice is retained twice and later released twice.
      action->retain();
      actions.push_back(action);
    }
  }
  return actions;
}

template <class Composite>
int pushComposite(lua_State* L, int count) {
  std::vector<engine::FiniteTimeAction*> actions = collectActions(L, count);
  // With fewer than two valid actions nothing is created and Lua receives no result. For example,
  // (a, nil, b) builds a composite of two, while (a, nil) gives nothing.
  int pushed = actions.size() >= 2 ? pushAction(L, Composite::createWithVector(actions)) : 0;
  // Runs on both outcomes, so each retain in collectActions is matched even when no composite was
  // made.
  for (engine::FiniteTimeAction* action : actions) action->release();
  return pushed;
}

template <class Wrapper>
int pushWrapped(lua_State* L) {
  // The inner action must be an ActionInterval; for any other value the script gets no result
  // instead of a wrapper.
  auto* inner = lua_get_objcet_as<engine::ActionInterval>(L, 1);
  return inner ? pushAction(L, Wrapper::create(inner)) : 0;
}

}  // namespace

int cc_LuaRunAction(lua_State* L) {
  auto* node = lua_get_objcet_as<engine::Node>(L, 1);
  auto* action = lua_get_objcet_as<engine::Action>(L, 2);
  // Needs both a valid node and a valid action; otherwise the call does nothing and raises no
  // error.
  if (node && action) node->runAction(action);
  return 0;
}

int cc_LuaStopAction(lua_State* L) {
  // Stops everything running on the node. No other argument is read, so a script cannot stop a
  // single action this way.
  if (auto* node = lua_get_objcet_as<engine::Node>(L, 1)) node->stopAllActions();
  return 0;
}

int cc_LuaSequenceCreate(lua_State* L) {
  return pushComposite<engine::Sequence>(L, kSequenceArguments);
}

int cc_LuaSpawnCreate(lua_State* L) { return pushComposite<engine::Spawn>(L, kSpawnArguments); }

int cc_LuaForeverCreate(lua_State* L) { return pushWrapped<engine::RepeatForever>(L); }

int cc_LuaActShowCreate(lua_State* L) { return pushAction(L, engine::Show::create()); }

int cc_LuaActHideCreate(lua_State* L) { return pushAction(L, engine::Hide::create()); }

// Arguments are duration, x and y. Only the point is truncated: (0.5, 100.9, 20) moves to 100, 20
// in half a second.
int cc_LuaMoveToCreate(lua_State* L) {
  return pushAction(L, engine::MoveTo::create(number(L, 1), wholePoint(L, 2)));
}

int cc_LuaMoveByCreate(lua_State* L) {
  return pushAction(L, engine::MoveBy::create(number(L, 1), wholePoint(L, 2)));
}

int cc_LuaRotateToCreate(lua_State* L) {
  return pushAction(L, engine::RotateTo::create(number(L, 1), number(L, 2)));
}

int cc_LuaRotateByCreate(lua_State* L) {
  return pushAction(L, engine::RotateBy::create(number(L, 1), number(L, 2)));
}

int cc_LuaDelayTimeCreate(lua_State* L) {
  return pushAction(L, engine::DelayTime::create(number(L, 1)));
}

int cc_LuaFadeInCreate(lua_State* L) { return pushAction(L, engine::FadeIn::create(number(L, 1))); }

int cc_LuaFadeOutCreate(lua_State* L) {
  return pushAction(L, engine::FadeOut::create(number(L, 1)));
}

int cc_LuaScaleToCreate(lua_State* L) {
  float scaleX = number(L, 2);
  // Tests whether the argument is present, not its value: (0.3, 2) scales both axes to 2, while
  // (0.3, 2, 0) scales y to 0.
  float scaleY = lua_isnoneornil(L, 3) ? scaleX : number(L, 3);
  return pushAction(L, engine::ScaleTo::create(number(L, 1), scaleX, scaleY));
}

int cc_LuaOrbitCameraCreate(lua_State* L) {
  // Scripts choose only the duration and the two values in arguments 2 and 3; the other orbit
  // parameters are fixed here.
  return pushAction(
      L, engine::OrbitCamera::create(number(L, 1), 1, 0, number(L, 2), number(L, 3), 0, 0));
}

int cc_LuaRemoveCreate(lua_State* L) {
  std::string name = LuaGetString(L, 1);
  // Without a name the action is the engine's own RemoveSelf; with one it is LuaRemoveSelf, which
  // is given that name.
  if (name.empty()) return pushAction(L, engine::RemoveSelf::create(true));
  return pushAction(L, LuaRemoveSelf::create(name));
}

int cc_LuaCallFuncCreate(lua_State* L) {
  // The argument is read as text, so scripts pass a name and not a function value.
  return pushAction(L, LuaCallFunc::create(LuaGetString(L, 1)));
}

int cc_LuaEaseSineInCreate(lua_State* L) { return pushWrapped<engine::EaseSineIn>(L); }

int cc_LuaEaseSineOutCreate(lua_State* L) { return pushWrapped<engine::EaseSineOut>(L); }

int cc_LuaEaseExponentialInCreate(lua_State* L) {
  return pushWrapped<engine::EaseExponentialIn>(L);
}

int cc_LuaEaseExponentialOutCreate(lua_State* L) {
  return pushWrapped<engine::EaseExponentialOut>(L);
}

// Each string is the exact global name that scripts call, so changing its spelling breaks the
// scripts that use it. A new action function cannot be reached from Lua until it has a line here.
void RegisterLuaAction() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_RunAction", cc_LuaRunAction);
  lua->RegFunc("UI_StopAction", cc_LuaStopAction);
  lua->RegFunc("UI_ActionSequenceCreate", cc_LuaSequenceCreate);
  lua->RegFunc("UI_ActionSpawnCreate", cc_LuaSpawnCreate);
  lua->RegFunc("UI_ActionForeverCreate", cc_LuaForeverCreate);
  lua->RegFunc("UI_ActionShowCreate", cc_LuaActShowCreate);
  lua->RegFunc("UI_ActionHideCreate", cc_LuaActHideCreate);
  lua->RegFunc("UI_ActionMoveToCreate", cc_LuaMoveToCreate);
  lua->RegFunc("UI_ActionMoveByCreate", cc_LuaMoveByCreate);
  lua->RegFunc("UI_ActionRotateToCreate", cc_LuaRotateToCreate);
  lua->RegFunc("UI_ActionRotateByCreate", cc_LuaRotateByCreate);
  lua->RegFunc("UI_ActionDelayTimeCreate", cc_LuaDelayTimeCreate);
  lua->RegFunc("UI_ActionFadeInCreate", cc_LuaFadeInCreate);
  lua->RegFunc("UI_ActionFadeOutCreate", cc_LuaFadeOutCreate);
  lua->RegFunc("UI_ActionScaleToCreate", cc_LuaScaleToCreate);
  lua->RegFunc("UI_ActionOrbitCameraCreate", cc_LuaOrbitCameraCreate);
  lua->RegFunc("UI_ActioRemoveCreate", cc_LuaRemoveCreate);
  lua->RegFunc("UI_ActionCallFuncCreate", cc_LuaCallFuncCreate);
  lua->RegFunc("UI_EaseSineInCreate", cc_LuaEaseSineInCreate);
  lua->RegFunc("UI_EaseSineOutCreate", cc_LuaEaseSineOutCreate);
  lua->RegFunc("UI_EaseExponentialInCreate", cc_LuaEaseExponentialInCreate);
  lua->RegFunc("UI_EaseExponentialOutCreate", cc_LuaEaseExponentialOutCreate);
}
