// The world's window services over a real connection, the engine scene the
// world draws into and the real role manager: the fixed, pop-up and
// replaced windows, the feature windows, the notice boards and overlays of
// the per-frame step, the attack buttons, the return to role selection and
// the NPC distance listeners. One row per behaviour, each on a freshly
// opened world.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "Base/message_id.h"
#include "Framework/StageSwitch.h"
#include "Framework/World.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameUI/DownloadProgressUI.h"
#include "GameUI/GameToucUI.h"
#include "GameUI/ToolTip.h"
#include "Proto/WorldMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/NPC.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Utils/UiMgr.h"
#include "ZrExtend/HorizontalMsgBoardUI.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"
#include "platform/engine/label/TextMetric.h"
#include "support/FakeManagerRoles.h"
#include "support/GroundItems.h"
#include "support/ItemCatalogue.h"
#include "support/RoleTest.h"
#include "support/ServerLink.h"
#include "support/SkillBook.h"
#include "support/SoundEffects.h"

namespace {

using testserver::Bytes;

// Declared ahead of Case because the check's signature takes the fixture by reference, while the
// fixture in turn needs Case as its parameter type.
class WorldWindows;

// One row of the table below. The name becomes the last part of the gtest test name, so it must be
// unique and made of letters, digits or underscores. The check returns void, which the ASSERT
// macros require of the function they stand in.
struct Case {
  const char* name;
  std::function<void(WorldWindows&)> check;
};

// gtest finds this overload by argument-dependent lookup and prints the row's name for the
// parameter; without it a failure would show the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The row checks are lambdas outside the class, so they reach the fixture from outside. The using
// declarations republish the inherited helpers as public for them, and the fixture's own helpers
// are public for the same reason.
class WorldWindows : public testrole::RoleTest, public ::testing::WithParamInterface<Case> {
 public:
  using LuaTest::eval;
  using LuaTest::run;
  using RoleTest::director;
  using RoleTest::frame;
  using RoleTest::roles;
  using RoleTest::scene;

  // Order matters: the link must be connected and the world scene set before the world opens. A
  // failed ASSERT here makes gtest skip the row's body, but TearDown still runs.
  void SetUp() override {
    RoleTest::SetUp();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    local = startWorld(1, at);
    World::SetScene(scene());
    // Automatic action is switched off first, so that a row which needs it turns it on itself.
    AutoActionMgr::getInstance()->Set_Auto_Action(false);
    // Scripts report back through the Lua list Calls. Note appends one string; Near is a
    // ready-made distance callback that notes the NPC id and the flag, for example "2000000001
    // true".
    run("Calls = {} function Note(s) Calls[#Calls + 1] = s end "
        "function Near(id, inside) Note(id .. ' ' .. tostring(inside)) end");
    world()->open();
    // Waits for the link to settle after opening, so that the clearing below also drops what
    // opening the world recorded and a row starts with an empty record.
    ASSERT_TRUE(link.sync());
    clearNeighbourCalls();
  }
  void TearDown() override {
    // A row may already have closed the world, as the horizontal board row does, hence the check.
    // Closing comes while the world scene and the server are still there.
    if (world()->isOpen()) world()->close(false);
    World::SetScene(nullptr);
    link.server().stop();
    RoleTest::TearDown();
  }

  static World* world() { return World::getInstance(); }
  // A script window, autoreleased as the bindings make it.
  static ZrLayer* window(int tag, uint64_t npc = 0) {
    ZrLayer* layer = ZrLayer::create(false);
    layer->setTag(tag);
    layer->SetNPCID(npc);
    return layer;
  }
  NPC* npc(uint32_t id, engine::Vec2 where) { return setUp(roles->newNPC(), id, where); }
  // Reads the Lua list back one element at a time through eval, which yields strings. Lua lists
  // start at 1, so the loop runs from 1 to n inclusive; an empty list gives an empty vector.
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    const int n = std::stoi(eval("#Calls"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("Calls[" + std::to_string(i) + "]"));
    return out;
  }
  static bool noted(const std::string& call) {
    const auto all = neighbourCalls();
    return std::find(all.begin(), all.end(), call) != all.end();
  }
  // Waits until the server has received a message of that name.
  bool serverGot(const char* name) {
    // Messages are told apart by the CRC of their name, the same id that wire() puts into outgoing
    // ones.
    const uint32_t id = message_id_crc(name);
    return testnet::waitFor([&] {
      const auto got = link.conn().received();
      return std::any_of(got.begin(), got.end(),
                         [&](const Bytes& b) { return testserver::id_of(b) == id; });
    });
  }
  bool deliver(const Bytes& message) { return link.deliver({message}); }
  // The messages of that name the server has received so far.
  size_t serverCount(const char* name) {
    // This is a snapshot and does not wait. A message still on its way is not counted, so a row
    // that expects a number waits for it first.
    const uint32_t id = message_id_crc(name);
    const auto got = link.conn().received();
    return static_cast<size_t>(std::count_if(
        got.begin(), got.end(), [&](const Bytes& b) { return testserver::id_of(b) == id; }));
  }

  // The player's starting position in pixels. Rows place NPCs relative to it; the distance rows
  // count 48 pixels to a tile along x, so an offset of 96 is two tiles.
  const engine::Vec2 at{2400, 1600};
  testnet::ServerLink link;
  LocalPlayer* local = nullptr;
};

// Takes the message by value and fills in id and size on that copy. The caller's struct stays as
// it was, so a row can change one field and send the same struct again.
template <class T>
Bytes wire(const char* name, T msg) {
  msg.id = message_id_crc(name);
  msg.size = sizeof msg;
  return testnet::bytesOf(&msg);
}

// Copies at most 256 UTF-16 units. A shorter text is followed by zeros from the value-initialised
// struct; one of 256 units or more leaves no terminator within the copied range, which is what the
// long notice below exercises.
Bytes verticalNotice(const std::u16string& text) {
  NET_SIS_paomadeng_string_vertical m{};
  for (size_t i = 0; i < text.size() && i < 256; ++i) m.msg[i] = static_cast<uint16_t>(text[i]);
  return wire("NET_SIS_paomadeng_string_vertical", m);
}

// A role manager whose local player has known facts, so that the class check on a bag item has
// something to compare with.
class AnyPlayer : public FakeManagerRoles {
 public:
  AnyPlayer() {
    // The facts must hold a value before the arrow accesses below may touch them.
    facts = LocalPlayerFacts{};
    facts->roleClass = 1;
    facts->id = 1;
    facts->level = 10;
    facts->name = "me";
  }
};

// The rows run one by one, each with its own fixture object. A failed ASSERT leaves only the
// lambda, so the rest of that row is skipped while TearDown still follows.
const Case kCases[] = {
    {"OverlaysSitOnTopOfTheWorldSceneAndAreNoWindows",
     [](WorldWindows& t) {
       GameToucUI* touch = t.world()->getTouchUI();
       DownloadProgressUI* strip = t.world()->getDownloadProgressUI();
       ASSERT_NE(touch, nullptr);
       ASSERT_NE(strip, nullptr);
       EXPECT_EQ(touch->getParent(), t.scene());
       EXPECT_EQ(strip->getParent(), t.scene());
       EXPECT_EQ(strip->getLocalZOrder(), 99999);
       EXPECT_EQ(strip->getTag(), 99999);
       // The strip is a child of the scene with this very tag, so a null answer shows that a
       // matching tag alone is not enough.
       EXPECT_EQ(t.world()->GetChildLayer(99999), nullptr) << "not a script window";
       EXPECT_EQ(t.world()->GetChildLayer(5), nullptr) << "no child";
     }},
    {"TheTipIsCountedDownEvenWithoutAPlayer",
     [](WorldWindows& t) {
       // The tip starts with 2 seconds: 2 - 0.25 = 1.75 after the first step, and 1.75 - 0.5 =
       // 1.25 after the second, which runs without a player.
       ToolTip::getInstance()->push("counted", 2);
       DownloadProgressUI* strip = t.world()->getDownloadProgressUI();
       strip->setShow(true);  // shown, so the strip counts the time it shows
       t.world()->update(0.25f);
       EXPECT_FLOAT_EQ(ToolTip::getInstance()->getWaitTime(), 1.75f);
       EXPECT_FLOAT_EQ(strip->getWaitTime(), 0) << "the strip counts on its own schedule only";
       // With the roles gone the next update has no player to work with and logs that. The tip
       // must be counted down all the same, which pins its place ahead of the player check.
       t.roles->destory();
       android::LogCapture log;
       t.world()->update(0.5f);
       EXPECT_FLOAT_EQ(ToolTip::getInstance()->getWaitTime(), 1.25f) << "step 1 comes first";
       ToolTip::getInstance()->hide();
       EXPECT_TRUE(log.contains("update"));
     }},
    {"TheStripIsShownAndHiddenOnRequest",
     [](WorldWindows& t) {
       DownloadProgressUI* strip = t.world()->getDownloadProgressUI();
       t.world()->ShowDownloadProgress(false);
       EXPECT_FALSE(strip->isShow());
       EXPECT_FALSE(strip->isVisible());
       t.world()->ShowDownloadProgress(true);
       EXPECT_TRUE(strip->isShow());
       EXPECT_TRUE(strip->isVisible());
     }},
    {"AVerticalBoardGetsTheServersNoticesAndAdvancesOnlyWhileBound",
     [](WorldWindows& t) {
       ASSERT_TRUE(t.deliver(verticalNotice(u"城主 上线")));  // dropped: no board
       auto* board = VerticalMsgBoardUI::create(100, 3);
       t.world()->BindVerticalZoetrope(board);
       ASSERT_TRUE(t.deliver(verticalNotice(u"城主 上线")));
       ASSERT_TRUE(t.deliver(verticalNotice(std::u16string(300, u'长'))));
       // Three notices were delivered but two wait: the first came before the binding and was not
       // kept for later. No update has run yet, so none has been launched.
       EXPECT_EQ(board->getWaiting(), 2u);
       const std::vector<MultiText*>& lines = board->getZoetropeTexts();
       t.world()->update(0.1f);
       ASSERT_TRUE(lines[0]->isVisible());
       EXPECT_EQ(lines[0]->GetTruthLenth(), engine::TextMetric::width(U"城主 上线", 24));
       // The start is -30 and one update raises the line by 1, giving -29.
       EXPECT_EQ(lines[0]->getPositionY(), -29) << "launched 30 below the band, risen once";
       // The second line is launched some frames after the first. The bound of 20 frames makes a
       // line that does not come fail the ASSERT below instead of hanging the test.
       for (int frame = 0; frame < 20 && !lines[1]->isVisible(); ++frame) t.world()->update(0.1f);
       ASSERT_TRUE(lines[1]->isVisible());
       // The character takes 3 bytes in UTF-8: 170 of them make 510 bytes, and a 171st would need
       // 513, past the limit of 511. At 24 pixels each, the width is 170 * 24 = 4080.
       EXPECT_EQ(lines[1]->GetTruthLenth(), 170 * 24) << "at most 511 bytes, whole characters";
     }},
    {"ABoardItsWindowFreedStaysSafeUntilReplaced",
     [](WorldWindows& t) {
       // Created with new, so the test owns one reference instead of the autorelease pool. Once it
       // is released, the world's binding is what keeps the board alive for the calls that follow.
       auto* first = new VerticalMsgBoardUI;  // owned by its window, here by the test
       ASSERT_TRUE(first->init(100, 3));
       t.world()->BindVerticalZoetrope(first);
       first->release();
       first->AddShowString("held");
       t.world()->update(0.1f);
       EXPECT_TRUE(first->getZoetropeTexts()[0]->isVisible()) << "held while bound";
       auto* second = VerticalMsgBoardUI::create(100, 3);
       // Replacing the binding gives up the world's hold on the first board, so that pointer must
       // not be used from here on.
       t.world()->BindVerticalZoetrope(second);
       second->AddShowString("next");
       t.world()->update(0.1f);
       EXPECT_TRUE(second->getZoetropeTexts()[0]->isVisible());
     }},
    {"BoardMessagesGoToTheBoundHorizontalBoard",
     [](WorldWindows& t) {
       t.world()->PlayBoardMsg("dropped", 0);
       auto* board = HorizontalMsgBoardUI::create(900, 40, "");
       // Hidden beforehand, so that being visible afterwards can only come from the message being
       // played.
       board->setVisible(false);
       t.world()->BindHorizontalZoetrope(board);
       t.world()->PlayBoardMsg("攻城战开始", 2);
       EXPECT_TRUE(board->isVisible());
       EXPECT_TRUE(board->isPlaying());
       EXPECT_EQ(board->getCurChannel(), HorizontalMsgBoardUI::MT_Sys3);
       EXPECT_EQ(board->getBoardInfo()->GetTruthLenth(),
                 engine::TextMetric::width(U"攻城战开始", 24));
       t.world()->close(false);
       // The remaining reference is the one create() left to the autorelease pool, which no tick
       // has drained in this row. A count of 2 would mean the world still held the board.
       EXPECT_EQ(board->getReferenceCount(), 1u) << "close forgets the board";
     }},
    {"AConstantWindowGoesToTheWorldSceneUnlisted",
     [](WorldWindows& t) {
       ZrLayer* box = t.window(109);
       t.world()->AddConstLuaLayer(box, 109, 99998);
       EXPECT_EQ(box->getParent(), t.scene());
       EXPECT_EQ(box->getLocalZOrder(), 99998);
       EXPECT_EQ(t.world()->GetChildLayer(109), box);
       // The window can be found by its tag through the scene, yet it is not in the pop-up list,
       // so the closing of pop-ups does not concern it.
       EXPECT_TRUE(t.world()->getPopLayers().empty());
       // A null window is ignored and leaves no child under the tag.
       t.world()->AddConstLuaLayer(nullptr, 110, 0);
       EXPECT_EQ(t.scene()->getChildByTag(110), nullptr);
     }},
    {"WithoutAWorldSceneAConstantWindowGoesToTheRunningScene",
     [](WorldWindows& t) {
       World::SetScene(nullptr);
       ZrLayer* box = t.window(109);
       t.world()->AddConstLuaLayer(box, 109, 3);
       EXPECT_EQ(box->getParent(), t.director()->getRunningScene());
       EXPECT_EQ(t.world()->GetChildLayer(109), nullptr) << "no world scene";
       // A bubble window has no such fallback: without a world scene it is not added to the
       // running scene either.
       t.world()->AddPaoPaoLayer(t.window(7), 7);
       EXPECT_EQ(t.director()->getRunningScene()->getChildByTag(7), nullptr);
     }},
    {"ABubbleWindowReplacesTheChildOfItsTagEvenItself",
     [](WorldWindows& t) {
       ZrLayer* first = t.window(7);
       t.world()->AddConstLuaLayer(first, 7, 1);
       ZrLayer* second = t.window(7);
       t.world()->AddPaoPaoLayer(second, 7);
       EXPECT_EQ(first->getParent(), nullptr);
       EXPECT_EQ(t.world()->GetChildLayer(7), second);
       EXPECT_EQ(second->getLocalZOrder(), 10004);
       // The tick drains the autorelease pool. Removing the window from the scene would then free
       // it, so replacing it by itself works only if it is held across the removal.
       t.director()->tick(0);  // the scene holds the only reference now
       t.world()->AddPaoPaoLayer(second, 7);
       EXPECT_EQ(t.world()->GetChildLayer(7), second) << "replaced by itself, still there";
     }},
    {"HideAndOpenFlashAGivenWindow",
     [](WorldWindows& t) {
       ZrLayer* w = t.window(30);
       t.world()->AddOtherPopLayer(w, 30, 0);
       t.world()->HideUIFrame(w, true);
       EXPECT_FALSE(w->isVisible());
       EXPECT_FALSE(w->IsOpenState());
       t.world()->OpenUIFrame(w, true);
       EXPECT_TRUE(w->isVisible());
       EXPECT_TRUE(w->IsOpenState());
       // Both calls must accept a null window without effect.
       t.world()->HideUIFrame(nullptr, true);
       t.world()->OpenUIFrame(nullptr, false);
     }},
    {"AnNpcsPopUpClosesWhenItWalksOutOfViewAndThePlayerStepsOn",
     [](WorldWindows& t) {
       // Both NPCs start two tiles from the player, one on each side, so both are in view when
       // their windows open.
       NPC* near = t.npc(2000000001u, t.at + engine::Vec2(96, 0));
       NPC* far = t.npc(2000000002u, t.at + engine::Vec2(-96, 0));
       t.frame(0.016f);  // the NPCs come into view
       ZrLayer* mine = t.window(31);
       ZrLayer* nearWindow = t.window(32, near->_id);
       ZrLayer* farWindow = t.window(33, far->_id);
       for (ZrLayer* w : {mine, nearWindow, farWindow})
         t.world()->AddOtherPopLayer(w, w->getTag(), 0);
       EXPECT_EQ(mine->getLocalZOrder(), 23);
       // The world remembers the player's tile and checks the windows' NPCs only when that tile
       // changes. This update sets the tile to compare with.
       t.world()->update(0.016f);  // the tile the player stands on is noted
       far->setPosition(t.at + engine::Vec2(3000, 0));
       t.frame(0.016f);
       ASSERT_FALSE(far->isVisible());
       // The far NPC is already out of view, but the player stands on the same tile, so its window
       // stays.
       t.world()->update(0.016f);
       EXPECT_EQ(t.world()->getPopLayers().size(), 3u) << "the player has not moved";
       // A step of 48 pixels is one tile and triggers the check. The window without an NPC (id 0)
       // and the one whose NPC is still visible stay; the far one's is closed and leaves the
       // scene.
       t.local->setPosition(t.at + engine::Vec2(48, 0));
       t.world()->update(0.016f);
       EXPECT_EQ(t.world()->getPopLayers(), (std::vector<ZrLayer*>{mine, nearWindow}));
       EXPECT_EQ(t.world()->GetChildLayer(33), nullptr);
     }},
    {"TheTradeAndStallWindowsOpenThroughTheirScripts",
     [](WorldWindows& t) {
       // The script tables only note that they were called, so the order of the notes shows the
       // order of the calls. For another player's stall the window opens first and its item list
       // is filled afterwards.
       t.run(
           "TradUI = {TradUIOpen = function() Note('trade') end} "
           "StallUI = {StallUIOpen = function() Note('stall') end, "
           "StallPlayerUIOpen = function() Note('other stall') end} "
           "StallPlayerUI = {UpdateItemList = function(id) Note('items ' .. id) end}");
       t.world()->ShowTradUI();
       t.world()->ShowSellUI();
       t.world()->ShowSellPlayerUI(9001);
       EXPECT_EQ(t.calls(),
                 (std::vector<std::string>{"trade", "stall", "other stall", "items 9001"}));
       // Registers a window under the script's name. The next request then finds it and opens that
       // layer instead of running the script, so the count stays at 4.
       CppLua::getInstance()->AddLayerData("TradUI", t.window(40));
       t.world()->ShowTradUI();
       EXPECT_EQ(t.calls().size(), 4u) << "an open window's script does not run again";
       EXPECT_TRUE(CppLua::getInstance()->GetUsedLayer("TradUI")->IsOpenState());
       // The layer register is a singleton that outlives the row, so the entry is taken out again.
       CppLua::getInstance()->DelLayerNode(CppLua::getInstance()->GetUsedLayer("TradUI"));
     }},
    {"TheNewEquipmentTipUpdatesOnRequestAndClosesWithoutItsWindow",
     [](WorldWindows& t) {
       t.run("NewEquipTip = {UpdateNewEquip = function() Note('update') end}");
       // The request is only noted here; the next update runs the script and clears it, so the
       // second update stays silent.
       t.world()->UpdateNewEquip();
       t.world()->update(0.016f);
       t.world()->update(0.016f);
       EXPECT_EQ(t.calls(), std::vector<std::string>{"update"}) << "once per request";
       t.world()->UpdateNewEquip();
       // No tip window exists in this row, so closing must cope with that and still drop the
       // pending request.
       t.world()->CloseNewEquip();
       t.world()->update(0.016f);
       EXPECT_EQ(t.calls().size(), 1u) << "closing clears the request";
     }},
    {"ABagItemTheClassMayUseAsksForTheNewEquipmentTip",
     [](WorldWindows& t) {
       // Static, so the pointer handed to setManagerRoles does not depend on the lambda's stack
       // frame. The previous manager is kept and put back at the end.
       static AnyPlayer player;
       ManagerRoles* before = &managerRoles();
       ItemTypeData potionType;  // one item type, 7, that every class may use
       potionType._typeid = 7;
       potionType.type = PIT_YaoPin;
       potionType.name = "Potion";
       testitems::addItemType(potionType);
       setManagerRoles(&player);
       tagStallGoodsInfo potion{.n64_Serial = 501, .typeID = 7},
           unknown{.n64_Serial = 502, .typeID = 8};
       // The slot index inside each item matches its key in the bag map below.
       potion.byIndex = 0;
       unknown.byIndex = 1;
       PackageManager::ItemMap* bag = PackageManager::getInstance()->getItemMap(EICT_Bag);
       (*bag)[0] = potion;
       (*bag)[1] = unknown;
       t.run("NewEquipTip = {UpdateNewEquip = function() Note('update') end}");
       // Serial 999 is not in the bag; 502 is, but its type 8 is missing from the catalogue, which
       // holds only type 7. Neither leads to a request.
       for (int64_t serial : {999, 502}) {
         t.world()->ShowNewEquip(serial);
         t.world()->update(0.016f);
       }
       EXPECT_TRUE(t.calls().empty()) << "not in the bag, or of no type the class may use";
       t.world()->ShowNewEquip(501);
       t.world()->update(0.016f);
       EXPECT_EQ(t.calls(), std::vector<std::string>{"update"});
       // Bag, catalogue and role manager are shared by the whole process, so they are restored for
       // the rows that follow.
       bag->clear();
       testitems::clearCatalogue();
       setManagerRoles(before);
     }},
    {"TheAttackButtonAttacksTheSelectedRole",
     [](WorldWindows& t) {
       AutoActionMgr::getInstance()->b_auto_action = true;
       t.world()->onAttackBtnPressed();
       EXPECT_EQ(t.roles->getSelectedRole(), 0u) << "no role in view to select";
       EXPECT_FALSE(t.local->_attackState) << "nothing selected";
       EXPECT_TRUE(AutoActionMgr::getInstance()->b_auto_action);
       // No role with this id is created in the row; the selected id alone is enough for the
       // attack to start and for the automatic action to end.
       t.roles->setSelectedRole(1000000500);
       t.world()->onAttackBtnPressed();
       EXPECT_TRUE(t.local->_attackState);
       EXPECT_EQ(t.local->_pEnemyRoleID, 1000000500u);
       EXPECT_FALSE(AutoActionMgr::getInstance()->b_auto_action);
     }},
    {"TheAttackButtonsCancelATradeAndWaitOutAStall",
     [](WorldWindows& t) {
       t.roles->setSelectedRole(1000000500);
       t.local->setAttribute(ERA_Stall, 1);
       // Cleared after the attribute is set, so that the record covers only what the two buttons
       // do.
       clearNeighbourCalls();
       t.world()->onAttackBtnPressed();
       t.world()->onManualAttackBtnPressed(1101);
       EXPECT_TRUE(neighbourCalls().empty()) << "in a stall nothing happens";
       EXPECT_FALSE(t.local->_attackState);
       t.local->setAttribute(ERA_Stall, 0);
       t.local->setAttribute(ERA_Exchange, 1);
       clearNeighbourCalls();
       t.world()->onAttackBtnPressed();
       t.world()->onManualAttackBtnPressed(1101);
       // Sending is asynchronous, so the row waits for two cancels before comparing the exact
       // number. The count covers the whole row, including the presses made in the stall.
       EXPECT_TRUE(testnet::waitFor([&] { return t.serverCount("NET_SIC_exchange_cancel") >= 2; }));
       EXPECT_EQ(t.serverCount("NET_SIC_exchange_cancel"), 2u)
           << "one cancel per button, none in the stall";
       EXPECT_FALSE(t.local->_attackState);
     }},
    {"AChosenSkillIsCastAndEndsTheAutomaticAction",
     [](WorldWindows& t) {
       AutoActionMgr::getInstance()->b_auto_action = true;
       SkillTypeData self = testskills::row(1101);
       // A skill aimed at the player needs no selected target, so the cast does not depend on a
       // role being in view.
       self.iSkillTarget = TARGET_Self;
       ASSERT_TRUE(testskills::teach(t.link, self));
       t.world()->onManualAttackBtnPressed(1101);
       testskills::forgetBook();
       EXPECT_TRUE(t.serverGot("NET_SIC_skill"));
       EXPECT_FALSE(AutoActionMgr::getInstance()->b_auto_action);
     }},
    {"ReturningToRoleSelectionChecksTheWindowsAndAsksTheServer",
     [](WorldWindows& t) {
       // Lists one window as open, so that the check made before leaving has something to report
       // in the log. It is removed again because UiMgr is a singleton.
       UiMgr::getInstance()->addOpendUi(105);
       android::LogCapture log;
       t.world()->returnToSelectRole();
       UiMgr::getInstance()->removeOpendUi(105);
       EXPECT_TRUE(log.contains("closeAllOpendUi"));
       ASSERT_TRUE(t.serverGot("NET_SIC_return_role_select"));
       // The ASSERT above guarantees at least one match, so this loop cannot pass without having
       // compared a size.
       for (const Bytes& b : t.link.conn().received()) {
         if (testserver::id_of(b) == message_id_crc("NET_SIC_return_role_select")) {
           EXPECT_EQ(b.size(), 8u);
         }
       }
     }},
    {"OnlyAnAnswerWithoutErrorGoesBackToRoleSelection",
     [](WorldWindows& t) {
       // Counts the switches to role selection; the other two overrides exist only to complete the
       // interface. The object lives on the stack, so the former switch must be back in place
       // before the row returns.
       struct Stages : StageSwitch {
         void nextScene() override {}
         void gotoLoginScene() override {}
         void gotoSelectRole() override { ++back; }
         int back = 0;
       } stages;
       StageSwitch* before = stageSwitch();
       setStageSwitch(&stages);
       NET_SIS_return_role_select m{};
       m.dw_error_code = 1;
       ASSERT_TRUE(t.deliver(wire("NET_SIS_return_role_select", m)));
       EXPECT_EQ(stages.back, 0);
       m.dw_error_code = 0;
       ASSERT_TRUE(t.deliver(wire("NET_SIS_return_role_select", m)));
       EXPECT_EQ(stages.back, 1);
       setStageSwitch(before);
     }},
    {"TheDropNoticesWaitForMoreThanASecond",
     [](WorldWindows& t) {
       // An announced drop of equipment waits in the ground items until
       // the world passes the notices on.
       ItemTypeData sword;
       sword._typeid = 3100;
       sword.type = PIT_Equip;
       testitems::addItemType(sword);
       // Equipment needs an entry in both tables under the same id, 3100, the one the drop message
       // names.
       testitems::addEquipType(3100, EquipTypeData{});
       testground::GroundTiles tiles([](const engine::Vec2&) { return CCMapPoint(10, 10); },
                                     CCMapPoint(100, 100));
       // The key 5 is the map_id the message carries.
       tiles.facts[5] = {"Field", 100};
       NET_SIS_broadcast_drop_item drop{};
       drop.dw_data_id = 3100;
       drop.map_id = 5;
       ASSERT_TRUE(t.deliver(wire("NET_SIS_broadcast_drop_item", drop)));
       // A reference to the manager's own list, so the later checks see it change without fetching
       // it again.
       const std::vector<sDorpInfo>& notices = GroundItemManager::getInstance()->dropInfos();
       ASSERT_EQ(notices.size(), 1u);
       // 0.5 is exact in binary, so two steps add up to exactly 1.0 and the comparison must be
       // strictly greater. The extra 0.01 takes the sum past it and the notices are passed on.
       t.world()->update(0.5f);
       t.world()->update(0.5f);
       EXPECT_EQ(notices.size(), 1u) << "exactly 1.0 is not yet";
       t.world()->update(0.01f);
       EXPECT_TRUE(notices.empty());
       testitems::clearCatalogue();
     }},
    {"TheHelpSoundPlaysOnlyForSoundZero",
     [](WorldWindows& t) {
       // Sound 4 is among the ids given here, so its silence comes from the message's soundID not
       // being 0, not from a missing effect. SoundID 0 plays effect 2.
       TestSoundEffects effects{2, 4};
       NET_SIS_sound_help m{};
       m.roleid = 7;
       m.soundID = 4;
       ASSERT_TRUE(t.deliver(wire("NET_SIS_sound_help", m)));
       m.soundID = 0;
       ASSERT_TRUE(t.deliver(wire("NET_SIS_sound_help", m)));
       EXPECT_EQ(effects.played(), std::vector<int>{2});
     }},
    {"AnNpcTakesItsListenersRadiusWhenMadeAndWhenOneIsAdded",
     [](WorldWindows& t) {
       // The listener is registered before its NPC exists, and the NPC picks up the radius on
       // creation. An NPC without a listener keeps -1.
       t.world()->AddNpcDistListener(2000000001, 3, "Near");
       NPC* listened = t.npc(2000000001u, t.at + engine::Vec2(96 * 4, 0));
       // Stands on the player's own spot, within every radius, so its silence later shows that the
       // removal worked.
       NPC* other = t.npc(2000000002u, t.at);
       EXPECT_EQ(listened->DistListener, 3);
       EXPECT_EQ(other->DistListener, -1);
       t.world()->AddNpcDistListener(2000000002, 2, "Near");
       EXPECT_EQ(other->DistListener, 2);
       t.world()->RemoveNpcDistListener(2000000002);
       t.frame(0.016f);
       EXPECT_TRUE(t.calls().empty()) << "the first NPC is 8 tiles off, the other has no listener";
       // 96 pixels are 2 tiles, inside the radius of 3. The second frame at the same place must
       // not repeat the call.
       listened->setPosition(t.at + engine::Vec2(96, 0));
       t.frame(0.016f);
       t.frame(0.016f);
       // 144 pixels are exactly 3 tiles. A distance equal to the radius counts as outside, so this
       // reports the exit.
       listened->setPosition(t.at + engine::Vec2(144, 0));
       t.frame(0.016f);
       EXPECT_EQ(t.calls(), (std::vector<std::string>{"2000000001 true", "2000000001 false"}))
           << "told once per crossing; 3 tiles off is outside";
     }},
    {"AListenerAddedTwiceKeepsTheSecondRadiusAndStartsOutside",
     [](WorldWindows& t) {
       // The prefix tells which of the two callbacks ran.
       t.run("function Other(id, inside) Note('other ' .. id .. ' ' .. tostring(inside)) end");
       // Two tiles away, so inside both the first radius of 5 and the second of 3; the NPC does
       // not move during the row.
       NPC* n = t.npc(2000000001u, t.at + engine::Vec2(96, 0));
       t.world()->AddNpcDistListener(2000000001, 5, "Near");
       t.frame(0.016f);
       t.world()->AddNpcDistListener(2000000001, 3, "Other");
       EXPECT_EQ(n->DistListener, 3);
       t.frame(0.016f);
       ASSERT_EQ(t.calls().size(), 2u);
       EXPECT_EQ(t.calls()[1], "other 2000000001 true") << "inside again: bEnter was reset";
     }},
    {"TheScriptsGlobalsReplaceAListenerAndShowTheStrip",
     [](WorldWindows& t) {
       // Makes the UI_ globals known to Lua and so must come before the scripts that call them.
       // The row then repeats the replacement above from the script side.
       RegistLuaOtherUI();
       t.run("function Other(id, inside) Note('other ' .. id .. ' ' .. tostring(inside)) end");
       NPC* n = t.npc(2000000001u, t.at + engine::Vec2(96, 0));
       t.run("UI_AddNpcDistListener(2000000001, 5, 'Near')");
       t.frame(0.016f);
       t.run("UI_AddNpcDistListener(2000000001, 3, 'Other')");
       EXPECT_EQ(n->DistListener, 3);
       t.frame(0.016f);
       EXPECT_EQ(t.calls(), (std::vector<std::string>{"2000000001 true", "other 2000000001 true"}));
       DownloadProgressUI* strip = t.world()->getDownloadProgressUI();
       t.run("UI_ShowDownloadProgress(false)");
       EXPECT_FALSE(strip->isVisible());
       t.run("UI_ShowDownloadProgress(true)");
       EXPECT_TRUE(strip->isVisible());
     }},
};

// The single test body behind the table: it hands the freshly set up fixture to the row's check.
TEST_P(WorldWindows, Service) { GetParam().check(*this); }

// ValuesIn copies the rows, and the naming lambda makes each test appear as
// Services/WorldWindows.Service/ followed by the row's name, so one behaviour can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Services, WorldWindows, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
