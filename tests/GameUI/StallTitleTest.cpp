// The stall sign and the title overlay over real packages made by the
// package builder; the test runs the packages' queued stages by hand. The
// title rows come from title tables the data builder made, read anew when
// a test changes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameLogic/TitleMgr.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/PlayerStallStateUi.h"
#include "GameUI/PlayerTitleUi.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

using engine::Vec2;

namespace {

// Loads the pictures of a stall sign and a title overlay before each test, then checks which one
// ends up on screen. A picture counts as shown when the sprite holds the very frame object that
// the animation cache returns for its name. Title ids reach the overlay through the title manager,
// so a test swaps the manager's table to tell a fresh lookup from a kept result. Teardown empties
// the titles, then drops the scene, then the packages.
constexpr const char* kTitleA = "600100001001";
constexpr const char* kTitleB = "600100002001";

// The title table with these rows of id and picture, read by the title
// manager from a folder of its own.
void readTitles(TempFolder& folder, const std::string& rows) {
  std::filesystem::create_directories(folder.file("DB"));
  testdb::buildTableOnce(folder.file("DB/TitleData.db"), "TitleData",
                         "id:INTEGER,AnimaterId:TEXT,attr:TEXT\n" + rows);
  // The search paths are shared by the whole process. They hold just this folder while initDB
  // looks for its table, and the saved list goes back right after.
  const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
  engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
  TitleMgr::getInstance()->initDB();
  engine::FileUtils::getInstance()->setSearchPaths(paths);
}

class Overlays : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    using testzpk::package;
    using testzpk::pageWith;
    site->add(package(20, 2001, {pageWith(0, 8, 8, {200100010107001})}), testzpk::At::Local);
    site->add(package(60, 6001, {pageWith(0, 16, 8, {600100001001, 600100001002, 600100002001})}),
              testzpk::At::Local);
    site->open();
    // Asking for a frame starts its load and runAll carries out the queued stages, so the pictures
    // are ready before a test compares them.
    for (const char* name : {PlayerStallStateUi::kBoardPicture, kTitleA, kTitleB}) {
      element(name)->getSpriteFrame();
      queues.runAll();
    }
  }
  void TearDown() override {
    // The title manager is a singleton and outlives the test; a table with a header and no rows
    // keeps ids 5, 6 and 9 from reaching the next one.
    readTitles(empty, "");
    director()->reset();
    site.reset();
    EngineTest::TearDown();
  }
  static CZPKDataElement* element(const std::string& name) {
    return ZrAnimationCache::getInstance()->searchZPKDataElement(name, true);
  }
  // Compares frame pointers, not pixels, so an equal-looking picture under another name does not
  // pass.
  static bool shows(const engine::Sprite* sprite, const std::string& name) {
    return sprite->getSpriteFrame() ==
           static_cast<engine::SpriteFrame*>(element(name)->getSpriteFrame());
  }
  PlayerTitleUi* title() {
    PlayerTitleUi* t = PlayerTitleUi::create();
    scene()->addChild(t, 12);
    return t;
  }

  // Declared before the site, which is built on these queues, so that they are also destroyed
  // after it.
  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
  testdb::DataKeyScope key;
  // One folder for each table, so a second readTitles in a test writes a new file instead of
  // meeting the first.
  TempFolder empty{"titles-none"}, first{"titles-a"}, second{"titles-b"};
};

TEST_F(Overlays, AStallSignHasOneBoardAndOneLabelShowingTheLastNameAsWritten) {
  PlayerStallStateUi stall;
  EXPECT_EQ(stall.getStallName(), "");
  // The board and label are made by the first setStallName, not by the constructor.
  EXPECT_TRUE(stall.getNode()->getChildren().empty());
  scene()->addChild(stall.getNode());
  stall.setStallName("Lin's wares");
  const std::string markup = "<*TouchText;Name=Go;LuaEvent=OnLink;>";
  stall.setStallName(markup);
  EXPECT_EQ(stall.getStallName(), markup);
  const auto& children = stall.getNode()->getChildren();
  // Two names were set, so a sign that built its parts anew each time would have four children
  // here.
  ASSERT_EQ(children.size(), 2u);
  auto* board = dynamic_cast<CLuaNode*>(children[0]);
  auto* label = dynamic_cast<ZrLabel*>(children[1]);
  ASSERT_NE(board, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(board->getLocalZOrder(), 1);
  EXPECT_TRUE(shows(board, PlayerStallStateUi::kBoardPicture));
  EXPECT_EQ(label->getLocalZOrder(), 2);
  EXPECT_EQ(label->getTag(), 0);
  EXPECT_EQ(label->getString(), markup) << "a plain label";
  EXPECT_EQ(label->getPosition(), Vec2(60, 170));
  EXPECT_EQ(label->getColor(), engine::Color3B(255, 227, 166));
}

TEST_F(Overlays, ATitleIsLoadedOncePerTitle) {
  readTitles(first, std::string("5,") + kTitleA + ",\n");
  PlayerTitleUi* t = title();
  CLuaNode* armature = t->getArmature();
  ASSERT_NE(armature, nullptr);
  EXPECT_EQ(armature->getParent(), t);
  EXPECT_EQ(armature->getPosition(), Vec2(0, 140));
  t->setTitle(5);
  t->update();
  EXPECT_TRUE(armature->isVisible());
  EXPECT_TRUE(shows(armature, kTitleA));
  // Title 5 now points to the other picture. An overlay that looked its title up at every update
  // would switch to it.
  readTitles(second, std::string("5,") + kTitleB + ",\n6," + kTitleB + ",\n");
  t->update();
  EXPECT_TRUE(shows(armature, kTitleA)) << "the second update loads nothing";
  t->setTitle(6);
  t->update();
  EXPECT_TRUE(shows(armature, kTitleA)) << "setTitle alone keeps the loaded title";
  // Clearing resets the id to 0 and drops the loaded state, which is what lets the next update
  // load title 6.
  t->clear();
  EXPECT_FALSE(armature->isVisible());
  EXPECT_EQ(t->getTitle(), 0u);
  t->setTitle(6);
  t->update();
  EXPECT_TRUE(armature->isVisible());
  EXPECT_TRUE(shows(armature, kTitleB));
}

TEST_F(Overlays, AnUnknownTitleIsAskedForAgainAtEachUpdateUntilFound) {
  PlayerTitleUi* t = title();
  t->setTitle(9);
  // A failed lookup must not count as loaded, or the row for 9 added below would never be picked
  // up without another setTitle.
  for (int i = 0; i < 3; ++i) t->update();
  EXPECT_FALSE(t->isLoaded());
  readTitles(second, std::string("9,") + kTitleB + ",\n");
  t->update();
  EXPECT_TRUE(t->isLoaded());
  EXPECT_TRUE(t->getArmature()->isVisible());
  EXPECT_TRUE(shows(t->getArmature(), kTitleB));
}

}  // namespace
