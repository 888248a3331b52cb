// The progress bar bindings: plain bars over their own picture or over a
// background, animated bars, and the fill of any of them.
#include <algorithm>
#include <string>

#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIWidgets.h"
#include "Script/CppLua.h"
#include "ZrExtend/LuaProgressFrameUI.h"

using namespace bindings;

namespace {

constexpr float kLeastWidth = 20;
constexpr float kLeastHeight = 5;

LuaProgressFrameUI* barArg(lua_State* L, int index) {
  return widgetArg<LuaProgressFrameUI>(L, index, NT_Progress);
}

// A plain bar's side: raised to its least, then cut to a whole number.
float side(lua_State* L, int index, float least) {
  return static_cast<float>(truncated(std::max(least, LuaGetFloat(L, index))));
}

// The creators' shared steps: the window open and the parent live, then
// the bar made by `make`, added and registered.
template <class Make>
int createBar(lua_State* L, Make make) {
  const std::string windowName = nameArg(L, 1);
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer(windowName)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  LuaProgressFrameUI* bar = make();
  if (!bar) return pushCreated(L, nullptr);
  parent->addChild(bar, 0);
  host->AddNodeInfo(windowName, name, bar);
  return pushCreated(L, bar);
}

}  // namespace

int cc_LuaProgressCreate(lua_State* L) {
  return createBar(L, [L]() -> LuaProgressFrameUI* {
    return LuaProgressNormalUI::create(nameArg(L, 4), "", side(L, 6, kLeastWidth),
                                       side(L, 7, kLeastHeight), LuaGetInt(L, 5));
  });
}

int cc_LuaProgress2Create(lua_State* L) {
  return createBar(L, [L]() -> LuaProgressFrameUI* {
    return LuaProgressNormalUI::create(nameArg(L, 4), nameArg(L, 5), side(L, 7, kLeastWidth),
                                       side(L, 8, kLeastHeight), LuaGetInt(L, 6));
  });
}

// The sizes go to the widget as the script gave them; it keeps its own
// least size.
int cc_LuaProgressAnimCreate(lua_State* L) {
  return createBar(L, [L]() -> LuaProgressFrameUI* {
    LuaProgressAnimUI* bar =
        LuaProgressAnimUI::create(nameArg(L, 4), nameArg(L, 9), static_cast<float>(LuaGetInt(L, 6)),
                                  static_cast<float>(LuaGetInt(L, 7)), LuaGetInt(L, 5));
    if (bar)
      bar->SetAdjustPos(
          engine::Vec2(static_cast<float>(LuaGetInt(L, 10)), static_cast<float>(LuaGetInt(L, 11))));
    return bar;
  });
}

int cc_LuaProgressPercentage(lua_State* L) {
  if (LuaProgressFrameUI* bar = barArg(L, 1))
    bar->SetProgressPercent(LuaGetInt(L, 2), std::max(1, LuaGetInt(L, 3)));
  return 0;
}

int cc_LuaProgressGetPercent(lua_State* L) {
  LuaProgressFrameUI* bar = barArg(L, 1);
  lua_pushinteger(L, bar ? bar->GetProgressPercent() : 0);
  return 1;
}
