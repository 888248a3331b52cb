// The native role selection screen over real sockets: the game server's
// role lists fill its slots, and its creation, deletion and choice go out
// from taps through the engine's touch input on buttons whose pictures a
// package the package builder makes holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/ClientCfg.h"
#include "Base/TextEncoding.h"
#include "Framework/RandomName.h"
#include "Framework/World.h"
#include "GameUI/FrontEnd/SelectRoleLayerUI.h"
#include "GameUI/MessageBoxUi.h"
#include "ScreenDraws.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrLabel.h"
#include "support/ExpectedBytes.h"
#include "support/ShellTest.h"

namespace {

using Touch = engine::ui::Widget::TouchEventType;
using boxpictures::pageOf;
using testserver::Bytes;

// The expected box texts are written as GBK bytes and converted to UTF-8 here, so the tests can
// compare them directly with what getText() returns.
const std::string kDisabled =
    GBKToUTF8("\xb8\xc3\xbd\xc7\xc9\xab\xd2\xd1\xbe\xad\xb1\xbb\xbd\xfb\xd3\xc3");
const std::string kEmptyName = GBKToUTF8("\xc3\xfb\xd7\xd6\xb2\xbb\xc4\xdc\xce\xaa\xbf\xd5");
const std::string kFiltered = GBKToUTF8("\xb0\xfc\xba\xac\xb7\xc7\xb7\xa8\xd7\xd6\xb7\xfb");

// Builds one listed role. The level is derived from the id, so each slot shows a different,
// predictable text: id 23 gives level 23 and "LV.23". Pass a classType from 1 to 3, because the
// picture lookup in the list test subtracts one from it.
testserver::Role role(uint32_t id, const std::u16string& name, uint32_t classType, uint8_t sex,
                      bool forbidden = false) {
  testserver::Role r;
  r.id = id;
  r.name = name;
  r.level = static_cast<int32_t>(id % 100);
  r.classType = classType;
  r.sex = sex;
  r.forbidden = forbidden;
  return r;
}

class RoleSelectionTest : public ShellTest {
 protected:
  // The screen's pictures join the boxes' in package 2001.
  RoleSelectionTest() {
    // The old site is destroyed before its replacement is built. With the assignment alone,
    // make_unique would run first and two sites would share the same queues for a moment.
    pictures.site.reset();
    pictures.site = std::make_unique<testzpk::PackageSite>(pictures.queues);
    pictures.site->add(
        testzpk::package(20, 2002,
                         {pageOf({{200200010004010, 9, 16, 16}, {200200010004064, 3, 80, 30}})}),
        testzpk::At::Local);
    packbuilder::Page boxes = pageOf(
        {{200100010001064, 9, 16, 16}, {200100010001056, 3, 80, 30}, {200100010001001, 4, 20, 20}});
    packbuilder::Page select = pageOf({{200100010003002, 1, 20, 20},
                                       {200100010003003, 3, 40, 20},
                                       {200100010003009, 3, 40, 20},
                                       {200100010003012, 3, 40, 20},
                                       {200100010003015, 3, 40, 20}});
    // Pages of one package are told apart by idx. The first page keeps its default and the others
    // are numbered 1 to 3 in the order they are passed to package() below.
    select.idx = 1;
    packbuilder::Page create =
        pageOf({{200100010003022, 1, 20, 20}, {200100010003023, 20, 20, 20}});
    create.idx = 2;
    packbuilder::Page rest = pageOf({{200100010003043, 1, 40, 20},
                                     {200100010003050, 1, 40, 20},
                                     {200100010003056, 3, 40, 20},
                                     {200100010003060, 3, 40, 20},
                                     {200100010059056, 3, 40, 20}});
    rest.idx = 3;
    pictures.site->add(testzpk::package(20, 2001, {boxes, select, create, rest}),
                       testzpk::At::Local);
    pictures.site->open();
  }
  // RandomName is a singleton, so it is dropped after each test. Otherwise a name list read from
  // one test's folder could still be in use in the next.
  void TearDown() override {
    RandomName::destroyInstance();
    ShellTest::TearDown();
  }
  // The account's roles, as the server lists them.
  void listRoles(const std::vector<testserver::Role>& roles) {
    // Starts from the fixture's usual account and changes only its user, id and roles. The name
    // "selector" must stay the same here, in the "user" setting, in show() and in the
    // "selector_SelUserID" key, since the saved choice is stored per account. Call this before
    // show(), which enters with that account.
    testserver::Account a = account();
    a.user = "selector";
    a.id = 1003;
    a.roles = roles;
    servers.addAccount(a);
    ClientCfg::getInstance()->setString("general", "user", "selector");
  }
  // Enters role selection, puts a new screen on the running scene and paints it, so its pictures
  // are loaded before a test taps or measures anything. Roles, settings, files and layout records
  // must be in place beforehand. The screen stays a child of the scene, so callers don't delete
  // the pointer.
  SelectRoleLayerUI* show() {
    enterRoleSelection("selector");
    auto* screen = SelectRoleLayerUI::create();
    director()->getRunningScene()->addChild(screen);
    paint();
    return screen;
  }
  // Loading comes before each tick and the pair is repeated, so a picture first asked for during
  // one frame can be loaded for the next. The tick is given zero elapsed time.
  void paint() {
    for (int i = 0; i < 3; ++i) {
      pictures.load();
      director()->tick(0);
    }
  }
  static void tap(const engine::Node* node) { boxpictures::tap(node); }
  // Collects the messages of one kind the game server has received so far, by connection and then
  // in order of arrival. It doesn't wait for one still on its way, so a test must first run frames
  // until the message or its effect shows before calling front() on the result.
  std::vector<Bytes> gameSent(const char* name) {
    std::vector<Bytes> out;
    for (size_t i = 0; i < servers.game().connection_count(); ++i)
      for (const Bytes& m : servers.game().wait_connection(i)->received())
        if (testserver::id_of(m) == message_id_crc(name)) out.push_back(m);
    return out;
  }
  // Looks only at the screen's direct children and returns the last message box among them, or
  // null. Tests that raise several boxes remove each one first, so that a stale box can't be taken
  // for the new one.
  static MessageBoxUi* boxOn(engine::Node* screen) {
    MessageBoxUi* found = nullptr;
    for (engine::Node* child : screen->getChildren())
      if (auto* box = dynamic_cast<MessageBoxUi*>(child)) found = box;
    return found;
  }
};

struct ListCase {
  const char* label;
  std::vector<testserver::Role> roles;
  int saved;                  // "<account>_SelUserID"
  std::vector<bool> visible;  // the three slot frames
  // With no roles this is -1, and pickedId below is 0.
  int picked;                 // the slot shown as picked
  uint32_t pickedId;
  bool enter;
};

class RoleLists : public RoleSelectionTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(RoleLists, FillTheSlotsAndPickOne) {
  const ListCase& c = GetParam();
  listRoles(c.roles);
  // Stored before show(), because the first pick is made while the screen is set up. A value that
  // matches no shown role, such as 0, 99 or the fourth role's 24, falls back to the first slot.
  ClientCfg::getInstance()->setInt("general", "selector_SelUserID", c.saved);
  SelectRoleLayerUI* screen = show();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(screen->slotFrame(k)->isVisible(), c.visible[k]) << k;
    // Skipping hidden slots also keeps roles[k] in range: with one role listed, slots 1 and 2 are
    // never looked up.
    if (!c.visible[k]) continue;
    EXPECT_EQ(screen->slotName(k)->getString(), convertName(c.roles[k].name)) << k;
    EXPECT_EQ(screen->slotLevel(k)->getString(), "LV." + std::to_string(c.roles[k].level));
    const bool picked = k == c.picked;
    // The picked slot's button is disabled, so only the other slots can be tapped.
    EXPECT_EQ(screen->slotButton(k)->isEnabled(), !picked) << k;
    // Two entries per class, with non-zero sex first: class 2 with sex 0 gives (2 - 1) * 2 + 1 =
    // 3, and class 3 with sex 1 gives 4. A classType of 0 would wrap round and index outside the
    // tables.
    const int type = static_cast<int>((c.roles[k].classType - 1) * 2 + (c.roles[k].sex ? 0 : 1));
    const char* actions[] = {"200100010037001", "200100010038001", "200100010039001",
                             "200100010040001", "200100010041001", "200100010042001"};
    // The third class's stones have lower numbers than the others, so these ids can't be worked
    // out by counting up from the first entry.
    const char* stones[] = {"200100010027001", "200100010028001", "200100010029001",
                            "200100010030001", "200100010025001", "200100010026001"};
    EXPECT_EQ(screen->slotBodyPic(k), picked ? actions[type] : stones[type]) << k;
  }
  EXPECT_EQ(screen->lastSelect(), c.picked);
  EXPECT_EQ(screen->GetSelectRoleID(), c.pickedId);
  EXPECT_EQ(screen->enterButton()->isEnabled(), c.enter);
}

// Between them these roles reach picture types 0, 3 and 4, so all three classes and both sexes are
// covered.
const std::vector<testserver::Role> kThree = {role(21, u"Ann", 1, 1), role(22, u"Bea", 2, 0),
                                              role(23, u"Cai", 3, 1)};

// Cases are named by index because gtest names allow only letters, digits and underscores, while
// the labels contain spaces and commas. The saved second role, for example, is case 2.
INSTANTIATE_TEST_SUITE_P(
    Lists, RoleLists,
    ::testing::Values(
        ListCase{"none", {}, 0, {false, false, false}, -1, 0, false},
        ListCase{"one", {role(21, u"Ann", 1, 1)}, 0, {true, false, false}, 0, 21, true},
        ListCase{"three, the saved second", kThree, 22, {true, true, true}, 1, 22, true},
        ListCase{"a saved id not listed", kThree, 99, {true, true, true}, 0, 21, true},
        ListCase{"four, the saved fourth not shown",
                 {role(21, u"Ann", 1, 1), role(22, u"Bea", 2, 0), role(23, u"Cai", 3, 1),
                  role(24, u"Dan", 1, 0)},
                 24,
                 {true, true, true},
                 0,
                 21,
                 true}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::to_string(info.index); });

TEST_F(RoleSelectionTest, TapsPickASlotAndEnterWithTheKeyStoredFirst) {
  listRoles(kThree);
  SelectRoleLayerUI* screen = show();
  ASSERT_EQ(screen->lastSelect(), 0);
  // Slot 0 is already picked, so its button is disabled and this tap must have no effect.
  tap(screen->slotButton(0));
  EXPECT_FALSE(screen->slotChange1(0)->isVisible()) << "the picked slot changes nothing";
  tap(screen->slotButton(2));
  EXPECT_EQ(screen->lastSelect(), 2);
  EXPECT_EQ(screen->GetSelectRoleID(), 23u);
  EXPECT_TRUE(screen->slotChange1(2)->isVisible());
  EXPECT_TRUE(screen->slotChange2(2)->isVisible());
  EXPECT_FALSE(screen->slotButton(2)->isEnabled());
  EXPECT_TRUE(screen->slotButton(0)->isEnabled()) << "the previous slot is a stone again";
  tap(screen->enterButton());
  // Checked straight after the tap, before any more frames run: the choice is already stored and
  // the button already off, whether or not the server has the message yet.
  EXPECT_EQ(ClientCfg::getInstance()->getInt("general", "selector_SelUserID", 0), 23);
  EXPECT_FALSE(screen->enterButton()->isEnabled());
  // The message crosses a real socket, so frames run until it arrives. This also guarantees that
  // front() below has an element.
  ASSERT_TRUE(frameUntil([&] { return !gameSent("NET_SIC_select_role").empty(); }));
  EXPECT_EQ(gameSent("NET_SIC_select_role").front(),
            Expected("NET_SIC_select_role").u32(23).u32(0).done());
}

TEST_F(RoleSelectionTest, ADisabledRoleShowsItsBoxAndSendsNothing) {
  listRoles({role(21, u"Ann", 1, 1, true)});
  SelectRoleLayerUI* screen = show();
  tap(screen->enterButton());
  MessageBoxUi* box = boxOn(screen);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getText(), kDisabled);
  EXPECT_EQ(box->getTag(), 109);
  // Waits on the game server before checking that nothing was sent. Straight after the tap, the
  // list would be empty even if a message were on its way.
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_TRUE(gameSent("NET_SIC_select_role").empty());
  EXPECT_TRUE(screen->enterButton()->isEnabled());
}

TEST_F(RoleSelectionTest, TapsDeleteThePickedRoleAfterTheQuestion) {
  listRoles({role(21, u"Ann", 1, 1), role(22, u"Bea", 2, 0)});
  SelectRoleLayerUI* screen = show();
  tap(screen->removeButton());
  MessageBoxUi* question = boxOn(screen);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->getText(), GBKToUTF8("\xd2\xaa\xc9\xbe\xb3\xfd\xbd\xc7\xc9\xab Ann ?"));
  // The box has only just been added, so it is painted before its button is tapped.
  paint();
  tapOk(question);
  // The second slot empties only once the server's answer has refilled the list, so the delete
  // request has certainly arrived by then. Bea moves from slot 1 to slot 0.
  ASSERT_TRUE(frameUntil([&] { return !screen->slotFrame(1)->isVisible(); }))
      << "EVENT_DELETE_ROLE";
  EXPECT_EQ(gameSent("NET_SIC_delete_role").front(),
            Expected("NET_SIC_delete_role").u32(21).u32(0).done());
  EXPECT_EQ(screen->slotName(0)->getString(), "Bea");
  EXPECT_EQ(screen->GetSelectRoleID(), 22u) << "the first left is picked";
}

TEST_F(RoleSelectionTest, NoRoleAsksAboutAnEmptyName) {
  listRoles({});
  SelectRoleLayerUI* screen = show();
  EXPECT_FALSE(screen->enterButton()->isEnabled());
  // The remove button still works with nothing picked. The name is then empty, which leaves two
  // spaces before the question mark.
  tap(screen->removeButton());
  MessageBoxUi* question = boxOn(screen);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->getText(), GBKToUTF8("\xd2\xaa\xc9\xbe\xb3\xfd\xbd\xc7\xc9\xab  ?"));
}

TEST_F(RoleSelectionTest, TapsCreateARoleOfTheClassAndSexPicked) {
  // One row of tab-separated parts makes the random name predictable: "LiMing" joins the first
  // two, and "Hua" would appear if the third were used. Both files are written before show(),
  // ahead of anything that reads them.
  folder.write("namelist.txt", "Li\tMing\tHua\r\n");
  folder.write("gamekey.dat", "|Bad|");
  listRoles({role(21, u"Ann", 1, 1)});
  SelectRoleLayerUI* screen = show();
  tap(screen->createButton());
  EXPECT_TRUE(screen->isCreating());
  EXPECT_FALSE(screen->selectUi()->isVisible());
  EXPECT_TRUE(screen->createUi()->isVisible());
  EXPECT_EQ(screen->nameField()->getText(), "LiMing") << "a male name";
  EXPECT_EQ(screen->createType(), 0);
  paint();
  tap(screen->jobBox(1));
  tap(screen->sexBox(1));
  // Box 1 in each group means class 2 and sex 0, which gives type (2 - 1) * 2 + 1 = 3, numbered as
  // in the list test.
  EXPECT_EQ(screen->createType(), 3);
  EXPECT_TRUE(screen->jobBox(1)->isSelected());
  EXPECT_FALSE(screen->jobBox(0)->isSelected());
  EXPECT_FALSE(screen->sexBox(0)->isSelected());
  tap(screen->randomNameButton());
  EXPECT_EQ(screen->nameField()->getText(), "LiMing") << "male whatever the sex";

  screen->nameField()->setText("");
  tap(screen->okButton());
  ASSERT_NE(boxOn(screen), nullptr);
  EXPECT_EQ(boxOn(screen)->getText(), kEmptyName);
  boxOn(screen)->removeFromParent();
  // The same name is refused here and accepted further down. The only difference is the keyword
  // list, which doThreadWork() loads in between.
  screen->nameField()->setText("Kai");
  tap(screen->okButton());
  ASSERT_NE(boxOn(screen), nullptr);
  EXPECT_EQ(boxOn(screen)->getText(), kFiltered) << "no keyword list loaded yet";
  boxOn(screen)->removeFromParent();
  ASSERT_TRUE(World::getInstance()->doThreadWork());
  screen->nameField()->setText("Bad");
  tap(screen->okButton());
  ASSERT_NE(boxOn(screen), nullptr);
  EXPECT_EQ(boxOn(screen)->getText(), kFiltered);
  boxOn(screen)->removeFromParent();
  // Covers all three refusals at once: after waiting on the server, none of them may have sent a
  // creation request.
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_TRUE(gameSent("NET_SIC_create_role").empty());

  screen->nameField()->setText("Kai");
  tap(screen->okButton());
  // Creation mode ends when the server's answer arrives, not on the tap, so the request can be
  // read right after this.
  ASSERT_TRUE(frameUntil([&] { return !screen->isCreating(); })) << "EVENT_CREATE_ROLE";
  // The whole message is compared, so field widths and filler count too. The 2 near the end is the
  // class chosen with job box 1.
  EXPECT_EQ(gameSent("NET_SIC_create_role").front(), Expected("NET_SIC_create_role")
                                                         .utf16(u"Kai", 32)
                                                         .u32(0)
                                                         .zeros(10)
                                                         .u8(0)
                                                         .zeros(2)
                                                         .u32(2)
                                                         .u32(0)
                                                         .done());
  EXPECT_TRUE(screen->selectUi()->isVisible());
  EXPECT_TRUE(screen->slotFrame(1)->isVisible());
  EXPECT_EQ(screen->slotName(1)->getString(), "Kai");
}

// The slots, the selection buttons and, in creation mode, its controls in
// the draw record where the built-in layout places them.
TEST_F(RoleSelectionTest, TheScreenDrawsItsPartsWhereTheLayoutPlacesThem) {
  using screendraws::drewAt;
  listRoles({role(21, u"Ann", 1, 1), role(22, u"Bea", 2, 0)});
  SelectRoleLayerUI* screen = show();
  EXPECT_TRUE(drewAt(screen->slotFrame(0), {10, 510}));
  EXPECT_TRUE(drewAt(screen->slotFrame(1), {-290, 560}));
  EXPECT_EQ(screendraws::drawnOf(screen->slotFrame(2)).draws, 0) << "no third role";
  EXPECT_TRUE(drewAt(screen->enterButton(), {10, 35}));
  EXPECT_TRUE(drewAt(screen->removeButton(), {-190, 30}));
  EXPECT_TRUE(drewAt(screen->createButton(), {-390, 30}));
  EXPECT_TRUE(drewAt(screen->quitButton(), {410, 30}));
  EXPECT_EQ(screendraws::drawnOf(screen->okButton()).draws, 0) << "creation hidden";
  tap(screen->createButton());
  // Painted again so that the draw record reflects creation mode. The enter button drew earlier in
  // this test, yet must show no draws at the end.
  paint();
  EXPECT_TRUE(drewAt(screen->jobBox(0), {-50, 110}));
  EXPECT_TRUE(drewAt(screen->sexBox(1), {70, 0}));
  EXPECT_TRUE(drewAt(screen->okButton(), {-30, -120}));
  EXPECT_TRUE(drewAt(screen->cancelButton(), {70, -120}));
  EXPECT_TRUE(drewAt(screen->randomNameButton(), {-160, -83}));
  EXPECT_EQ(screendraws::drawnOf(screen->enterButton()).draws, 0) << "selection hidden";
}

// The store sets the flag with every record it takes.
TEST_F(RoleSelectionTest, TheRecordMovesButtonsAndCancelLeavesCreation) {
  sSelectRoleLayerPicData record;
  record.strCreateRandNameData = "200100010059056,-300,-50";
  record.strEnterPicData = "200100010003003,10,10";
  // Must come before show(), because the screen takes its positions from the record while it is
  // being built.
  LoadGameToLua::getInstance()->SetSelectRolePlayerUIPicData(&record);
  listRoles({role(21, u"Ann", 1, 1)});
  SelectRoleLayerUI* screen = show();
  // The expected point is the record's offset plus a shift: -300 + 20 and -50 + 10 give (-280,
  // -40). The remove button, absent from the record, stays at (-190, 30), where the layout test
  // also finds it.
  EXPECT_EQ(screen->randomNameButton()->getPosition(), engine::Vec2(-300 + 20, -50 + 10))
      << "from the creation frame's centre";
  EXPECT_EQ(screen->enterButton()->getPosition(), engine::Vec2(10 + 10, 10 + 10));
  EXPECT_EQ(screen->removeButton()->getPosition(), engine::Vec2(-200 + 10, 20 + 10))
      << "the rest stays built in";
  tap(screen->createButton());
  paint();
  tap(screen->cancelButton());
  EXPECT_FALSE(screen->isCreating());
  EXPECT_TRUE(screen->selectUi()->isVisible());
  EXPECT_FALSE(screen->createUi()->isVisible());
  // The store outlives the test, so a default record replaces the one above and later screens get
  // the built-in layout. The checks in this body are EXPECTs, which don't return early, so this
  // reset is still reached when one fails.
  const sSelectRoleLayerPicData none;
  LoadGameToLua::getInstance()->SetSelectRolePlayerUIPicData(&none);
}

// The platform's screenshot of two roles listed against its reference
// picture.
TEST_F(RoleSelectionTest, TheScreenshotMatchesTheReferencePicture) {
  listRoles({role(21, u"Ann", 1, 1), role(22, u"Bea", 2, 0)});
  show();
  // paint() is handed over as a callback so that the comparison can redraw the scene when it needs
  // to.
  EXPECT_TRUE(screendraws::matchesReference("roleselection", [this] { paint(); }));
}

}  // namespace
