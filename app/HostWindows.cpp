// The host's look at the script windows: what each shows, told when it
// shows, changes or closes, and the taps on their buttons, made through the
// touch input at the positions the window registry gives, as a player
// would.
#include <functional>
#include <string>

#include "HostJob.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrNodeBase.h"
#include "ZrExtend/ZrPicNumber.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/TouchInput.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

// The windows the sample's scripts build.
const char* const kWindows[] = {"MainMenu", "MapInfo",  "RelifeAskBox", "NpcMenu", "NpcTalk",
                                "Stall",    "TradeAsk", "Trade",        "Consign", "Mall"};

std::string kindName(unsigned char kind) {
  switch (kind) {
    case NT_Layer:
      return "window";
    case NT_Image:
      return "picture";
    case NT_9Sprite:
      return "panel";
    case NT_Text:
      return "label";
    case NT_NorBtn:
      return "button";
    case NT_Edit:
      return "edit box";
    case NT_PicNumber:
      return "digits";
    default:
      return "node " + std::to_string(kind);
  }
}

// The named nodes under the node, in drawing order: "label mapName 'Lake'".
// A running count-down is told with the seconds it had when the window
// showed, so that its ticking is no change of the window.
void namedNodes(const engine::Node* node, std::string& out, std::string& key) {
  for (const engine::Node* child : node->getChildren()) {
    // A dialog window is told as a window of its own.
    if (!child->isVisible() || dynamic_cast<const ZrLayer*>(child)) continue;
    if (!child->getName().empty()) {
      std::string text;
      std::string kind = kindName(child->GetNodeType());
      bool ticking = false;
      if (const auto* label = dynamic_cast<const ZrLabel*>(child)) {
        text = label->getString();
        if (label->getLeftTime() > 0) {
          kind = "count-down";
          ticking = true;
        }
      } else if (const auto* button = dynamic_cast<const ZrButton*>(child)) {
        text = button->getTitleText();
      } else if (const auto* digits = dynamic_cast<const ZrPicNumber*>(child)) {
        text = digits->getNumber();
      } else if (const auto* box = dynamic_cast<const ZrEditBox*>(child)) {
        text = box->getText();
      }
      const std::string sep = out.empty() ? "" : ", ";
      const std::string head = kind + " " + child->getName();
      out += sep + head + (text.empty() ? "" : " '" + text + "'");
      key += sep + head + (ticking || text.empty() ? "" : " '" + text + "'");
    }
    namedNodes(child, out, key);
  }
}

}  // namespace

void HostJob::follow_windows() {
  CppLua* host = CppLua::getInstance();
  for (const char* name : kWindows) {
    const ZrLayer* window = host->GetUsedLayer(name);
    std::string shown, key;
    if (window && window->isVisible()) {
      namedNodes(window, shown, key);
      if (shown.empty()) shown = key = "nothing";
    }
    std::string& last = m_windows[name];
    if (key == last) continue;
    if (key.empty())
      trace(std::string(name) + " closed");
    else
      trace(std::string(name) + (last.empty() ? " shows " : " now shows ") + shown);
    last = key;
  }
}

std::string HostJob::tap_button(const std::string& window, const std::string& name) {
  auto* button = dynamic_cast<ZrButton*>(CppLua::getInstance()->GetNode(window, name));
  if (!button || !button->isVisible()) return {};
  const engine::Size& size = button->getContentSize();
  const engine::Vec2 centre =
      button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  const std::string function = button->GetLuaClickEvent();
  engine::TouchInput touches(engine::Director::getInstance()->getEventDispatcher());
  touches.tap(1, centre);
  trace(window + ": [" + name + "] tapped, " + (function.empty() ? "no function" : function));
  return function.empty() ? "-" : function;
}

bool hostWindowShows(const std::string& window) {
  const ZrLayer* layer = CppLua::getInstance()->GetUsedLayer(window);
  return layer && layer->isVisible();
}

bool hostType(const std::string& window, const std::string& box, const std::string& text) {
  auto* edit = dynamic_cast<ZrEditBox*>(CppLua::getInstance()->GetNode(window, box));
  if (!edit || !edit->isVisible()) return false;
  edit->setText(text);
  trace(window + ": typed '" + text + "' into " + box);
  return true;
}

bool HostJob::menu() {
  CppLua* host = CppLua::getInstance();
  switch (m_menuAct) {
    case 0:
      if (tap_button("MainMenu", "Map").empty()) return false;
      m_menuAct = 1;
      return false;
    case 1: {
      const ZrLayer* map = host->GetUsedLayer("MapInfo");
      if (!map || !map->isVisible()) return false;
      if (tap_button("MapInfo", "Close").empty()) return false;
      m_menuAct = 2;
      return false;
    }
    default:
      return host->GetUsedLayer("MapInfo") == nullptr;
  }
}
