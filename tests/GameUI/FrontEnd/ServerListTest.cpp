// The native server list over a "serverlist.xml" the tests write, with its
// pictures in a package the package builder makes, driven through the
// director's tick and the engine's touch input as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/ClientCfg.h"
#include "Base/TextEncoding.h"
#include "Framework/LoginMgr.h"
#include "Framework/StageSwitch.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/FrontEnd/SelectServerUI.h"
#include "GameUI/FrontEnd/ServerListWindows.h"
#include "GameUI/MessageBoxUi.h"
#include "ScreenDraws.h"
#include "Script/LoadGameToLua.h"
#include "Script/LuaControl.h"
#include "Script/WebPay.h"
#include "Utils/UIHelper.h"
#include "Utils/UitlsNatives.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/Log.h"
#include "platform/engine/textures/Image.h"
#include "support/BoxPictures.h"
#include "support/UiTest.h"

namespace {

using boxpictures::centreOf;
using boxpictures::pageOf;

// The expected captions are given as GBK bytes and converted once at start-up, so they compare as
// UTF-8 with the zone names the screen builds.
const std::string kRecent = GBKToUTF8("\xce\xd2\xb5\xc4\xb7\xfe\xce\xf1\xc6\xf7");
const std::string kRecommended = GBKToUTF8("\xcd\xc6 \xbc\xf6");

// Two zones shown and one hidden; one ip and port in zones A and B; a
// server of status 0x100 in the hidden zone; servers without "ip".
constexpr const char* kList = R"(<?xml version="1.0" encoding="utf-8"?>
<list>
  <zone name="A" version="1.0">
    <server name="a1" cnname="A one" ip="10.0.0.1" port="7000" status="0" id="11"/>
    <server name="a2" cnname="A two" ip="10.0.0.2" port="7000" status="256" id="12"/>
    <server name="a3" cnname="no ip" port="7000" status="256" id="13"/>
    <server name="a4" cnname="A four" ip="10.0.0.4" port="7000" status="4096" id="1a"/>
  </zone>
  <other name="not a zone"><server name="x" ip="10.9.9.9" port="1" id="99"/></other>
  <zone name="B" version="">
    <s name="b1" cnname="B one" ip="10.0.0.1" port="7000" status="4368" id="21"/>
    <s name="b2" cnname="B two" ip="10.0.0.5" port="99999999999" status="16" id="../x"/>
  </zone>
  <zone name="Hidden" version="2.0" hide="1">
    <server name="h1" cnname="H one" ip="10.0.0.7" port="7001" status="256" id="31"/>
    <server name="h2" cnname="H two" ip="10.0.0.8" port="7001" status="0" id=""/>
  </zone>
  <zone name="AllHidden" version="3">
    <server name="c1" ip="10.0.0.9" port="1" hide="1" id="41"/>
  </zone>
</list>
)";

// Fixture for the server list tests. SetUp prepares the Lua side, clears the stored login keys,
// offers the pictures as a local package and puts a recorder in place of the stage switch. A test
// then writes the list file, the settings and any layout record, calls open(), and acts through
// taps. Those inputs come before open(), since a screen keeps the layout it was built with.
// Results are read from the screen, the settings, the recorder and the login and payment
// singletons.
class ServerListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadGameToLua::getInstance()->Init();
    // The settings store keeps the folder it was first made in.
    ClientCfg::getInstance();
    // This is the path cfgText() reads back, so a test can tell what reached the disk from what
    // the store only holds in memory.
    m_cfgFile = engine::FileUtils::getInstance()->getWritablePath() + "ClientConfig.cfg";
    // The site is given the manual queues, so package work waits until a test calls
    // queues.runAll().
    site = std::make_unique<testzpk::PackageSite>(queues);
    // Each entry gives a first picture id, a count, a width and a height. The pictures lie side by
    // side in this order, and the status icon test reads their x offsets, so a changed count or
    // width here moves its expected numbers.
    packbuilder::Page list = pageOf({{200200010003020, 2, 20, 20},  // frame, zone item
                                     {200200010003024, 2, 20, 20},  // selected zone, server item
                                     {200200010003028, 5, 20, 20},  // selected server, icons
                                     {200200010003033, 3, 40, 20},  // OK
                                     {200200010003037, 3, 40, 20},  // back
                                     {200200010003041, 2, 10, 10}});
    // The message box pictures get a page of their own with index 1, which leaves the offsets on
    // the list's page alone.
    packbuilder::Page box = pageOf({{200200010004010, 9, 16, 16}, {200200010004064, 3, 80, 30}});
    box.idx = 1;
    site->add(testzpk::package(20, 2002, {list, box}), testzpk::At::Local);
    site->open();
    stages.asked.clear();
    // From here a stage change asked for by the screen is only noted in stages.asked.
    setStageSwitch(&stages);
    ClientCfg* cfg = ClientCfg::getInstance();
    // ClientCfg is a singleton, so values from an earlier test would still be there. The count,
    // the agreement flag and thirteen key slots are reset, one slot more than the twelve keys the
    // recent list keeps.
    cfg->setInt("general", "LoginServerCount", 0);
    cfg->setInt("general", "UserAgreement", 0);
    for (int i = 0; i < 13; ++i) cfg->setString("general", "LoginIndex_" + std::to_string(i), "");
  }
  // The director is reset first, while the recorder, the Lua state and the package site its
  // screens worked with still exist. The recorder is a member of the fixture, so the global
  // pointer to it has to be withdrawn before the fixture is destroyed.
  void TearDown() override {
    director()->reset();
    setStageSwitch(nullptr);
    LoadGameToLua::getInstance()->ResetForTests();
    site.reset();
    UiTest::TearDown();
  }

  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before a following open().
  void writeList(const std::string& text) {
    std::ofstream(engine::FileUtils::getInstance()->getWritablePath() + "serverlist.xml") << text;
  }
  // The screen, built and loaded as the stage shows it.
  SelectServerUI* open() {
    SelectServerUI* screen = SelectServerUI::create();
    scene()->addChild(screen, 1000);
    // Queued loading runs only when asked: the first runAll() does what building the screen
    // queued, the two ticks pass 0.25 s of engine time, and the second runAll() does what those
    // frames queued.
    queues.runAll();
    tick(0.1f);
    tick(0.15f);
    queues.runAll();
    // The scene holds the screen; the pointer is for use while the screen stays in it.
    return screen;
  }
  static void tapAt(const engine::Vec2& point) { input()->tap(1, point); }
  // A tap on a server item, and the wait for its single click.
  static void tapServer(SelectServerUI* screen, size_t index) {
    // The index counts the items of the zone now selected and is not checked here. Without the
    // tick after it, a second tap could count as the other half of a double tap, which is how the
    // double tap test confirms a server.
    tapAt(centreOf(screen->serverItems()[index].pNode));
    tick(0.25f);
  }
  // Index 0 is the recent group, 1 the recommended group, and the file's own zones start at 2. The
  // server items change with the selected zone, so callers fetch them again after this.
  static void tapZone(SelectServerUI* screen, size_t index) {
    tapAt(centreOf(screen->zoneItems()[index].pNode));
    tick(0.25f);
  }
  // Collects the "name" attribute ("a1"), not "cnname" ("A one"), so the expected lists are
  // written with the short names.
  static std::vector<std::string> captions(const MyServerZone& zone) {
    std::vector<std::string> out;
    for (const MyServer& server : zone.serverList) out.push_back(server.name);
    return out;
  }
  // Reads the settings file from disk, so a value set but not yet flushed does not show. A file
  // that cannot be opened gives an empty string.
  std::string cfgText() const {
    std::ifstream in(m_cfgFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Records the name of each request in order and changes no stage, so a test can go on using the
  // screen after OK has asked for backScene.
  class Stages : public StageSwitch {
   public:
    void nextScene() override { asked.push_back("nextScene"); }
    void gotoLoginScene() override { asked.push_back("gotoLoginScene"); }
    void gotoSelectRole() override { asked.push_back("gotoSelectRole"); }
    void backScene() override { asked.push_back("backScene"); }
    std::vector<std::string> asked;
  } stages;
  // Declared before the site that is built on it, so it is destroyed after it.
  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
  std::string m_cfgFile;
};

// Stored keys have the form ip_port_version. Slot 0 names h1 of the hidden zone, slot 1 names b1,
// whose zone has an empty version, and slot 2 names a1 of zone A. Only a1 is left in the recent
// group, although b1's key with the same ip and port stands ahead of it.
TEST_F(ServerListTest, GroupsAndZonesComeFromTheFile) {
  writeList(kList);
  ClientCfg::getInstance()->setInt("general", "LoginServerCount", 3);
  ClientCfg::getInstance()->setString("general", "LoginIndex_0", "10.0.0.7_7001_2.0");
  ClientCfg::getInstance()->setString("general", "LoginIndex_1", "10.0.0.1_7000_");
  ClientCfg::getInstance()->setString("general", "LoginIndex_2", "10.0.0.1_7000_1.0");
  SelectServerUI* screen = open();
  const auto& zones = screen->zones();
  // The two groups come first, then the file's zones in order. Hidden is left out for its own
  // hide="1" and the "other" element for not being a zone, while AllHidden stays as an empty zone
  // because only its server is hidden.
  ASSERT_EQ(zones.size(), 5u) << "recent, recommended, A, B, AllHidden";
  EXPECT_EQ(zones[0].name, kRecent);
  EXPECT_EQ(captions(zones[0]), std::vector<std::string>{"a1"})
      << "the hidden zone's key and B's key of the same address are dropped";
  EXPECT_EQ(screen->recentKeys(), std::vector<std::string>{"10.0.0.1_7000_1.0"});
  EXPECT_EQ(zones[1].name, kRecommended);
  // The group takes servers with the 0x100 bit: a2 and h1 have 256, which is 0x100, and b1 has
  // 4368, which is 0x1110. a3 has the bit but no ip, and b2's 16 (0x10) and a4's 4096 (0x1000)
  // lack it.
  EXPECT_EQ(captions(zones[1]), (std::vector<std::string>{"a2", "b1", "h1"}))
      << "the hidden zone's too";
  EXPECT_EQ(zones[1].serverList[2].ZoneName, "Hidden");
  // h1 carries its zone's name into the group but not the "2.0" its zone has in the file.
  EXPECT_EQ(zones[1].serverList[2].ZoneVersion, "");
  EXPECT_EQ(captions(zones[2]), (std::vector<std::string>{"a1", "a2", "a4"}));
  EXPECT_EQ(captions(zones[3]), (std::vector<std::string>{"b1", "b2"})) << "each zone its own";
  // 99999999999 is above the highest port, 65535. The server stays in the list with port 0 instead
  // of being dropped.
  EXPECT_EQ(zones[3].serverList[1].port, 0) << "out of range counts as absent";
  EXPECT_EQ(zones[4].name, "AllHidden");
  EXPECT_TRUE(zones[4].serverList.empty());
  EXPECT_EQ(screen->selectedZone(), 0) << "a stored count opens on the recent group";
  EXPECT_EQ(screen->selectedServer(), 0);
  EXPECT_EQ(screen->serverItems().size(), 1u);
  EXPECT_TRUE(screen->zoneItems()[0].pSelect->isVisible());
  EXPECT_FALSE(screen->zoneItems()[0].pNormal->isVisible());
  EXPECT_FALSE(screen->zoneItems()[1].pSelect->isVisible());
}

TEST_F(ServerListTest, WithoutAStoredCountTheListOpensOnTheRecommendedGroup) {
  writeList(kList);
  // SetUp left the stored count at 0, so the screen starts on group 1, which holds a2, b1 and h1.
  SelectServerUI* screen = open();
  EXPECT_EQ(screen->selectedZone(), 1);
  EXPECT_TRUE(screen->zones()[0].serverList.empty());
  ASSERT_EQ(screen->serverItems().size(), 3u);
  EXPECT_TRUE(screen->serverItems()[0].pSelect->isVisible());
  const engine::Size item = screen->serverList()->GetItemSize();
  EXPECT_EQ(screen->serverItems()[0].pNode->getContentSize(),
            engine::Size(item.width / 2, item.height))
      << "half the item width";
  EXPECT_EQ(item.height, 76);
}

TEST_F(ServerListTest, NoFileNoRootOrAStoredCountWithoutMatchesLeaveEmptyGroups) {
  // The four cases are no file at all, a declaration without a root, XML that breaks off inside a
  // tag, and a root with nothing in it. The empty string marks the first one and is never written
  // to a file.
  for (const char* text : {"", "<?xml version=\"1.0\"?>", "<list><zone", "<list/>"}) {
    SCOPED_TRACE(text);
    if (*text)
      writeList(text);
    else
      std::filesystem::remove(engine::FileUtils::getInstance()->getWritablePath() +
                              "serverlist.xml");
    // The count alone decides that the screen opens on the recent group. Slot 0 is empty and slot
    // 1 names a server no list has, so the group has no entries and the selected server stays -1.
    ClientCfg::getInstance()->setInt("general", "LoginServerCount", 2);
    ClientCfg::getInstance()->setString("general", "LoginIndex_1", "1.2.3.4_5_");
    SelectServerUI* screen = open();
    ASSERT_EQ(screen->zones().size(), 2u);
    EXPECT_EQ(screen->selectedZone(), 0);
    EXPECT_EQ(screen->selectedServer(), -1);
    tapAt(centreOf(screen->okButton()));
    EXPECT_TRUE(stages.asked.empty()) << "OK does nothing";
    // The screen leaves the scene before the next pass opens another one in the same place.
    screen->removeFromParent();
  }
}

// The statuses are 0, 0x100, 0x1000 and 0x1110. Status 0 shows one icon, the others two. Where
// 0x1000 and 0x100 are both set, the first icon is the one 0x1000 shows alone; the second icon
// then differs from both the 0x100 and the 0x1000 case.
TEST_F(ServerListTest, StatusIconsFollowTheStatusBits) {
  writeList(R"(<l><zone name="Z" version="v">
    <s name="s0" ip="1.1.1.1" port="1" status="0" id="1"/>
    <s name="s1" ip="1.1.1.2" port="1" status="256" id="1"/>
    <s name="s2" ip="1.1.1.3" port="1" status="4096" id="1"/>
    <s name="s3" ip="1.1.1.4" port="1" status="4368" id="1"/>
  </zone></l>)");
  // The screen opens on an empty recent group, so the test has to select zone Z itself, at index 2
  // after the two groups.
  ClientCfg::getInstance()->setInt("general", "LoginServerCount", 1);
  SelectServerUI* screen = open();
  tapZone(screen, 2);
  ASSERT_EQ(screen->serverItems().size(), 4u);
  // Where each icon's picture lies on the package page: first icon, second
  // icon (-1 hidden).
  const std::pair<float, float> expected[] = {{140, -1}, {120, 160}, {100, 430}, {100, 420}};
  for (size_t i = 0; i < 4; ++i) {
    // The icons have no accessor of their own. They are found as the children with z-order 10
    // beside the item's normal picture, so another child given that order would break the count of
    // two.
    engine::Node* holder = screen->serverItems()[i].pNormal->getParent();
    std::vector<CLuaNode*> icons;
    for (engine::Node* child : holder->getChildren())
      if (child->getLocalZOrder() == 10) icons.push_back(dynamic_cast<CLuaNode*>(child));
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->getPosition(), engine::Vec2(20, 35));
    EXPECT_EQ(icons[1]->getPosition(), engine::Vec2(350, 38));
    // The offsets follow from the page in SetUp. Two pictures of 20 and two more end at 80, where
    // the strip of five starts, so its second to fifth pictures lie at 100, 120, 140 and 160. The
    // two buttons take 3 x 40 each from 180 on, which puts the last two pictures at 420 and 430.
    EXPECT_EQ(icons[0]->getTextureRect().origin.x, expected[i].first) << i;
    EXPECT_EQ(icons[1]->isVisible(), expected[i].second >= 0) << i;
    if (expected[i].second >= 0) {
      EXPECT_EQ(icons[1]->getTextureRect().origin.x, expected[i].second) << i;
    }
  }
}

// The recent group starts with a2 alone, and the test then chooses a1 from zone A. The new key
// takes slot 0, a2's moves to slot 1 and the count goes from 1 to 2.
TEST_F(ServerListTest, OkStoresTheChoiceAndPointsEverythingAtTheServer) {
  writeList(kList);
  ClientCfg::getInstance()->setInt("general", "LoginServerCount", 1);
  ClientCfg::getInstance()->setString("general", "LoginIndex_0", "10.0.0.2_7000_1.0");
  SelectServerUI* screen = open();
  tapZone(screen, 2);
  tapServer(screen, 0);
  EXPECT_EQ(screen->selectedServer(), 0);
  tapAt(centreOf(screen->okButton()));
  EXPECT_EQ(stages.asked, std::vector<std::string>{"backScene"});
  const std::string cfg = cfgText();
  // The line break is part of the search, so "gameid=11" cannot be met by a longer value such as
  // "gameid=112".
  for (const char* line : {"area=A", "server=a1", "gameid=11", "LoginServerCount=2",
                           "LoginIndex_0=10.0.0.1_7000_1.0", "LoginIndex_1=10.0.0.2_7000_1.0"})
    EXPECT_NE(cfg.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << cfg;
  const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
  // One choice has to reach several singletons: the id goes as text into the custom folder and the
  // animation cache, and as a number into the resource manager and the payment side.
  EXPECT_EQ(CMgrResource::getInstance()->getCustomPath(), writable + "Custom/11/");
  EXPECT_EQ(ZrAnimationCache::getInstance()->getServerID(), "11");
  EXPECT_EQ(CMgrResource::getInstance()->getCustomID(), 11);
  EXPECT_EQ(WebPay::GetInstance()->GetServerID(), 11u);
  EXPECT_EQ(WebPay::GetInstance()->getServerIp(), "10.0.0.1");
  EXPECT_EQ(WebPay::GetInstance()->getServerName(), "a1");
  uint32_t crc = 0;
  std::string ip;
  std::string port;
  LoginMgr::getInstance()->getSeverInfo(crc, ip, port);
  EXPECT_EQ(ip, "10.0.0.1");
  EXPECT_EQ(port, "7000");
  const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
  EXPECT_NE(std::find(paths.begin(), paths.end(), writable + "Custom/11/"), paths.end())
      << "the Lua path prefix's folder is searched";
}

// Both the settings and the payment side start with the id 7, so a refused server that still
// stored something would show. "1a" shows that a leading digit is not enough, and the last server
// has no id attribute at all.
TEST_F(ServerListTest, AGameIdThatIsNotAPlainNumberConfirmsNothing) {
  writeList(R"(<l><zone name="Z" version="v">
    <s name="dots" ip="1.1.1.1" port="1" id="../x"/>
    <s name="letters" ip="1.1.1.2" port="1" id="1a"/>
    <s name="empty" ip="1.1.1.3" port="1" id=""/>
    <s name="none" ip="1.1.1.4" port="1"/>
  </zone></l>)");
  ClientCfg::getInstance()->setInt("general", "LoginServerCount", 1);
  ClientCfg::getInstance()->setString("general", "gameid", "7");
  WebPay::GetInstance()->SetServerID(7);
  SelectServerUI* screen = open();
  tapZone(screen, 2);
  for (size_t i = 0; i < 4; ++i) {
    // A new capture for each server, so the count of one refusal belongs to this tap alone.
    android::LogCapture log;
    tapServer(screen, i);
    tapAt(centreOf(screen->okButton()));
    EXPECT_EQ(log.count("game id refused"), 1u) << i;
  }
  EXPECT_TRUE(stages.asked.empty());
  EXPECT_EQ(ClientCfg::getInstance()->getString("general", "gameid", ""), "7");
  EXPECT_EQ(ClientCfg::getInstance()->getInt("general", "LoginServerCount", 0), 1);
  EXPECT_EQ(WebPay::GetInstance()->GetServerID(), 7u);
}

// Thirteen servers against twelve stored keys, so confirming the one not yet stored must push a
// key out. The zone's version is empty, which is why the keys end in an underscore.
TEST_F(ServerListTest, TheRecentListKeepsTwelveKeysNewestFirst) {
  std::string list = "<l><zone name=\"Z\" version=\"\">";
  for (int i = 0; i < 13; ++i)
    list += "<s name=\"n" + std::to_string(i) + "\" ip=\"1.1.1." + std::to_string(i) +
            "\" port=\"1\" id=\"" + std::to_string(i + 1) + "\"/>";
  writeList(list + "</zone></l>");
  ClientCfg* cfg = ClientCfg::getInstance();
  cfg->setInt("general", "LoginServerCount", 12);
  for (int i = 0; i < 12; ++i)
    cfg->setString("general", "LoginIndex_" + std::to_string(i),
                   "1.1.1." + std::to_string(i) + "_1_");
  SelectServerUI* screen = open();
  ASSERT_EQ(screen->recentKeys().size(), 12u);
  tapZone(screen, 2);
  tapServer(screen, 12);
  tapAt(centreOf(screen->okButton()));
  EXPECT_EQ(cfg->getInt("general", "LoginServerCount", 0), 12);
  EXPECT_EQ(cfg->getString("general", "LoginIndex_0", ""), "1.1.1.12_1_");
  EXPECT_EQ(cfg->getString("general", "LoginIndex_11", ""), "1.1.1.10_1_") << "the oldest went";
  screen->removeFromParent();

  // The new screen reads the order just stored: 12, 0, 1, 2, 3, 4, 5 and so on. With a stored
  // count it opens on the recent group, so no zone tap is needed.
  screen = open();
  tapServer(screen, 5);  // the recent group: 1.1.1.4
  tapAt(centreOf(screen->okButton()));
  EXPECT_EQ(cfg->getInt("general", "LoginServerCount", 0), 12);
  EXPECT_EQ(cfg->getString("general", "LoginIndex_0", ""), "1.1.1.4_1_");
  EXPECT_EQ(cfg->getString("general", "LoginIndex_1", ""), "1.1.1.12_1_");
  // Server 4 leaves slot 5 for slot 0, and only the keys ahead of it shift: 12 to slot 1, and 3
  // from slot 4 to slot 5. Slot 6 keeps 1.1.1.5.
  EXPECT_EQ(cfg->getString("general", "LoginIndex_5", ""), "1.1.1.3_1_") << "moved, not repeated";
  EXPECT_EQ(cfg->getString("general", "LoginIndex_6", ""), "1.1.1.5_1_");
}

// All twenty servers have status 256, so they fill the recommended group the screen opens on, and
// the list is long enough to be dragged.
TEST_F(ServerListTest, ADoubleTapIsOkAndASlopOfTwentyFivePointsIsNoDrag) {
  std::string list = "<l><zone name=\"Z\" version=\"\">";
  for (int i = 0; i < 20; ++i)
    list += "<s name=\"n" + std::to_string(i) + "\" ip=\"1.1.1." + std::to_string(i) +
            "\" port=\"1\" status=\"256\" id=\"5\"/>";
  writeList(list + "</zone></l>");
  SelectServerUI* screen = open();
  ASSERT_EQ(screen->serverItems().size(), 20u);

  const engine::Vec2 second = centreOf(screen->serverItems()[1].pNode);
  // No tick stands between the taps, so no engine time passes and they count as a double tap,
  // which confirms without the OK button.
  tapAt(second);
  tapAt(second);
  EXPECT_EQ(stages.asked, std::vector<std::string>{"backScene"});
  EXPECT_EQ(ClientCfg::getInstance()->getString("general", "server", ""), "n1");

  engine::Node* first = screen->serverItems()[0].pNode;
  const engine::Vec2 start = centreOf(first);
  // The slop is measured from where the touch began. At 25 points the item has not moved; the move
  // to 26 passes the limit, and by 60 the list has followed the finger.
  input()->touchBegan(1, start);
  input()->touchMoved(1, start + engine::Vec2(0, 25));
  EXPECT_EQ(centreOf(first), start) << "25 points";
  input()->touchMoved(1, start + engine::Vec2(0, 26));
  input()->touchMoved(1, start + engine::Vec2(0, 60));
  input()->touchEnded(1, start + engine::Vec2(0, 60));
  EXPECT_NE(centreOf(first), start) << "26 points";
}

TEST_F(ServerListTest, TheAgreementBoxGuardsOk) {
  writeList(kList);
  // Both records are set before the screen is built, because a record does not reach a screen that
  // already exists.
  run("UI_SetSelectServerUIInfoPublic({strBtnUserAgreement = '200200010003028,100,80,(255|0|0),20,"
      "agree'})");
  run("UI_SetUserAgreementInfo({strMainPic = '200200010003020,0,0', strBtnClose = "
      "'200200010003033,0,-200'})");
  SelectServerUI* screen = open();
  EXPECT_FALSE(screen->agreed());
  ASSERT_NE(screen->agreementBox(), nullptr);
  EXPECT_FALSE(screen->agreementBox()->isSelected());
  size_t windows = 0;
  for (engine::Node* child : screen->getChildren())
    if (dynamic_cast<LayerUserAgreement*>(child)) ++windows;
  EXPECT_EQ(windows, 1u) << "not yet accepted: the agreement opens at once";
  for (engine::Node* child : screen->getChildren())
    if (dynamic_cast<LayerUserAgreement*>(child)) child->removeFromParent();

  // The OK handler is called directly with the ENDED event. Without consent it must open the
  // message box and ask for no stage change.
  screen->BtnOKCallBack(nullptr, engine::ui::Widget::TouchEventType::ENDED);
  MessageBoxUi* box = nullptr;
  for (engine::Node* child : screen->getChildren())
    if (auto* each = dynamic_cast<MessageBoxUi*>(child)) box = each;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getText(), GBKToUTF8("\xc7\xeb\xcf\xc8\xb9\xb4\xd1\xa1\xcd\xac\xd2\xe2\xd3\xc3\xbb"
                                      "\xa7\xd0\xad\xd2\xe9"));
  EXPECT_TRUE(stages.asked.empty());
  box->removeFromParent();

  tapAt(centreOf(screen->agreementBox()));
  EXPECT_TRUE(screen->agreed());
  // The tick is in the settings store at once; the file is looked at only after OK.
  EXPECT_EQ(ClientCfg::getInstance()->getInt("general", "UserAgreement", 0), 1);
  tapAt(centreOf(screen->okButton()));
  EXPECT_EQ(stages.asked, std::vector<std::string>{"backScene"});
  EXPECT_NE(cfgText().find("UserAgreement=1\n"), std::string::npos) << "flushed with OK";
}

// One screen is built before the record and one after it, so the same checks show that the old one
// keeps its place and the new one takes the record's.
TEST_F(ServerListTest, ARecordReshapesTheNextScreenOnly) {
  writeList(kList);
  SelectServerUI* before = open();
  // A button's text is picture id, x, y. In the list's text the third and fourth numbers are its
  // position and the fifth its item height, here (10, 20) and 50. The server item's text carries
  // the caption's colour as (1|2|3) and ends with its position, 5,6.
  run("UI_SetSelectServerUIInfoPublic({strBtnOKPicData = '200200010003037,300,60', "
      "strGameListData = '200,300,10,20,50', strServerItemData = "
      "'200200010003024,30,(1|2|3),0,5,6'})");
  SelectServerUI* after = open();
  EXPECT_EQ(before->okButton()->getPosition(), engine::Vec2(1000, 50));
  EXPECT_EQ(after->okButton()->getPosition(), engine::Vec2(300, 60));
  EXPECT_EQ(after->zoneList()->getPosition(), engine::Vec2(10, 20));
  EXPECT_EQ(after->zoneList()->GetItemSize().height, 50);
  EXPECT_EQ(after->backButton()->getPosition(), engine::Vec2(200, 50)) << "no text: built-in";
  ZrLabel* caption =
      dynamic_cast<ZrLabel*>(after->serverItems()[0].pNormal->getParent()->getChildByTag(3));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getColor(), engine::Color3B(1, 2, 3));
  EXPECT_EQ(caption->getAnchorPoint(), engine::Vec2(0, 0.5f));
  EXPECT_EQ(caption->getPosition(), engine::Vec2(5, 6));
}

TEST_F(ServerListTest, TheGroupsButtonOpensItsWindowOnlyWithItsRecordSet) {
  writeList(kList);
  run("UI_SetSelectServerUIInfoPublic({strbtnClassification = '200200010003033,100,0'})");
  // The unset case has to run first: once the script has set the record, it holds for each screen
  // opened later in the test.
  for (bool set : {false, true}) {
    SCOPED_TRACE(set ? "set" : "not set");
    if (set)
      run("UI_SetClassificationInfo({strMainPic = '200200010003020,10,20', "
          "strBtnClose = '200200010003037,0,-100'})");
    SelectServerUI* screen = open();
    // The button has no accessor, so it is found as the button on the frame that is neither OK nor
    // back.
    ZrButton* groups = nullptr;
    for (engine::Node* child : screen->frame()->getChildren())
      if (auto* button = dynamic_cast<ZrButton*>(child))
        if (button != screen->okButton() && button != screen->backButton()) groups = button;
    ASSERT_NE(groups, nullptr);
    EXPECT_FLOAT_EQ(groups->getScale(), 0.3f);
    EXPECT_TRUE(groups->isPressedActionEnabled());
    // Queued work and a frame of zero length come before the tap, without moving engine time.
    queues.runAll();
    tick(0);
    tapAt(centreOf(groups));
    CLayerClassification* window = nullptr;
    for (engine::Node* child : screen->getChildren())
      if (auto* each = dynamic_cast<CLayerClassification*>(child)) window = each;
    EXPECT_EQ(window != nullptr, set);
    if (!window) continue;
    EXPECT_EQ(window->getLocalZOrder(), 100);
    EXPECT_EQ(window->scrollView(), nullptr) << "no scroll view without its text";
    ZrButton* close = nullptr;
    for (engine::Node* child : window->getChildren())
      if (auto* button = dynamic_cast<ZrButton*>(child)) close = button;
    ASSERT_NE(close, nullptr);
    // The record's 0,-100 is counted from (480, 320). The main picture's own 10,20 does not shift
    // the button.
    EXPECT_EQ(close->getPosition(), engine::Vec2(480, 220));
    queues.runAll();
    tick(0);
    // The tap takes the window out of its parent, which could free it. The extra reference keeps
    // it alive for the getParent() check and is given back right after.
    window->retain();
    tapAt(centreOf(close));
    EXPECT_EQ(window->getParent(), nullptr) << "the close button removes it";
    window->release();
  }
}

// The frame at the window's centre, both buttons, the zone items (the
// selected one in its selected look) and the server items in the draw
// record where the built-in layout places them; a record moves OK.
TEST_F(ServerListTest, TheScreenDrawsItsPartsWhereTheLayoutPlacesThem) {
  using screendraws::drawnOf;
  using screendraws::drewAt;
  writeList(kList);
  SelectServerUI* screen = open();
  // The draw record holds the last frame, so a frame has to run after loading before anything is
  // looked up in it.
  tick(0);
  int x = 0;
  int y = 0;
  GetWinDirPos(x, y, 4);
  EXPECT_TRUE(drewAt(screen->frame(), engine::Vec2(static_cast<float>(x), static_cast<float>(y))));
  EXPECT_TRUE(drewAt(screen->okButton(), {1000, 50}));
  EXPECT_TRUE(drewAt(screen->backButton(), {200, 50}));
  ASSERT_EQ(screen->zoneItems().size(), 5u);
  for (size_t k = 0; k < screen->zoneItems().size(); ++k) {
    SCOPED_TRACE(k);
    const SelectPicNode& item = screen->zoneItems()[k];
    // No count is stored, so the recommended group at index 1 is the selected one. For each item
    // only one of the two looks may draw.
    const bool selected = k == 1;
    EXPECT_EQ(drawnOf(item.pSelect).draws > 0, selected);
    EXPECT_EQ(drawnOf(item.pNormal).draws > 0, !selected);
    EXPECT_TRUE(drewAt(selected ? item.pSelect : item.pNormal, {0, 0}));
  }
  ASSERT_EQ(screen->serverItems().size(), 3u);
  EXPECT_TRUE(drewAt(screen->serverItems()[0].pSelect, {0, 0}));
  for (size_t k = 1; k < 3; ++k) EXPECT_TRUE(drewAt(screen->serverItems()[k].pNormal, {0, 0}));
  // Each server item's two icons (b1's status 0x1110 shows both).
  const engine::Node* holder = screen->serverItems()[1].pNormal->getParent();
  // Item 1 is b1, since the group runs a2, b1, h1. Icons count here only if they drew, not merely
  // if they exist.
  int icons = 0;
  for (const engine::Node* child : holder->getChildren())
    if (child->getLocalZOrder() == 10 && drawnOf(child).draws > 0) ++icons;
  EXPECT_EQ(icons, 2);

  run("UI_SetSelectServerUIInfoPublic({strBtnOKPicData = '200200010003033,300,60'})");
  // The first screen is still in the scene, but drewAt() looks only at draws under the button it
  // is given, so the two do not mix.
  SelectServerUI* moved = open();
  tick(0);
  EXPECT_TRUE(drewAt(moved->okButton(), {300, 60}));
}

// The platform's screenshot of the screen against its reference picture.
TEST_F(ServerListTest, TheScreenshotMatchesTheReferencePicture) {
  writeList(kList);
  open();
  tick(0);
  // The screenshot helper runs this frame up to ten times while it waits for the file. A length of
  // zero keeps engine time still, so the wait changes nothing that moves with time.
  EXPECT_TRUE(screendraws::matchesReference("serverlist", [this] { tick(0); }));
}

}  // namespace
