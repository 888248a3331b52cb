// The widget bindings' world for their tests: the screen bindings' world
// (BindingsFixture.h) with RegistLuaOtherUI's globals too, the widgets'
// own row files in tests/Script/Bindings/fixtures, and T_Widget(handle):
// a table of what the node's kind keeps (nil for a dead handle).
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "BindingsFixture.h"
#include "Script/Bindings/Registrations.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/HorizontalMsgBoardUI.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "ZrExtend/ZrButtonEx.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrClippingNode.h"
#include "ZrExtend/ZrGroupBtnUI.h"
#include "ZrExtend/ZrPageBtnUI.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "ZrExtend/ZrSlider.h"
#include "ZrExtend/ZrTableView.h"
#include "ZrExtend/ZrTurntable.h"
#include "platform/engine/nodes/DrawNode.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/ui/Layout.h"

namespace screens {

// Each test drives the globals from Lua and reads the result back through T_Widget. Its C function
// tries the node against one widget class after another with independent dynamic_casts, so a node
// that fits several classes collects the keys of each. Flags come out as 0 or 1, and -1 generally
// stands for a part the widget does not have.
class WidgetsTest : public BindingsTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the steps below already use its file system and its lua
    // object.
    BindingsTest::SetUp();
    files()->addSearchPath(
        std::string(build_settings::kSourceDir) + "/tests/Script/Bindings/fixtures/", true);
    RegistLuaOtherUI();
    lua->RegFunc("T_Widget", widgetState);
  }
  void TearDown() override {
    // The world holds the boards a test bound; it lets them go here.
    World::getInstance()->BindHorizontalZoetrope(nullptr);
    World::getInstance()->BindVerticalZoetrope(nullptr);
    // Comes last, so both boards are unbound before the base fixture takes its world down.
    BindingsTest::TearDown();
  }

 private:
  // Expects the table on top of the stack: the pushed value moves it to -2, and lua_setfield pops
  // the value again. The stack is level afterwards, so calls can follow one another freely.
  static void number(lua_State* L, const char* key, double value) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
  }
  // The length is passed along, so an empty string arrives as "" and not as nil, and embedded zero
  // bytes survive.
  static void text(lua_State* L, const char* key, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
    lua_setfield(L, -2, key);
  }
  // -1 tells a picture that is absent from one that is merely 0 wide.
  static double width(const engine::Node* node) { return node ? node->getContentSize().width : -1; }

  static int widgetState(lua_State* L) {
    auto* node = lua_get_objcet_as<engine::Node>(L, 1);
    // Returning 0 hands Lua no value at all, which reads as nil once it is assigned or compared.
    if (!node) return 0;
    lua_newtable(L);
    // Set for a live node of any kind, so even a plain node gives a table with this one entry.
    number(L, "actions", static_cast<double>(node->getNumberOfRunningActions()));
    if (auto* box = dynamic_cast<ZrCheckBox*>(node)) {
      number(L, "checked", box->isSelected() ? 1 : 0);
      text(L, "click", box->GetLuaClickEvent());
      // The pictures tell by their widths: n is 6, n + 1 7, n + 2 8, n + 3 6.
      number(L, "back", width(box->getRendererBackground()));
      number(L, "selected", width(box->getRendererBackgroundSelected()));
      number(L, "cross", width(box->getRendererFrontCross()));
    }
    if (auto* image = dynamic_cast<CLuaNode*>(node)) {
      number(L, "customW", image->getCustomSize().width);
      number(L, "customH", image->getCustomSize().height);
      number(L, "gray", image->IsGray() ? 1 : 0);
    }
    if (auto* frame = dynamic_cast<CCLuaScale9Sprite*>(node))
      number(L, "gray", frame->IsGray() ? 1 : 0);
    if (auto* bar = dynamic_cast<LuaProgressFrameUI*>(node)) {
      number(L, "percent", bar->GetProgressPercent());
      // percent above is the frame's own value, while fill is what its inner bar shows, so a test
      // can compare the two. Without a bar, fill, fillActions and style are all -1.
      number(L, "fill", bar->getBar() ? bar->getBar()->getPercentage() : -1);
      number(L, "fillActions",
             bar->getBar() ? static_cast<double>(bar->getBar()->getNumberOfRunningActions()) : -1);
      number(L, "style", bar->getBar() ? static_cast<double>(bar->getBar()->getType()) : -1);
    }
    // The block needs a stencil as well as the right class, so the stencil calls inside need no
    // check of their own. A clipping node without a stencil has none of these keys.
    if (auto* clipping = dynamic_cast<ZrClippingNode*>(node); clipping && clipping->getStencil()) {
      number(L, "inverted", clipping->isInverted() ? 1 : 0);
      number(L, "threshold", clipping->getAlphaThreshold());
      number(L, "stencilChildren", static_cast<double>(clipping->getStencil()->getChildrenCount()));
      // The drawn holes, "d(x,y,r)" or "r(x,y,w,h)", in order.
      std::string holes;
      // These are shapes drawn by the stencil node itself, apart from the child nodes counted
      // above. %g drops trailing zeros: a dot at (10, 20.5) with radius 4 reads "d(10,20.5,4)".
      for (const auto& shape : clipping->getStencil()->getShapes()) {
        const engine::Rect r = shape.getBounds();
        // A %g number takes at most 13 characters, so four of them with the letter, the brackets
        // and three commas need 58, well within the buffer.
        char one[96];
        if (shape.kind == engine::DrawNode::Shape::Kind::DOT)
          std::snprintf(one, sizeof one, "d(%g,%g,%g)", shape.center.x, shape.center.y,
                        shape.radius);
        else
          std::snprintf(one, sizeof one, "r(%g,%g,%g,%g)", r.origin.x, r.origin.y, r.size.width,
                        r.size.height);
        holes += one;
      }
      text(L, "holes", holes);
    }
    if (auto* button = dynamic_cast<ZrButtonEx*>(node)) {
      number(L, "move", button->getTouchMove() ? 1 : 0);
      number(L, "enabled", button->isEnabled() ? 1 : 0);
      number(L, "running", button->isRunCDTime() ? 1 : 0);
      number(L, "total", button->getCDTime());
      ZrProgressTimer* mask = button->getCDTimeMask();
      number(L, "mask", mask ? mask->getPercentage() : -1);
      // 0 means either hidden or no mask; the mask key tells which, being -1 only when there is
      // none.
      number(L, "maskVisible", mask && mask->isVisible() ? 1 : 0);
      // Also 0 when the button has no menu item.
      number(L, "oneImage", button->getMenuItem() && button->getMenuItem()->isOneImage() ? 1 : 0);
    }
    if (auto* dial = dynamic_cast<ZrTurntable*>(node)) {
      number(L, "step", dial->getTurnRotation());
      number(L, "accuracy", dial->getAccuracy());
      number(L, "page", dial->getCurPage());
      number(L, "enabled", dial->getEnabled() ? 1 : 0);
      number(L, "buttons", static_cast<double>(dial->getBtnList().size()));
      number(L, "base", static_cast<double>(dial->getBaseNode()->getChildrenCount()));
    }
    if (auto* table = dynamic_cast<ZrTableView*>(node)) {
      number(L, "cells", static_cast<double>(table->getCellNum()));
      number(L, "index", table->getShowIndex());
      number(L, "direction", static_cast<double>(table->getDirection()));
    }
    if (auto* strip = dynamic_cast<ZrPageBtnUI*>(node)) {
      number(L, "tabs", static_cast<double>(strip->GetBtnList().size()));
      number(L, "new", strip->GetNewClick());
      number(L, "previous", strip->GetPirClick());
      text(L, "layer", strip->GetLayerTag());
    }
    if (auto* slider = dynamic_cast<ZrSlider*>(node)) {
      number(L, "percent", slider->getPercent());
      text(L, "event", slider->GetSliderChangeLuaEvent());
    }
    if (auto* list = dynamic_cast<ZrGroupBtnUI*>(node)) {
      number(L, "buttons", static_cast<double>(list->GetBtnList().size()));
      text(L, "layer", list->GetLayerTag());
    }
    if (auto* board = dynamic_cast<HorizontalMsgBoardUI*>(node)) {
      number(L, "playing", board->isPlaying() ? 1 : 0);
      const engine::Size& panel = board->getPanel()->getContentSize();
      // lround takes the nearest whole number, so a panel of 300.4 by 24 reads "300x24".
      text(L, "panel",
           std::to_string(std::lround(panel.width)) + "x" +
               std::to_string(std::lround(panel.height)));
      // Counts the MT_Sys1 queue only; messages of other types do not show here.
      number(L, "waiting", static_cast<double>(board->getWaiting(HorizontalMsgBoardUI::MT_Sys1)));
    }
    if (auto* board = dynamic_cast<VerticalMsgBoardUI*>(node)) {
      number(L, "waiting", static_cast<double>(board->getWaiting()));
      number(L, "band", board->getMoveHeight());
      number(L, "lines", static_cast<double>(board->getZoetropeTexts().size()));
    }
    // The helpers leave the stack level, so the table is still on top and is the one result.
    return 1;
  }
};

}  // namespace screens
