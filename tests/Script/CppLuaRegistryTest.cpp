// The window registry of the script bridge: ids, raising windows, the
// guide's closing rule, what a destroyed window and a scene change take
// with them, windows opened by script, named nodes and edit-box entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/CppLua.h"
#include "Script/LuaEventManage.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"
#include "platform/engine/base/LuaObjcet.h"
#include "support/FakeWidgets.h"
#include "support/UiTest.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Builds windows and registers them with the host under a name, and reads back which listeners a
// name still has.
class Registry : public UiTest {
 protected:
  // Registering a name again hands its entry to the new window, while the old window stays in the
  // scene.
  ZrLayer* registered(const std::string& name, int z = 0, bool visible = true) {
    ZrLayer* window = makeWindow(name, Rect(0, 0, 10, 10), z);
    window->setVisible(visible);
    host->AddLayerData(name, window);
    return window;
  }

  // Whether the window's name still has its listener for the event "E".
  std::vector<std::string> listenersOfE() {
    std::vector<std::string> functions;
    // Dispatch hands each listener's function name to the callback, so the listeners can be listed
    // without running any Lua.
    LuaEventManage::getInstance()->Dispatch(
        "E", [&](const std::string& function) { functions.push_back(function); });
    return functions;
  }
};

TEST_F(Registry, WindowIdsOnlyGrowAcrossClears) {
  EXPECT_EQ(host->GetUsedID("A"), 10000);
  EXPECT_EQ(host->GetUsedID("B"), 10001);
  host->ClearAllData();
  // The clear does not reset the counter. "A" gets 10002 and not its old 10000, so an id kept from
  // before the clear can't match a new window.
  EXPECT_EQ(host->GetUsedID("A"), 10002);
}

// With visible others at 3 and 7, a window at 0 goes to 7 + 1 = 8, while one at 9 is already on
// top and stays. An equal z-order doesn't count as on top, so 5 against 5 becomes 6. Hidden
// windows are ignored.
TEST_F(Registry, ARaisedWindowGoesOneAboveTheHighestVisibleOtherOfItsLevel) {
  const struct {
    const char* what;
    std::vector<std::pair<int, bool>> others;  // z-order, visible
    int own;
    int expected;
  } cases[] = {
      {"two visible others at 3 and 7", {{3, true}, {7, true}}, 0, 8},
      {"the others hidden", {{3, false}, {7, false}}, 0, 0},
      {"already the highest", {{3, true}, {7, true}}, 9, 9},
      {"an equal z-order counts", {{5, true}}, 5, 6},
  };
  for (const auto& c : cases) {
    ZrLayer* raised = registered("a", c.own);
    std::string name = "b";
    for (const auto& [z, visible] : c.others) {
      registered(name, z, visible);
      // Gives each other window a name of its own, "b", then "bb", so that none takes over
      // another's entry.
      name += "b";
    }
    host->SetLayerPop(raised);
    EXPECT_EQ(raised->getLocalZOrder(), c.expected) << c.what;
    // Both the registry and the scene are emptied, or the windows of this case would count in the
    // next one.
    host->ClearAllData();
    scene()->removeAllChildren();
  }
}

TEST_F(Registry, AnInnerWindowIsRaisedAmongItsParentsDialogsOnly) {
  ZrLayer* outer = registered("Outer", 0);
  registered("Top", 20);
  ZrLayer* inner = ZrLayer::create(false);
  ZrLayer* sibling = ZrLayer::create(false);
  outer->addAskLayer(inner, 1, 1);
  outer->addAskLayer(sibling, 4, 2);
  inner->SetFartherLayer(outer);
  host->SetLayerPop(inner);
  // The sibling at 4 sets the height, 4 + 1 = 5. "Top" at 20 belongs to the outer window's level
  // and has no say here.
  EXPECT_EQ(inner->getLocalZOrder(), 5);
  // This window names outer as its farther layer but hangs directly in the scene. As it is not
  // among outer's dialogs, raising it leaves its z-order at 2.
  ZrLayer* orphan = ZrLayer::create(false);
  orphan->SetFartherLayer(outer);
  scene()->addChild(orphan, 2);
  host->SetLayerPop(orphan);
  EXPECT_EQ(orphan->getLocalZOrder(), 2);
}

// Closing by the guide's name deletes the window the guide points at, but only while the guide is
// hidden and the target isn't marked constant. Any other name deletes nothing.
TEST_F(Registry, TheGuideWindowShownKeepsTheWindowItPointsAtOpen) {
  const struct {
    const char* what;
    bool guideShown;
    int pointedConst;
    const char* asked;
    std::vector<std::string> deleted;
  } cases[] = {
      {"guide shown", true, 0, "Guide", {}},
      {"guide hidden", false, 0, "Guide", {"Target removed"}},
      {"guide hidden, constant target", false, 1, "Guide", {}},
      {"another name", false, 0, "Other", {}},
  };
  for (const auto& c : cases) {
    registered("Guide", 0, c.guideShown);
    registered("Target")->SetConstLayer(c.pointedConst);
    host->SetGuideWndName("Guide");
    host->SetCurGuideWndName("Target");
    EXPECT_EQ(host->IsDoingGuide(), c.guideShown) << c.what;
    // Emptied just before the call, so the list holds only what this close deletes.
    world.deleted.clear();
    host->CloseLayerExceptGuide(c.asked);
    EXPECT_EQ(world.deleted, c.deleted) << c.what;
    scene()->removeAllChildren();
    host->ClearAllData();
  }
}

// A newer window that took the name keeps its entry and its listeners; the
// dying window's own bindings, timers and name waits go with it.
TEST_F(Registry, ADestroyedWindowTakesOnlyWhatIsItsOwn) {
  ZrLayer* first = registered("Bag");
  // kept() lets the label be examined after its window is gone.
  TextLabel* firstLabel = kept(TextLabel::create());
  host->AddBindHpText(first, firstLabel, 0);
  host->RegistTimeEvent(first, "FirstTimer", 1);
  host->SearchPlayerName("Bag", firstLabel, 4242, "");
  // Takes over the name "Bag" while the first window still lives. From here the name and the
  // window's address lead to different windows, and cleanup has to tell them apart.
  ZrLayer* second = registered("Bag");
  TextLabel* secondLabel = kept(TextLabel::create());
  host->AddBindHpText(second, secondLabel, 0);
  host->RegistTimeEvent(second, "SecondTimer", 1);
  LuaEventManage::getInstance()->Register("Bag", "E", "OnBagEvent");

  first->removeFromParent();
  // Results are checked after a tick of zero length, not straight after the removal.
  tick(0);
  // The dying window must compare itself with the entry before removing it. Cleaning up by name
  // alone would unregister the second window and drop its listener.
  EXPECT_EQ(host->GetUsedLayer("Bag"), second);
  EXPECT_EQ(listenersOfE(), std::vector<std::string>{"OnBagEvent"});
  EXPECT_FALSE(host->HasTimeEvent(first, "FirstTimer"));
  EXPECT_TRUE(host->HasTimeEvent(second, "SecondTimer"));
  host->UpdateUIMyHp(5, 10);
  host->onGetPlayerName(4242, "Ann");
  // Neither the HP update nor the arriving player name may write to the label of the dead window.
  EXPECT_EQ(firstLabel->sets, 0);
  EXPECT_EQ(secondLabel->getString(), "5/10");

  second->removeFromParent();
  tick(0);
  // This time the window that goes is the one holding the entry, so the name and its listeners go
  // as well.
  EXPECT_EQ(host->GetUsedLayer("Bag"), nullptr);
  EXPECT_EQ(listenersOfE(), std::vector<std::string>{});
}

// The window never enters the registry by name, so its cleanup can't depend on finding an entry
// there.
TEST_F(Registry, AWindowWhoseNameIsNotRegisteredStillLosesItsBindings) {
  ZrLayer* loose = makeWindow("Loose", Rect(0, 0, 10, 10));
  TextLabel* label = kept(TextLabel::create());
  host->AddBindHpText(loose, label, 0);
  host->RegistTimeEvent(loose, "LooseTimer", 0);
  host->SetBagLayer(loose);
  LuaEventManage::getInstance()->Register("Loose", "E", "OnLoose");
  // Defines a recording function for the timer, so a timer that outlived its window would show up
  // in calls().
  run("Recorders('LooseTimer')");
  loose->removeFromParent();
  tick(0);
  EXPECT_EQ(host->GetBagLayer(), nullptr);
  EXPECT_EQ(listenersOfE(), std::vector<std::string>{});
  host->DoTimeEvent(1);
  host->UpdateUIMyHp(1, 2);
  EXPECT_EQ(calls(), std::vector<std::string>{});
  EXPECT_EQ(label->sets, 0);
}

// What belongs to windows goes, and what is keyed by name for later use stays: saved positions,
// the message key with its Lua function, and the two guide names.
TEST_F(Registry, ASceneChangeClearsWindowsAndBindingsButKeepsKeysPositionsAndGuideNames) {
  ZrLayer* window = registered("Bag");
  ZrEditBox* box = ZrEditBox::create();
  host->AddEditBoxEntry(box, "a", "b");
  host->SetTouchPoint(Vec2(5, 6));
  host->SaveLayerOldPos("Bag", Vec2(30, 40));
  host->RegisterLua("MSG_LUA_BAG_ATTAR", "OnBag");
  host->RegistTimeEvent(window, "Timer", 1);
  host->SetGuideWndName("Bag");
  host->SetCurGuideWndName("Bag");
  LuaEventManage::getInstance()->Register("Bag", "E", "OnBagEvent");
  run("Recorders('Timer'); function OnBag(a, b) Record('OnBag', a, b) return 1 end");

  host->ClearAllData();
  EXPECT_EQ(host->GetUsedLayer("Bag"), nullptr);
  EXPECT_EQ(host->GetEditBoxTranslateEntry(box), nullptr);
  EXPECT_EQ(host->GetTouchPoint(), Vec2());
  EXPECT_FALSE(host->HasTimeEvent(window, "Timer"));
  EXPECT_EQ(listenersOfE(), std::vector<std::string>{});
  // Starts from a value unlike the saved one, so (30, 40) can only come from the registry.
  Vec2 position(1, 1);
  host->GetLayerOldPos("Bag", position);
  EXPECT_EQ(position, Vec2(30, 40));
  Vec2 untouched(1, 1);
  host->GetLayerOldPos("Shop", untouched);
  // Without a saved position the output argument is left alone, so a caller has to set its default
  // beforehand.
  EXPECT_EQ(untouched, Vec2(1, 1));
  EXPECT_TRUE(host->DoLuaBagAttr(3, 4));
  // The guide names survived the clear, so registering a visible window as "Bag" is enough to make
  // the guide count as running again.
  host->AddLayerData("Bag", window);
  EXPECT_TRUE(host->IsDoingGuide());
  EXPECT_EQ(calls(), std::vector<std::string>{"OnBag(3,4)"});
}

TEST_F(Registry, ADraggableWindowRemembersWhereItsFrameWasWhenItGoes) {
  ZrLayer* window = makeWindow("Shop", Rect(70, 80, 10, 10));
  // Only a window made draggable stores its position when it goes. The fixed one has the same
  // frame but saves nothing, so its query below leaves (-1, -1) in place.
  window->SetTouchMove();
  ZrLayer* fixed = makeWindow("Fixed", Rect(70, 80, 10, 10));
  window->removeFromParent();
  fixed->removeFromParent();
  tick(0);
  Vec2 position;
  host->GetLayerOldPos("Shop", position);
  EXPECT_EQ(position, Vec2(70, 80));
  Vec2 none(-1, -1);
  host->GetLayerOldPos("Fixed", none);
  EXPECT_EQ(none, Vec2(-1, -1));
}

TEST_F(Registry, AScriptWindowIsBuiltByItsScriptOnceAndShownEachTime) {
  run("Recorders('BuildBag')");
  host->OpenLuaLayer("Bag", "BuildBag");
  ZrLayer* bag = host->GetUsedLayer("Bag");
  ASSERT_NE(bag, nullptr);
  EXPECT_TRUE(bag->isVisible());
  EXPECT_TRUE(bag->IsOpenState());
  // Hides the window without removing it, so the second opening must find and show the same
  // object.
  bag->setVisible(false);
  host->OpenLuaLayer("Bag", "BuildBag");
  EXPECT_EQ(host->GetUsedLayer("Bag"), bag);
  EXPECT_TRUE(bag->isVisible());
  // Two openings but one build: the build function runs only when the name has no window yet.
  EXPECT_EQ(calls(), std::vector<std::string>{"BuildBag()"});
}

TEST_F(Registry, AWindowNameThatIsNoPlainFileNameRunsNoScript) {
  run("Recorders('Build')");
  android::LogCapture log;
  // Both kinds of slash are refused, and so is ".." alone. Each name must log its own refusal,
  // hence the count of 4 below.
  for (const char* name : {"../Bag", "Sub/Bag", "a\\b", ".."}) host->OpenLuaLayer(name, "Build");
  EXPECT_EQ(calls(), std::vector<std::string>{});
  EXPECT_EQ(log.count("not a plain name"), 4u);
}

TEST_F(Registry, NamedNodesAreFoundThroughTheirRegisteredWindow) {
  registered("Bag");
  engine::Node* node = engine::Node::create();
  host->AddNodeInfo("Bag", "Close", node);
  // No window is registered under this name, so the node can't be found later. The next line
  // covers an empty window name.
  host->AddNodeInfo("Nowhere", "Other", engine::Node::create());
  host->AddNodeInfo("", "Empty", engine::Node::create());
  EXPECT_EQ(host->GetNode("Bag", "Close"), node);
  // AddNodeInfo also sets the node's own name.
  EXPECT_EQ(node->getName(), "Close");
  EXPECT_EQ(host->GetNode("Bag", ""), nullptr);
  EXPECT_EQ(host->GetNode("Nowhere", "Other"), nullptr);
  EXPECT_EQ(host->GetNode("Bag", "Other"), nullptr);
}

TEST_F(Registry, EditBoxesCarryTranslateEntriesFromConstructionToDestruction) {
  ZrEditBox* box = ZrEditBox::create();
  // Holds the box until the release below, so its destruction happens at a known point.
  box->retain();
  ASSERT_NE(host->GetEditBoxTranslateEntry(box), nullptr);
  EXPECT_TRUE(host->GetEditBoxTranslateEntry(box)->empty());
  host->AddEditBoxEntry(box, "[item]", "<item 7>");
  // The same key again replaces the text and adds no second entry.
  host->AddEditBoxEntry(box, "[item]", "<item 8>");
  EXPECT_EQ(*host->GetEditBoxTranslateEntry(box),
            (std::map<std::string, std::string>{{"[item]", "<item 8>"}}));
  host->ClearEditBox(box);
  // Clearing leaves an empty map, while destroying the box removes the map, so the lookup then
  // gives null. Callers must tell the two apart.
  EXPECT_TRUE(host->GetEditBoxTranslateEntry(box)->empty());
  box->release();
  tick(0);
  EXPECT_EQ(host->GetEditBoxTranslateEntry(box), nullptr);

  // A box the host never saw is registered by its first entry.
  auto* unseen = reinterpret_cast<ZrEditBox*>(uintptr_t{0x1000});
  // The address is made up and serves only as a key. Adding an entry or looking one up must
  // therefore never read through the pointer.
  host->AddEditBoxEntry(unseen, "k", "v");
  EXPECT_EQ(*host->GetEditBoxTranslateEntry(unseen),
            (std::map<std::string, std::string>{{"k", "v"}}));
  host->AddEditBoxEntry(nullptr, "k", "v");
  EXPECT_EQ(host->GetEditBoxTranslateEntry(nullptr), nullptr);
}

}  // namespace
