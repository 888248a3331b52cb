// The host at the HUD's widgets of the sample's HudWidgets.lua, as a
// player: built on the main window, a cast's cool-down run on the first
// skill button until its mask has emptied, the sound check box tapped, the
// volume slider dragged to its end and a two-button question answered by
// its OK. Touches go through the touch input at the widget's place on
// screen; what each widget shows is told as it shows it.
#include <lua.hpp>
#include <string>

#include "GameUI/MessageBoxUi.h"
#include "HostJob.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrButtonEx.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "ZrExtend/ZrSlider.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/TouchInput.h"
#include "platform/engine/nodes/Scene.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr const char* kNames[] = {"skill1", "skill2", "skill3", "marquee", "volume", "sound"};

engine::Node* widget(const char* name) { return CppLua::getInstance()->GetNode("MainUI", name); }

bool run(const std::string& chunk) {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return false;
  const int top = lua_gettop(L);
  const bool ran = luaL_dostring(L, chunk.c_str()) == 0;
  if (!ran) trace(std::string("widgets: ") + lua_tostring(L, -1));
  lua_settop(L, top);
  return ran;
}

engine::Vec2 centre(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void tapAt(const engine::Vec2& at) {
  engine::TouchInput touches(engine::Director::getInstance()->getEventDispatcher());
  touches.tap(1, at);
}

void dragAlong(const engine::Vec2& from, const engine::Vec2& to) {
  engine::TouchInput touches(engine::Director::getInstance()->getEventDispatcher());
  touches.touchBegan(1, from);
  touches.touchMoved(1, to);
  touches.touchEnded(1, to);
}

// The message box on screen, wherever the world put it.
MessageBoxUi* messageBox(engine::Node* node) {
  if (!node) return nullptr;
  for (engine::Node* child : node->getChildren()) {
    if (auto* box = dynamic_cast<MessageBoxUi*>(child)) return box;
    if (MessageBoxUi* box = messageBox(child)) return box;
  }
  return nullptr;
}

MessageBoxUi* messageBox() {
  return messageBox(engine::Director::getInstance()->getRunningScene());
}

std::string percent(float value) { return std::to_string(static_cast<int>(value + 0.5f)) + " %"; }

}  // namespace

bool HostJob::widgets() {
  CppLua* host = CppLua::getInstance();
  const ZrLayer* hud = host->GetUsedLayer("MainUI");
  if (!hud) return false;
  switch (m_widgetsAct) {
    case 0: {
      if (!LuaControl::GetInstance()->ToExeFile("Script/HudWidgets.lua") ||
          !run("HudWidgets.Build(UI_GetLuaWnd('MainUI'))")) {
        trace("widgets: Script/HudWidgets.lua did not run");
        return true;
      }
      std::string built;
      for (const char* name : kNames)
        if (widget(name)) built += (built.empty() ? "" : ", ") + std::string(name);
      trace("MainUI: built " + built);
      m_widgetsAct = 1;
      return false;
    }
    case 1: {  // a cast's cool-down: 4 s, 2 s of them left
      auto* skill = dynamic_cast<ZrButtonEx*>(widget("skill1"));
      if (!skill) return true;
      run("HudWidgets.CoolDown(1, 4, 2)");
      const ZrProgressTimer* mask = skill->getCDTimeMask();
      trace(std::string("skill1: cool-down ") + (skill->isRunCDTime() ? "running" : "not running") +
            ", mask " + (mask && mask->isVisible() ? "shown" : "hidden"));
      m_widgetsAct = 2;
      return false;
    }
    case 2: {
      auto* skill = dynamic_cast<ZrButtonEx*>(widget("skill1"));
      if (skill && skill->isRunCDTime()) return false;
      const ZrProgressTimer* mask = skill ? skill->getCDTimeMask() : nullptr;
      trace(std::string("skill1: cool-down over, mask ") +
            (mask && mask->isVisible() ? "shown" : "hidden"));
      m_widgetsAct = 3;
      return false;
    }
    case 3: {  // the sound check box
      auto* sound = dynamic_cast<ZrCheckBox*>(widget("sound"));
      if (!sound) {
        m_widgetsAct = 5;
        return false;
      }
      m_widgetsTold = sound->isSelected() ? "checked" : "unchecked";
      tapAt(centre(sound));
      trace("MainUI: [sound] tapped, HudWidgets.OnSound");
      m_widgetsAct = 4;
      return false;
    }
    case 4: {
      auto* sound = dynamic_cast<ZrCheckBox*>(widget("sound"));
      const std::string now = sound && sound->isSelected() ? "checked" : "unchecked";
      trace("MainUI: sound " + (now == m_widgetsTold ? "still " + now : now));
      m_widgetsAct = 5;
      return false;
    }
    case 5: {  // the volume slider, once its pictures gave it a size
      auto* volume = dynamic_cast<ZrSlider*>(widget("volume"));
      if (!volume) {
        m_widgetsAct = 7;
        return false;
      }
      const engine::Size size = volume->getContentSize();
      if (size.width <= 0) return false;
      const engine::Vec2 left = volume->convertToWorldSpace(engine::Vec2(1, size.height / 2));
      const engine::Vec2 right = left + engine::Vec2(size.width * 2, 0);
      dragAlong(left, right);
      trace("MainUI: [volume] dragged, HudWidgets.OnVolume");
      m_widgetsAct = 6;
      return false;
    }
    case 6: {
      const auto* volume = dynamic_cast<const ZrSlider*>(widget("volume"));
      trace("MainUI: volume at " +
            (volume ? percent(static_cast<float>(volume->getPercent())) : std::string("nothing")));
      m_widgetsAct = 7;
      return false;
    }
    case 7:                            // the question, answered by its OK as the host answers a box
      if (messageBox()) return false;  // another's box first
      m_boxAwaited = "Lin invites you";
      run("HudWidgets.Ask('Team', 'Lin invites you', 'Lin')");
      m_widgetsAct = 8;
      return false;
    default:
      if (messageBox() || !m_boxAwaited.empty()) return false;
      return true;
  }
}
