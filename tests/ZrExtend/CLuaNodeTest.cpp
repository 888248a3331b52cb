// The frame-animation node over real packages and indexes made by the
// builders and an animation table made by the data builder; the test runs
// the packages' queued stages by hand, so a page arrives exactly where a
// case wants it, and drives time with tick(dt). A frame "shown" is the one
// the engine sprite has taken; a frame "drawn" is in the draw record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "Texture/CZPKDataMgr.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrNodeBase.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/android/Log.h"
#include "support/EngineFixture.h"
#include "support/FakeRoles.h"
#include "support/PackageSite.h"

using engine::BlendFunc;
using engine::Size;
using engine::Vec2;
using testzpk::At;

namespace {

namespace bf = engine::BlendFactor;

// Package 5001: five pictures over two pages; the animation table gives it
// 120 ms and kind 1.
constexpr const char* kFive = "500100001001";
// Package 5002, not in the table: a still picture, a sequence whose fourth
// name is missing, and a sequence that reaches 999 (a picture named as if
// it went on follows it).
constexpr const char* kStill = "500200001001";
constexpr const char* kGap = "500200002001";
constexpr const char* kTo999 = "500200003998";
// Package 5003: three pictures; the table gives it time 0 and kind 2.
constexpr const char* kTimeZero = "500300001001";
// Package 5004: a picture with a triangle for its polygon, one without a
// polygon and one of no size.
constexpr const char* kTriangle = "500400001001";
constexpr const char* kPlain = "500400002001";
constexpr const char* kNoSize = "500400003001";
// Packages 5006 and 5007 hold one two-picture sequence; 5007 is nowhere,
// so its download fails.
constexpr const char* kAcross = "500600001001";
constexpr const char* kUnknown = "599999999001";

// The name i places after `first` in its sequence.
std::string nth(const std::string& first, int i) {
  char last[8];
  std::snprintf(last, sizeof last, "%03d", std::stoi(first.substr(first.size() - 3)) + i);
  return first.substr(0, first.size() - 3) + last;
}

packbuilder::Frame sized(int64_t name, int16_t x, int16_t sourceW, int16_t sourceH) {
  packbuilder::Frame f = testpkg::frame(name, x, 0, 8, 8);
  f.offsetX = 0;
  f.offsetY = 0;
  f.sourceWidth = sourceW;
  f.sourceHeight = sourceH;
  return f;
}

// A record of who ended when: the end function and the member callback of
// a target write to it.
struct Ends {
  std::vector<std::string> calls;
  std::function<void()> function() {
    return [this] { calls.push_back("function"); };
  }
};

class Target : public engine::Ref {
 public:
  void onOver(engine::Node*) {
    if (ends) ends->calls.push_back("member");
    if (then) then();
  }
  Ends* ends = nullptr;
  std::function<void()> then;
};

CLuaNode::PlayOverCallback onOver() {
  return static_cast<CLuaNode::PlayOverCallback>(&Target::onOver);
}

class LuaNodes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    using testzpk::package;
    using testzpk::pageWith;
    site->add(package(50, 5001,
                      {pageWith(0, 16, 8, {500100001001, 500100001002, 500100001003}),
                       pageWith(1, 16, 8, {500100001004, 500100001005})}),
              At::Local);
    site->add(package(50, 5002,
                      {pageWith(0, 64, 8,
                                {500200001001, 500200002001, 500200002002, 500200002003,
                                 500200002005, 500200003998, 500200003999, 5002000031000})}),
              At::Local);
    site->add(package(50, 5003, {pageWith(0, 16, 8, {500300001001, 500300001002, 500300001003})}),
              At::Local);
    packbuilder::Page shapes = testpkg::page(0, 32, 8);
    shapes.frames = {sized(500400001001, 0, 10, 12), sized(500400002001, 8, 8, 8),
                     sized(500400003001, 16, 0, 8)};
    // A right triangle over the picture's left and top edges (y from the
    // top in the package).
    shapes.frames[0].polygon.vertices = {0, 0, 10, 0, 0, 12};
    shapes.frames[0].polygon.verticesUV = {0, 0, 8, 0, 0, 8};
    shapes.frames[0].polygon.triangles = {0, 1, 2};
    site->add(package(50, 5004, {shapes}), At::Local);
    site->add(package(50, 5006, {pageWith(0, 8, 8, {500600001001})}), At::Local);
    site->add(package(50, 5007, {pageWith(0, 8, 8, {500600001002})}), At::Nowhere);
    site->open();

    databuilder::DataBuilder table;
    EXPECT_TRUE(table.addCsv("Animation",
                             "name:TEXT,time:INTEGER,kindadd:INTEGER\n5001,120,1\n5003,0,2\n") &&
                table.write(site->writable.file("DB/Animation.db"), build_settings::kDataKey))
        << table.error();
    ZrAnimationCache::getInstance()->readDBPublic();
  }
  void TearDown() override {
    director()->reset();  // the nodes go before the packages they use
    site.reset();
    EngineTest::TearDown();
  }

  static CZPKDataElement* element(const std::string& name) {
    return ZrAnimationCache::getInstance()->searchZPKDataElement(name, true);
  }
  // Loads the picture's package now.
  void preload(const std::string& name) {
    element(name)->getSpriteFrame();
    queues.runAll();
    ASSERT_TRUE(element(name)->getZPKData()->isStatusOK()) << name;
  }
  CLuaNode* node() {
    CLuaNode* n = CLuaNode::create();
    scene()->addChild(n);
    return n;
  }
  // The index in the sequence from `first` of the frame the node shows; -1
  // for none (or another picture).
  static int shown(const CLuaNode* n, const std::string& first) {
    for (int i = 0; i < 5; ++i) {
      CZPKDataElement* e =
          ZrAnimationCache::getInstance()->searchZPKDataElement(nth(first, i), true);
      if (e && n->getSpriteFrame() == e->getSpriteFrame()) return i;
    }
    return -1;
  }
  // The node's draw in the last frame's record, or null.
  static const engine::RenderCommand* drawn(const engine::Node* n) {
    for (const engine::RenderCommand& c : director()->getRenderer()->getCommands())
      if (c.node == n) return &c;
    return nullptr;
  }

  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
};

TEST_F(LuaNodes, ANewNodeIsAnImageWithNothingLoaded) {
  CLuaNode* n = CLuaNode::create();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetNodeType(), NT_Image);
  EXPECT_EQ(n->getCustomSize(), Size(0, 0));
  EXPECT_FLOAT_EQ(n->GetFramseTimes(), 1.0f);
  EXPECT_FALSE(n->IsGray());
}

struct TimingCase {
  const char* what;
  const char* name;
  int repeat;
  float frameTimeMs;
  float dt;
  std::vector<int> shown;  // after the load, then after each tick
  int endTick;             // 0: during the load; -1: never
  bool hidden;
};

// Pages loaded beforehand; each tick is one dt.
TEST_F(LuaNodes, FramesAdvanceByWholeFrameTimesAndCountedAnimationsEndOnTheirLastFrame) {
  preload(kFive);
  preload(kStill);
  preload(kTimeZero);
  const TimingCase cases[] = {
      {"still picture, no table row", kStill, 0, 0, 0.1f, {0, 0, 0}, 0, false},
      {"the table's 120 ms, forever",
       kFive,
       0,
       0,
       0.12f,
       {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1},
       -1,
       false},
      {"twice at 100 ms", kFive, 2, 100, 0.1f, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 4, 4}, 10, true},
      {"frame time 0", kFive, 2, 0, 0.1f, {0, 0, 0, 0}, -1, false},
      {"frame time -5", kFive, 2, -5, 0.1f, {0, 0, 0, 0}, -1, false},
      {"frame time 1e-8 ms: more frames than an int counts",
       kFive,
       2,
       1e-8f,
       0.1f,
       {0, 0},
       1,
       true},
      {"one frame, three times", kStill, 3, 100, 0.1f, {0, 0, 0}, 0, false},
      {"table row of time 0", kTimeZero, 0, 0, 0.1f, {0, 0, 0}, 0, false},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.what);
    CLuaNode* n = node();
    int tickNow = 0;
    std::vector<int> ends;
    n->loadZPK(c.name, c.repeat, c.frameTimeMs, 0, [&] { ends.push_back(tickNow); });
    std::vector<int> seen{shown(n, c.name)};
    for (tickNow = 1; tickNow < static_cast<int>(c.shown.size()); ++tickNow) {
      tick(c.dt);
      seen.push_back(shown(n, c.name));
    }
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(ends, c.endTick < 0 ? std::vector<int>{} : std::vector<int>{c.endTick});
    EXPECT_EQ(n->isVisible(), !c.hidden);
    n->removeFromParent();
  }
}

// 0.35 s at 0.1 s a frame: three frames, and the 0.05 s left over counts
// towards the next (0.04 more is not enough, 0.06 is).
TEST_F(LuaNodes, ALongFrameSkipsFramesAndKeepsWhatIsLeft) {
  preload(kFive);
  CLuaNode* n = node();
  n->loadZPK(kFive, -1, 100);
  tick(0.35f);
  EXPECT_EQ(shown(n, kFive), 3);
  tick(0.04f);
  EXPECT_EQ(shown(n, kFive), 3);
  tick(0.02f);
  EXPECT_EQ(shown(n, kFive), 4);
}

struct HideCase {
  const char* what;
  std::function<void(CLuaNode*, Target*)> arrange;
  bool hidden;
};

TEST_F(LuaNodes, AnEndedCountedAnimationHidesUnlessAMemberCallbackOrNotRemoveEndKeepsIt) {
  preload(kFive);
  const HideCase cases[] = {
      {"end function only", [](CLuaNode*, Target*) {}, true},
      {"member callback with its target",
       [](CLuaNode* n, Target* t) { n->addEventPlayOver(t, onOver()); }, false},
      {"member callback without a target",
       [](CLuaNode* n, Target*) { n->addEventPlayOver(nullptr, onOver()); }, true},
      {"NotRemoveEnd", [](CLuaNode* n, Target*) { n->NotRemoveEnd(); }, false},
      {"EndToStart", [](CLuaNode* n, Target*) { n->EndToStart(); }, false},
  };
  for (const HideCase& c : cases) {
    SCOPED_TRACE(c.what);
    Target target;
    CLuaNode* n = node();
    c.arrange(n, &target);
    n->loadZPK(kFive, 1, 100, 0, [] {});
    ticks(5, 0.1f);
    EXPECT_EQ(shown(n, kFive), 4);
    EXPECT_EQ(n->isVisible(), !c.hidden);
    n->removeFromParent();
  }
}

// Play again after the end: the last frame stays on display until the
// index first moves, then the cycles run again from the first.
TEST_F(LuaNodes, ARestartKeepsTheLastFrameUntilTheIndexMoves) {
  preload(kFive);
  CLuaNode* n = node();
  Ends ends;
  n->loadZPK(kFive, 1, 100, 0, ends.function());
  ticks(5, 0.1f);
  ASSERT_EQ(ends.calls.size(), 1u);
  ASSERT_FALSE(n->isVisible());
  n->play();
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(shown(n, kFive), 4);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    tick(0.1f);
    seen.push_back(shown(n, kFive));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 4}));
  EXPECT_EQ(ends.calls.size(), 2u);
}

TEST_F(LuaNodes, ThePlayOperationsSetTimeAndRepeatAndTheEndFunction) {
  preload(kFive);
  CLuaNode* n = node();
  n->loadZPK(kFive, -1, 100);
  n->play(200, 1);
  EXPECT_FLOAT_EQ(n->GetFramseTimes(), 0.2f);
  tick(0.15f);
  EXPECT_EQ(shown(n, kFive), 0);
  tick(0.15f);
  EXPECT_EQ(shown(n, kFive), 1);

  Ends ends;
  n->playRepeatFun(1, ends.function());
  ticks(5, 0.2f);
  EXPECT_EQ(ends.calls.size(), 1u);
  n->playFun(ends.function());  // the repeat stays 1
  ticks(5, 0.2f);
  EXPECT_EQ(ends.calls.size(), 2u);
  n->playRepeat(-1);
  ticks(12, 0.2f);
  EXPECT_EQ(ends.calls.size(), 2u);
  n->stopAnimal();
  int before = shown(n, kFive);
  ticks(3, 0.2f);
  EXPECT_EQ(shown(n, kFive), before);
}

// LoadAnimationZPK builds the sequence and waits to be played; the table's
// time and kind win over the arguments.
TEST_F(LuaNodes, ALoadedAnimationWaitsForPlayAndTakesTheTablesTimeAndKind) {
  preload(kFive);
  preload(kStill);
  CLuaNode* n = node();
  Ends ends;
  n->loadZPK(kStill, 0, 0, 0, ends.function());
  ASSERT_EQ(ends.calls.size(), 1u);
  n->LoadAnimationZPK(kFive, 2, 500, 2);
  EXPECT_EQ(shown(n, kFive), 0);
  EXPECT_FLOAT_EQ(n->GetFramseTimes(), 0.12f);
  tick(0.12f);
  EXPECT_EQ(shown(n, kFive), 0) << "not started";
  EXPECT_EQ(ends.calls.size(), 1u);
  n->play();
  tick(0.12f);
  EXPECT_EQ(shown(n, kFive), 1);
  EXPECT_EQ(drawn(n)->blend, (BlendFunc{bf::ONE, bf::ONE}));
  ticks(9, 0.12f);
  EXPECT_EQ(ends.calls.size(), 2u) << "the end function stays";
}

TEST_F(LuaNodes, SequencesEndAtTheFirstMissingNameAndAfter999) {
  preload(kGap);
  struct Case {
    const char* name;
    int frames;
  };
  for (const Case& c : {Case{kGap, 3}, Case{kTo999, 2}}) {
    SCOPED_TRACE(c.name);
    CLuaNode* n = node();
    Ends ends;
    n->loadZPK(c.name, 1, 100, 0, ends.function());
    ticks(c.frames - 1, 0.1f);
    EXPECT_EQ(shown(n, c.name), c.frames - 1);
    EXPECT_TRUE(ends.calls.empty());
    tick(0.1f);
    EXPECT_EQ(ends.calls.size(), 1u) << "one pass over " << c.frames << " frames";
    n->removeFromParent();
  }
}

TEST_F(LuaNodes, AnUnknownNameHidesTheNodeQuietlyAndLeavesItIdle) {
  preload(kFive);
  CLuaNode* n = node();
  n->loadZPK(kFive, -1, 100);
  android::LogCapture log;
  Ends ends;
  n->loadZPK(kUnknown, 1, 100, 0, ends.function());
  EXPECT_FALSE(n->isVisible());
  ticks(3, 0.1f);
  EXPECT_EQ(shown(n, kFive), 0);
  EXPECT_TRUE(ends.calls.empty());
  EXPECT_TRUE(log.lines().empty());
}

// Before the paint the node draws nothing while its counters advance; from
// the tick after the paint it draws the frame its counters have reached.
TEST_F(LuaNodes, WhilePagesLoadNothingIsDrawnAndTheFrameReachedShowsAfterThePaint) {
  CLuaNode* n = node();
  n->loadZPK(kFive, -1, 100);
  ticks(3, 0.1f);
  EXPECT_EQ(drawn(n), nullptr);
  EXPECT_EQ(n->getSpriteFrame(), nullptr);
  queues.runAll();
  tick(0.1f);
  EXPECT_EQ(shown(n, kFive), 4);
  EXPECT_NE(drawn(n), nullptr);
}

// The sprite's own poll applies the picture after the node has stopped,
// with the node's blend.
TEST_F(LuaNodes, AStillPictureWhosePageArrivesAfterItsEndShows) {
  CLuaNode* n = node();
  Ends ends;
  n->loadZPK(kStill, 0, 0, 2, ends.function());
  EXPECT_EQ(ends.calls.size(), 1u);
  tick(0.1f);
  EXPECT_EQ(drawn(n), nullptr);
  queues.runAll();
  tick(0.1f);
  EXPECT_EQ(shown(n, kStill), 0);
  ASSERT_NE(drawn(n), nullptr);
  EXPECT_EQ(drawn(n)->blend, (BlendFunc{bf::ONE_MINUS_DST_COLOR, bf::ONE}));
}

// The second picture's package cannot be downloaded: while the node waits
// for it, the first picture stays the sprite's and nothing is drawn; the
// next cycle shows the first again.
TEST_F(LuaNodes, APageThatNeverLoadsKeepsThePreviousPicture) {
  preload(kAcross);
  CLuaNode* n = node();
  n->loadZPK(kAcross, -1, 100);
  tick(0.1f);
  android::LogCapture log;
  queues.runAll();
  EXPECT_EQ(element(nth(kAcross, 1))->getZPKData()->getStatus(), ZPS_ERROR);
  EXPECT_EQ(shown(n, kAcross), 0);
  EXPECT_EQ(drawn(n), nullptr);
  tick(0.1f);
  EXPECT_EQ(shown(n, kAcross), 0);
  EXPECT_NE(drawn(n), nullptr);
}

struct BlendCase {
  int kind;
  BlendFunc blend;
};

// Kind 0 takes the table's kind 1; the blend holds on every frame, across
// the two pages' textures.
TEST_F(LuaNodes, EachBlendKindGivesItsFactorsOnEveryFrame) {
  preload(kFive);
  const BlendCase cases[] = {{0, {bf::ONE, bf::ONE}},
                             {1, {bf::ONE, bf::ONE}},
                             {2, {bf::ONE_MINUS_DST_COLOR, bf::ONE}},
                             {3, {bf::ONE, bf::ONE_MINUS_SRC_ALPHA}},
                             {-1, {bf::ONE, bf::ONE_MINUS_SRC_ALPHA}}};
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.kind);
    CLuaNode* n = node();
    n->loadZPK(kFive, -1, 100, c.kind);
    std::vector<const engine::Texture2D*> textures;
    for (int i = 0; i < 5; ++i) {
      tick(i == 0 ? 0 : 0.1f);
      const engine::RenderCommand* draw = drawn(n);
      ASSERT_NE(draw, nullptr);
      EXPECT_EQ(draw->blend, c.blend) << "frame " << i;
      textures.push_back(draw->texture);
    }
    EXPECT_EQ(textures[0], textures[2]);
    EXPECT_NE(textures[2], textures[3]) << "the last two frames lie on the second page";
    n->setBlendFun(1);
    tick(0);
    EXPECT_EQ(drawn(n)->blend, (BlendFunc{bf::ONE, bf::ONE}));
    n->removeFromParent();
  }
}

// The pictures are 6 x 7 (the builder's untrimmed size of a 4 x 3 frame).
TEST_F(LuaNodes, ADisplaySizeScalesTheFirstPictureNowOrAtTheNextLoad) {
  preload(kFive);
  preload(kNoSize);
  CLuaNode* before = node();
  before->setSizeEx(Size(60, 35));
  EXPECT_FLOAT_EQ(before->getScaleX(), 1);
  EXPECT_FLOAT_EQ(before->getScaleY(), 1);
  EXPECT_EQ(before->getCustomSize(), Size(60, 35));
  before->loadZPK(kFive, -1, 100);
  EXPECT_FLOAT_EQ(before->getScaleX(), 10);
  EXPECT_FLOAT_EQ(before->getScaleY(), 5);
  EXPECT_EQ(before->getCustomSize(), Size(60, 35));

  CLuaNode* after = node();
  after->loadZPK(kFive, -1, 100);
  EXPECT_EQ(after->getCustomSize(), Size(6, 7));
  after->setSize(Size(12, 21));
  EXPECT_FLOAT_EQ(after->getScaleX(), 2);
  EXPECT_FLOAT_EQ(after->getScaleY(), 3);
  EXPECT_EQ(after->getCustomSize(), Size(12, 21));

  CLuaNode* flat = node();
  flat->loadZPK(kNoSize);
  flat->setSizeEx(Size(30, 30));
  EXPECT_TRUE(std::isfinite(flat->getScaleX()) && std::isfinite(flat->getScaleY()));
  EXPECT_FLOAT_EQ(flat->getScaleX(), 1);
  flat->loadZPK(kFive);
  EXPECT_FLOAT_EQ(flat->getScaleX(), 5);
  EXPECT_FLOAT_EQ(flat->getScaleY(), 30.0f / 7);
}

struct TouchCase {
  const char* what;
  const char* name;
  Vec2 point;
  bool hit;
};

// The triangle spans the 10 x 12 picture's left and top edges: (2, 9) lies
// in it, (8, 2) only in the rectangle. The plain 8 x 8 picture fills its
// rectangle.
TEST_F(LuaNodes, ATouchHitsInsideTheRectangleAndThePolygonWhenThereIsOne) {
  preload(kTriangle);
  const TouchCase cases[] = {
      {"outside the rectangle", kTriangle, {-1, 5}, false},
      {"outside the rectangle, no polygon", kPlain, {9, 4}, false},
      {"inside, no polygon", kPlain, {4, 4}, true},
      {"inside the polygon", kTriangle, {2, 9}, true},
      {"inside the rectangle only", kTriangle, {8, 2}, false},
  };
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.what);
    CLuaNode* n = node();
    n->loadZPK(c.name);
    tick(0);
    EXPECT_EQ(n->isTouchTest(c.point), c.hit);
    n->removeFromParent();
  }
}

struct BodyCase {
  const char* what;
  std::vector<int> counters;  // at playWithBody, then one per tick
  std::vector<int> shown;
  int endAt;  // the step that ended the follow; -1: none
};

// Frame f - 1 for each counter f that rises above the last shown.
TEST_F(LuaNodes, FollowingABodyShowsTheFrameBeforeEachRisingCounter) {
  preload(kFive);
  FakeRoleManager roles;
  FakeRole role;
  roles.roles[42] = &role;
  const BodyCase cases[] = {
      {"rising", {1, 2, 3}, {0, 1, 2}, -1}, {"held", {3, 3, 3}, {2, 2, 2}, -1},
      {"falling back", {5, 1}, {4, 4}, 1},  {"no body actor", {-1}, {0}, 0},
      {"counter 0", {2, 0}, {1, 1}, 1},     {"past the list", {7, 8}, {0, 0}, -1},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.what);
    CLuaNode* n = node();
    Target target;
    int ended = 0;
    target.then = [&] { ++ended; };
    n->LoadAnimationZPK(kFive, 0, 0, 0);
    n->addEventPlayOver(&target, onOver());
    std::vector<int> seen;
    int endAt = -1;
    for (size_t i = 0; i < c.counters.size(); ++i) {
      role.bodyFrame = c.counters[i];
      if (i == 0)
        n->playWithBody(42);
      else
        tick(0.1f);
      seen.push_back(shown(n, kFive));
      if (ended && endAt < 0) endAt = static_cast<int>(i);
    }
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(endAt, c.endAt);
    EXPECT_LE(ended, 1);
    EXPECT_TRUE(n->isVisible());
    n->removeFromParent();
  }
}

TEST_F(LuaNodes, AFollowEndsWithoutHidingWhenTheRoleIsHiddenDeadOrGone) {
  preload(kFive);
  FakeRoleManager roles;
  struct Case {
    const char* what;
    std::function<void(FakeRole&)> change;
  };
  const Case cases[] = {
      {"hidden", [](FakeRole& r) { r.visible = false; }},
      {"dead", [](FakeRole& r) { r.dead = true; }},
      {"gone", [&roles](FakeRole&) { roles.roles.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRole role;
    role.bodyFrame = 2;
    roles.roles[42] = &role;
    CLuaNode* n = node();
    Target target;
    int ended = 0;
    target.then = [&] { ++ended; };
    n->LoadAnimationZPK(kFive, 0, 0, 0);
    n->addEventPlayOver(&target, onOver());
    n->playWithBody(42);
    EXPECT_EQ(shown(n, kFive), 1);
    c.change(role);
    role.bodyFrame = 3;
    tick(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shown(n, kFive), 1);
    EXPECT_TRUE(n->isVisible());
    n->removeFromParent();
  }
}

// A frame whose page is still loading is skipped for that counter; the
// same counter after the paint shows it.
TEST_F(LuaNodes, AFollowSkipsAFrameStillLoading) {
  FakeRoleManager roles;
  FakeRole role;
  roles.roles[42] = &role;
  CLuaNode* n = node();
  n->LoadAnimationZPK(kFive, 0, 0, 0);
  role.bodyFrame = 2;
  n->playWithBody(42);
  EXPECT_EQ(n->getSpriteFrame(), nullptr);
  queues.runAll();
  tick(0.1f);
  EXPECT_EQ(shown(n, kFive), 1);
}

TEST_F(LuaNodes, EndCallsRunTheEndFunctionFirst) {
  preload(kFive);
  CLuaNode* n = node();
  Ends ends;
  Target target;
  target.ends = &ends;
  n->addEventPlayOver(&target, onOver());
  n->loadZPK(kFive, 1, 100, 0, ends.function());
  ticks(5, 0.1f);
  EXPECT_EQ(ends.calls, (std::vector<std::string>{"function", "member"}));
  n->doPlayOverEvent();
  EXPECT_EQ(ends.calls, (std::vector<std::string>{"function", "member", "function", "member"}));
}

// The end function of a still picture loads the node again with another
// end function, replacing itself while it runs.
TEST_F(LuaNodes, AnEndFunctionMayLoadTheNodeAgain) {
  preload(kFive);
  preload(kStill);
  CLuaNode* n = node();
  std::vector<std::string> calls;
  const std::string next = kFive;  // held by the function, which lives on the heap
  n->loadZPK(kStill, 0, 0, 0, [n, next, &calls] {
    n->loadZPK(next, 1, 100, 0, [&calls] { calls.push_back("second"); });
    calls.push_back("first of " + next);
  });
  EXPECT_EQ(calls, std::vector<std::string>{"first of " + next});
  EXPECT_EQ(shown(n, kFive), 0);
  ticks(5, 0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first of " + next, "second"}));
}

// The member callback takes the node's parent, the node's last owner, out
// of the tree: the node lives until its end calls are over, during a tick
// and during the load of a still picture.
TEST_F(LuaNodes, AnEndCallThatRemovesTheNodesParentIsSafe) {
  preload(kFive);
  preload(kStill);
  struct Case {
    const char* name;
    int repeat;
  };
  for (const Case& c : {Case{kFive, 1}, Case{kStill, 0}}) {
    SCOPED_TRACE(c.name);
    int deaths = 0;
    Probe* parent = Probe::create(&deaths);
    scene()->addChild(parent);
    CLuaNode* n = CLuaNode::create();
    parent->addChild(n);
    tick(0);  // the pool lets go: the parent is the node's only owner
    Target target;
    target.then = [parent] { parent->removeFromParent(); };
    n->addEventPlayOver(&target, onOver());
    n->loadZPK(c.name, c.repeat, 100);
    ticks(6, 0.1f);
    EXPECT_EQ(deaths, 1);
  }
}

// The node keeps its first picture's package counted from a load to the
// next load or its end; an unknown name keeps the old one.
TEST_F(LuaNodes, ThePackageUseCounterBalances) {
  preload(kFive);
  preload(kStill);
  CZPKData* five = element(kFive)->getZPKData();
  CZPKData* still = element(kStill)->getZPKData();
  int deaths = 0;
  Probe* parent = Probe::create(&deaths);
  scene()->addChild(parent);
  CLuaNode* n = CLuaNode::create();
  parent->addChild(n);
  n->loadZPK(kFive, -1, 100);
  EXPECT_EQ(five->getDone(), 1);
  n->loadZPK(nth(kFive, 3), -1, 100);
  EXPECT_EQ(five->getDone(), 1);
  n->loadZPK(kStill);
  EXPECT_EQ(five->getDone(), 0);
  EXPECT_EQ(still->getDone(), 1);
  n->loadZPK(kUnknown);
  EXPECT_EQ(still->getDone(), 1);
  parent->removeFromParent();
  tick(0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(still->getDone(), 0);
}

// The release tick runs once a second here, as the pump will run it every
// frame: pages let go are freed on the eleventh tick.
TEST_F(LuaNodes, ADestroyedNodesPagesAreFreedAfterTenSecondsAndAReloadKeepsThem) {
  preload(kFive);
  preload(kStill);
  CZPKData* five = element(kFive)->getZPKData();
  CZPKData* still = element(kStill)->getZPKData();
  CLuaNode* gone = node();
  gone->loadZPK(kStill);
  CLuaNode* reloaded = node();
  reloaded->loadZPK(kFive, -1, 100);
  tick(0);
  reloaded->loadZPK(nth(kFive, 4), -1, 100);
  gone->removeFromParent();
  tick(0);
  for (int second = 1; second <= 10; ++second) CZPKDataMgr::hInstance()->update(1.0f);
  EXPECT_TRUE(still->isStatusOK()) << "ten seconds";
  CZPKDataMgr::hInstance()->update(1.0f);
  EXPECT_FALSE(still->isStatusOK()) << "eleven";
  EXPECT_TRUE(five->isStatusOK()) << "a reload on the same package keeps its pages";
}

TEST_F(LuaNodes, ColourGrayAndTheSmallSettersReachTheSprite) {
  preload(kFive);
  CLuaNode* n = node();
  n->loadZPK(kFive, -1, 100);
  n->SetPlayColor(engine::Color3B(10, 20, 30));
  EXPECT_EQ(n->getColor(), engine::Color3B(10, 20, 30));
  n->SetGray(true);
  EXPECT_TRUE(n->IsGray());
  tick(0);
  EXPECT_EQ(drawn(n)->program,
            engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgram::GRAYSCALE));
  n->SetGray(false);
  EXPECT_FALSE(n->IsGray());
  n->SetChildScale(2);
  EXPECT_FLOAT_EQ(n->getScaleX(), 2);
  EXPECT_FLOAT_EQ(n->getScaleY(), 2);
}

// A body follow colours each frame it shows with the play colour.
TEST_F(LuaNodes, AFollowedFrameTakesThePlayColour) {
  preload(kFive);
  FakeRoleManager roles;
  FakeRole role;
  roles.roles[9] = &role;
  CLuaNode* n = node();
  n->LoadAnimationZPK(kFive, 0, 0, 0);
  n->SetPlayColor(engine::Color3B(1, 2, 3));
  n->setColor(engine::Color3B(255, 255, 255));
  role.bodyFrame = 1;
  n->playWithBody(9);
  EXPECT_EQ(n->getColor(), engine::Color3B(1, 2, 3));
}

TEST_F(LuaNodes, ExitStopsBothSchedules) {
  preload(kFive);
  CLuaNode* n = node();
  n->retain();
  n->loadZPK(kFive, -1, 100);
  tick(0.1f);
  n->removeFromParentAndCleanup(false);
  scene()->addChild(n);
  ticks(2, 0.1f);
  EXPECT_EQ(shown(n, kFive), 1);
  n->release();
}

}  // namespace
