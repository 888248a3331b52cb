// The screen bindings' world for their tests: real Lua with the call
// recorder (UiTest), every RegistLuaUI global registered, a real world
// scene whose pop-up list the windows join, and one package of pictures
// made by the package builder and decoded on the real loader threads
// before each test: a frame, the nine pieces of a nine-slice frame, the
// button defaults, a button picture n with n + 1 and n + 2, and fifteen
// digits for picture numbers.
//
// Scripts read what the bindings did through two test natives:
// T_Node(handle) gives a table of the node's state (nil for a dead one)
// and T_Window(name) one of the registered window's; T_Dead() gives the
// handle of an object destroyed since it was handed to Lua, and
// T_EndFrame() drains the autorelease pool as a frame's end does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Base/StringHelpers.h"
#include "Framework/World.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/CppLua.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"
#include "platform/engine/Engine.h"
#include "support/Eventually.h"
#include "support/PackageSite.h"
#include "support/UiTest.h"

namespace screens {

constexpr const char* kFrame = "200100010007001";   // 100 x 60
constexpr const char* kNine = "200100010007101";    // nine pieces of 10 x 10
constexpr const char* kButton = "200100010008000";  // 20 x 10, then 22 x 10, 24 x 10
constexpr const char* kDigits = "200100010009000";  // "+" at the base, then , - / . 0..9
constexpr int kDigitWidth(int offset) { return 6 + offset % 3; }
// 48 x 16: the frame every tab strip loads; without it a strip hides.
constexpr const char* kStripFrame = "200100010001005";

class BindingsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    World::SetScene(scene());
    setWorldWindows(World::getInstance());
    RegistLuaUI();
    lua->RegFunc("T_Node", nodeState);
    lua->RegFunc("T_Window", windowState);
    lua->RegFunc("T_Dead", deadHandle);
    lua->RegFunc("T_EndFrame", endFrame);
    loadPictures();
  }

  void TearDown() override {
    World::SetScene(nullptr);
    director()->reset();  // the widgets go before the package they show
    ZrAnimationCache::getInstance()->stop();
    site.reset();
    UiTest::TearDown();
  }

  // Runs the rows of a table-driven script: each row calls bindings and
  // checks what they pushed and changed; a failed check names its row.
  void runRows(const std::string& script) {
    ASSERT_EQ(lua->ToExeFile(script), 1) << script;
    lua_getglobal(L, "Rows");
    ASSERT_TRUE(lua_istable(L, -1)) << script << " defines no Rows";
    const int rows = static_cast<int>(lua_objlen(L, -1));
    lua_pop(L, 1);
    EXPECT_GT(rows, 0);
    for (int i = 1; i <= rows; ++i) {
      run("RowResult = RunRow(" + std::to_string(i) + ")");
      const std::string result = eval("RowResult");
      EXPECT_EQ(result, "ok") << "row " << i;
    }
  }

  // Taps at a point in world coordinates, as a player would.
  void tap(float x, float y) {
    input()->touchBegan(1, engine::Vec2(x, y));
    input()->touchEnded(1, engine::Vec2(x, y));
  }

  // The number Lua holds in a global, as a handle's object.
  template <class T>
  T* global(const std::string& name) {
    lua_getglobal(L, name.c_str());
    auto* object = lua_get_objcet_as<T>(L, -1);
    lua_pop(L, 1);
    return object;
  }

  testzpk::CountingQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;

 private:
  void loadPictures() {
    site = std::make_unique<testzpk::PackageSite>(queues);
    packbuilder::Page page = testpkg::page(0, 512, 64);
    int16_t x = 0;
    int16_t y = 0;
    auto add = [&](const std::string& name, int16_t w, int16_t h) {
      if (x + w > 512) {
        x = 0;
        y = 32;
      }
      packbuilder::Frame f = testpkg::frame(std::stoll(name), x, y, w, h);
      f.offsetX = f.offsetY = 0;
      f.sourceWidth = w;
      f.sourceHeight = h;
      page.frames.push_back(f);
      x = static_cast<int16_t>(x + w);
    };
    add(kFrame, 100, 60);
    add(kStripFrame, 48, 16);
    for (int i = 0; i < 9; ++i) add(getZPKImageName(kNine, i), 10, 10);
    add(ZrButton::kDefaultNormal, 12, 8);
    add(ZrButton::kDefaultPressed, 12, 8);
    add(ZrButton::kDefaultDisabled, 12, 8);
    for (int i = 0; i < 3; ++i)
      add(getZPKImageName(kButton, i), static_cast<int16_t>(20 + 2 * i), 10);
    for (int i = 0; i < 15; ++i)
      add(getZPKImageName(kDigits, i), static_cast<int16_t>(kDigitWidth(i)), 12);
    site->add(testzpk::package(20, 2001, {page}), testzpk::At::Local);
    site->open();
    ZrAnimationCache::getInstance()->searchZPKDataElement(kFrame, true)->getSpriteFrame();
    ASSERT_TRUE(tickUntil([&] {
      return queues.painted.load() == queues.paints.load() &&
             ZrAnimationCache::getInstance()
                 ->searchZPKDataElement(kFrame, true)
                 ->getZPKData()
                 ->isStatusOK();
    })) << "the pictures' package did not load";
  }

  static engine::Node* liveNode(lua_State* L, int index) {
    return lua_get_objcet_as<engine::Node>(L, index);
  }

  static void setNumber(lua_State* L, const char* key, double value) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
  }
  static void setText(lua_State* L, const char* key, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
    lua_setfield(L, -2, key);
  }
  static void setAddress(lua_State* L, const char* key, const engine::Ref* object) {
    setNumber(L, key, static_cast<double>(lua_objcet_handle(object)));
  }
  static std::string colour(const engine::Color3B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  }

  static int nodeState(lua_State* L) {
    engine::Node* node = liveNode(L, 1);
    if (!node) return 0;
    lua_newtable(L);
    setNumber(L, "kind", node->GetNodeType());
    setNumber(L, "z", node->getLocalZOrder());
    setNumber(L, "tag", node->getTag());
    setNumber(L, "visible", node->isVisible() ? 1 : 0);
    setNumber(L, "x", node->getPosition().x);
    setNumber(L, "y", node->getPosition().y);
    setNumber(L, "w", node->getContentSize().width);
    setNumber(L, "h", node->getContentSize().height);
    // The size shown: a frame animation is sized by its scale.
    setText(L, "shown",
            std::to_string(std::lround(node->getContentSize().width * node->getScaleX())) + "x" +
                std::to_string(std::lround(node->getContentSize().height * node->getScaleY())));
    setNumber(L, "ax", node->getAnchorPoint().x);
    setNumber(L, "ay", node->getAnchorPoint().y);
    setNumber(L, "opacity", node->getOpacity());
    setNumber(L, "cascade", node->isCascadeOpacityEnabled() ? 1 : 0);
    setNumber(L, "children", static_cast<double>(node->getChildrenCount()));
    setAddress(L, "parent", node->getParent());
    setText(L, "name", node->getName());
    setText(L, "colour", colour(node->getColor()));
    if (auto* label = dynamic_cast<ZrLabel*>(node)) {
      setText(L, "text", label->getString());
      setNumber(L, "font", label->getTTFConfig().fontSize);
      setNumber(L, "outline", label->getOutlineSize());
      const engine::Color4B& outline = label->getOutlineColor();
      setText(L, "outlineColour", colour(engine::Color3B(outline.r, outline.g, outline.b)));
      setNumber(L, "left", label->getLeftTime());
    }
    if (auto* button = dynamic_cast<ZrButton*>(node)) {
      setText(L, "title", button->getTitleText());
      setNumber(L, "font", button->getTitleFontSize());
      setText(L, "colour", colour(button->getTitleColor()));
      setNumber(L, "alpha", button->IsAlphaTest() ? 1 : 0);
      setNumber(L, "enabled", button->isEnabled() ? 1 : 0);
      setNumber(L, "swallow", button->isSwallowTouches() ? 1 : 0);
      setNumber(L, "sound", button->getSoundKey());
      setText(L, "click", button->GetLuaClickEvent());
      setText(L, "voice", button->getVoiceName());
    }
    return 1;
  }

  static int windowState(lua_State* L) {
    ZrLayer* window = CppLua::getInstance()->GetUsedLayer(LuaGetString(L, 1));
    if (!window) return 0;
    lua_newtable(L);
    setAddress(L, "handle", window);
    setAddress(L, "parent", window->getParent());
    setAddress(L, "main", window->getMainFrame());
    setAddress(L, "title", window->getTitleBar());
    setNumber(L, "id", window->GetLayerID());
    setNumber(L, "z", window->getLocalZOrder());
    setNumber(L, "const", window->GetConstLayer());
    setNumber(L, "visible", window->isVisible() ? 1 : 0);
    setNumber(L, "x", window->getPosition().x);
    setNumber(L, "y", window->getPosition().y);
    setNumber(L, "touchHide", window->IsTouchHide() ? 1 : 0);
    setNumber(L, "canTake", window->CanTake() ? 1 : 0);
    setNumber(L, "cross", window->IsAllowBtnCross() ? 1 : 0);
    setNumber(L, "npc", static_cast<double>(window->GetNPCID()));
    setNumber(L, "touchNodes", static_cast<double>(window->getTouchNodeVec().size()));
    setText(L, "lclick", window->GetLayerLClickEvent());
    setText(L, "accept", window->GetLuaAcceptEvent());
    setText(L, "skill", window->GetLuaSkillEvent());
    setText(L, "close", window->GetCloseLua());
    const auto& pops = World::getInstance()->getPopLayers();
    setNumber(L, "popped", std::count(pops.begin(), pops.end(), window) ? 1 : 0);
    return 1;
  }

  static int endFrame(lua_State*) {
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
  }

  static int deadHandle(lua_State* L) {
    engine::Node* node = engine::Node::create();
    node->retain();
    lua_push_objcet(L, node);
    node->release();
    engine::AutoreleasePool::getInstance()->clear();
    return 1;
  }
};

}  // namespace screens
