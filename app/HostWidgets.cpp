// The host at the widgets of the sample's scripts, as a player. The main
// window's HudWidgets.lua builds its skill bar, broadcasts' board, slider,
// check box and first entry's guide as the world opens; what they show is
// told as they show it: each bar button's cool-down as its mask runs and
// empties after a cast, the guide's circle closing in, each broadcast the
// board shows, each effect an NPC wears and the rows of the consignment
// window's table view. The plan's step taps the sound check box and drags
// the volume slider to its end. Touches go through the touch input at the
// widget's place on screen.
#include <lua.hpp>
#include <string>

#include "HostJob.h"
#include "Role/NPC.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/HorizontalMsgBoardUI.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrButtonEx.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrClippingNode.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "ZrExtend/ZrSlider.h"
#include "ZrExtend/ZrTableView.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/TouchInput.h"
#include "platform/engine/nodes/DrawNode.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr const char* kNames[] = {"bar1", "bar2", "bar3", "marquee", "volume", "sound"};
constexpr size_t kBarButtons = 3;  // the first names

engine::Node* widget(const char* name) { return CppLua::getInstance()->GetNode("MainUI", name); }

// A text the scripts hold, as Lua's tostring gives it; empty when the
// expression fails.
std::string luaText(const std::string& expression) {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return {};
  const int top = lua_gettop(L);
  std::string text;
  if (luaL_loadstring(L, ("return tostring(" + expression + ")").c_str()) == 0 &&
      lua_pcall(L, 0, 1, 0) == 0 && lua_isstring(L, -1))
    text = lua_tostring(L, -1);
  lua_settop(L, top);
  return text;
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

std::string percent(float value) { return std::to_string(static_cast<int>(value + 0.5f)) + " %"; }

bool shown(const char* window) {
  const ZrLayer* layer = CppLua::getInstance()->GetUsedLayer(window);
  return layer && layer->isVisible();
}

// "bar1 (Crushing Blow)": the skill the script gave the button.
std::string barName(size_t index) {
  const std::string skill = luaText("HudWidgets.names[" + std::to_string(index + 1) + "]");
  return "bar" + std::to_string(index + 1) +
         (skill.empty() || skill == "nil" ? "" : " (" + skill + ")");
}

// The circle the guide's stencil draws, or null.
const engine::DrawNode::Shape* guideCircle(const ZrClippingNode* guide) {
  const engine::DrawNode* stencil = guide->getStencil();
  if (!stencil || stencil->getShapes().size() != 1) return nullptr;
  const engine::DrawNode::Shape& shape = stencil->getShapes().front();
  return shape.kind == engine::DrawNode::Shape::Kind::DOT ? &shape : nullptr;
}

std::string point(const engine::Vec2& at) {
  return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
}

// What the table view's cells in use show, row by row.
std::string tableRows(ZrTableView* table) {
  std::string rows;
  const ssize_t count = table->numberOfCellsInTableView(table);
  for (ssize_t row = 0; row < count; ++row) {
    const ZrTableView::Cell* cell = table->cellAtIndex(row);
    if (!cell) continue;
    for (const engine::Node* child : cell->getChildren())
      if (const auto* label = dynamic_cast<const ZrLabel*>(child))
        rows += std::string(rows.empty() ? "" : ", ") + "'" + label->getString() + "'";
  }
  return rows;
}

}  // namespace

void HostJob::follow_widgets() {
  // The skill bar: a button's cool-down from its start to its end.
  m_barRunning.resize(kBarButtons);
  m_barButtons.resize(kBarButtons);
  for (size_t i = 0; i < kBarButtons; ++i) {
    const auto* bar = dynamic_cast<const ZrButtonEx*>(widget(kNames[i]));
    const bool running = bar && bar->isRunCDTime();
    // A main window made anew brings new buttons: nothing of theirs was told.
    if (bar != m_barButtons[i]) m_barRunning[i] = false;
    m_barButtons[i] = bar;
    const ZrProgressTimer* mask = bar ? bar->getCDTimeMask() : nullptr;
    const std::string shows = mask && mask->isVisible() ? "shown" : "hidden";
    if (running && !m_barRunning[i])
      trace("skill bar: " + barName(i) + " cools down, " +
            std::to_string(static_cast<int>(bar->getCDTime())) + " s, mask " + shows + " at " +
            percent(mask ? mask->getPercentage() : 0));
    else if (!running && m_barRunning[i])
      trace("skill bar: " + barName(i) + " ready, mask " + shows);
    m_barRunning[i] = running;
  }
  // The first entry's guide: its circle closes in, and it goes once a
  // skill of the bar was used.
  const auto* guide = dynamic_cast<const ZrClippingNode*>(widget("guide"));
  std::string guideNow;
  if (guide && guide->isVisible()) {
    const engine::DrawNode::Shape* circle = guideCircle(guide);
    guideNow = circle && guide->getNumberOfRunningActions() == 0
                   ? "guide: the circle closed in to radius " +
                         std::to_string(static_cast<int>(circle->radius)) + " at " +
                         point(guide->convertToWorldSpace(circle->center))
                   : "guide: the screen darkens but for a closing circle";
  } else if (!m_guideTold.empty()) {
    guideNow = "guide: gone";
  }
  if (guideNow != m_guideTold && !guideNow.empty()) trace(guideNow);
  m_guideTold = guideNow;
  // The broadcasts' board: each text as it starts scrolling through.
  const auto* board = dynamic_cast<const HorizontalMsgBoardUI*>(widget("marquee"));
  const std::string text =
      board && board->isVisible() && board->isPlaying() && board->getBoardInfo()
          ? board->getBoardInfo()->getString()
          : std::string();
  if (!text.empty() && text != m_marqueeTold) trace("broadcasts' board shows '" + text + "'");
  m_marqueeTold = text;
  // The effects the NPCs in view wear.
  std::map<uint32_t, std::set<std::string>> worn;
  for (const auto& [id, role] : RoleManager::getInstance()->getRoleMap()) {
    if (!role->isNPC() || !role->getNode()) continue;
    for (const engine::Node* child : role->getNode()->getChildren())
      if (dynamic_cast<const CLuaNode*>(child) && !child->getName().empty())
        worn[id].insert(child->getName());
  }
  for (const auto& [id, names] : worn)
    for (const std::string& name : names)
      if (!m_npcEffects[id].count(name))
        trace("NPC " + std::to_string(id) + " wears the effect '" + name + "'");
  for (const auto& [id, names] : m_npcEffects)
    for (const std::string& name : names)
      if (!worn[id].count(name))
        trace("NPC " + std::to_string(id) + "'s effect '" + name + "' is gone");
  m_npcEffects = std::move(worn);
  // The consignment window's table view, row by row.
  auto* table = dynamic_cast<ZrTableView*>(CppLua::getInstance()->GetNode("Consign", "listings"));
  const std::string rows = table && shown("Consign") ? tableRows(table) : std::string();
  if (!rows.empty() && rows != m_consignTold) trace("Consign: table view shows " + rows);
  m_consignTold = rows;
}

bool HostJob::widgets() {
  CppLua* host = CppLua::getInstance();
  if (!host->GetUsedLayer("MainUI")) return false;
  switch (m_widgetsAct) {
    case 0: {
      std::string built;
      for (const char* name : kNames)
        if (widget(name)) built += (built.empty() ? "" : ", ") + std::string(name);
      trace("MainUI: built " + built);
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
        return true;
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
    case 7:
      return true;
    default:
      return true;
  }
}
