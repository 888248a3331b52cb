// The window bindings scripts make their windows with: the window made
// hidden, named, numbered and put into the scene by the world (constant
// windows below the message boxes), an earlier window of the name taken
// down, GBK names, and the show.
#include <gtest/gtest.h>

#include <string>

#include "Base/TextEncoding.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "support/UiTest.h"

namespace {

class LuaWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegistLuaUI();
  }
};

TEST_F(LuaWindowTest, CreateNamesNumbersAndPlacesAHiddenWindow) {
  const struct {
    const char* call;
    const char* name;
    int z;
    int constant;
  } cases[] = {{"UI_WndCreate('popup', 40, 0)", "popup", 40, 0},
               {"UI_WndCreate('fixed', 120000, 1)", "fixed", 99997, 1},
               {"UI_WndCreate('two', 120000, 2)", "two", 120000, 2}};
  int lastId = 0;
  for (const auto& c : cases) {
    run(std::string("handle = ") + c.call);
    ZrLayer* window = host->GetUsedLayer(c.name);
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_EQ(eval("string.format('%.0f', handle)"), handle(window));
    EXPECT_EQ(window->getParent(), scene());
    EXPECT_EQ(window->getLocalZOrder(), c.z) << c.name;
    EXPECT_EQ(window->GetConstLayer(), c.constant);
    EXPECT_EQ(window->GetOpenStyle(), 0);
    EXPECT_FALSE(window->isVisible()) << "hidden until shown";
    EXPECT_GT(window->GetLayerID(), lastId) << "ids only grow";
    lastId = window->GetLayerID();
  }
}

TEST_F(LuaWindowTest, ASecondWindowOfANameReplacesTheFirst) {
  run("UI_WndCreate('ask', 5, 0)");
  ZrLayer* first = host->GetUsedLayer("ask");
  run("UI_WndCreate('ask', 5, 0)");
  ZrLayer* second = host->GetUsedLayer("ask");
  EXPECT_NE(second, first);
  EXPECT_EQ(world.deleted, std::vector<std::string>{"ask removed"});
  tick(0);
  EXPECT_EQ(host->GetUsedLayer("ask"), second) << "the first one's end leaves the second";
}

TEST_F(LuaWindowTest, ShowOpensTheNamedWindow) {
  const std::string name = "复活";
  lua_pushstring(L, UTF8ToGBK(name).c_str());
  lua_setglobal(L, "gbkName");
  run("UI_WndCreate(gbkName, 5, 0)");
  ZrLayer* window = host->GetUsedLayer(name);
  ASSERT_NE(window, nullptr) << "registered under the UTF-8 name";
  run("UI_WndShow(gbkName, 1)");
  EXPECT_TRUE(window->isVisible());
  run("UI_WndShow('nothing', 1)");  // no such window: nothing happens
}

}  // namespace
